// Ulvex protocol 1: the camera white balance ("CAIG"/"CAIS" 14, 0..32767),
// the user-calibration switch ("CLSG" 6), the module start-up status
// ("DEVG" 26: 0 started, 1 starting, 2 and 3 failed), the measurement
// conditions ("MCNG" reads, "MCNS" writes: type 1, specular component 3,
// UV filter 19 (0..999), sample-temperature switch 26), the latest
// environment values ("MSCG" 12) and traceability ("MSCG" 15: one table per
// calibration, no gloss or UV-adjustment table), the status ("STSG" 4 the
// calibration status, 10 the condition motor, 11 the detected target mask
// code 0..4, 14 to 16 the environment stored with the zero, white and user
// calibrations; "STSS" 6 the zero-calibration date, 13 the status clear)
// and the environment warnings ("TLMG" reads, "TLMS" writes: temperature
// limits 0, the temperature judgement 1, humidity limits 2 (0..100 each),
// the humidity judgement 3).
//
// Setters: every field through SetCheckedScalar with its declared range;
// the dates through StoreDate (Instrument/Dates/DeviceDate.h).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/EnvironmentLayout.h"
#include "Sensor/Layouts/FinderLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

#define ULVEX1_WHITE_BALANCE_FIELD(DIR) P<std::uint16_t> WhiteBalance = DIR<std::uint16_t>("WhiteBalance", Sim(0, 32767));
#define ULVEX1_SAMPLE_TEMPERATURE_FIELD(DIR) \
    P<std::uint16_t> MeasCondSampleTemperature = DIR<std::uint16_t>("MeasCondSampleTemperature", Sim(0, 1));
#define ULVEX1_TEMPERATURE_LIMIT_FIELDS(DIR)                                                       \
    P<float> UpperLimitEnvTemperature = DIR<float>("UpperLimitEnvTemperature", Sim(-256, 256));    \
    P<float> LowerLimitEnvTemperature = DIR<float>("LowerLimitEnvTemperature", Sim(-256, 256));
#define ULVEX1_HUMIDITY_LIMIT_FIELDS(DIR)                                                          \
    P<std::int8_t> UpperLimitEnvHumidity = DIR<std::int8_t>("UpperLimitEnvHumidity", Sim(0, 100)); \
    P<std::int8_t> LowerLimitEnvHumidity = DIR<std::int8_t>("LowerLimitEnvHumidity", Sim(0, 100));
#define ULVEX1_JUDGE_FIELD(DIR, NAME) P<std::int8_t> NAME = DIR<std::int8_t>(#NAME, Sim(0, 1));

VELTO_COMMAND(Ulvex_1_CAIG_14, "CAIG", 14, ULVEX1_WHITE_BALANCE_FIELD(Recv))
VELTO_COMMAND(Ulvex_1_CAIS_14, "CAIS", 14, ULVEX1_WHITE_BALANCE_FIELD(Send))
VELTO_COMMAND(Ulvex_1_CLSG_6, "CLSG", 6, P<std::uint16_t> UserCalEnable = Recv<std::uint16_t>("UserCalEnable", Sim(0, 1));)
VELTO_COMMAND(Ulvex_1_DEVG_26, "DEVG", 26,
              P<std::uint16_t> ModuleStartupStatus = Recv<std::uint16_t>("ModuleStartupStatus", Sim(0, 3));)

// ---- measurement conditions.
VELTO_COMMAND(Ulvex_1_MCNS_1, "MCNS", 1, P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 1));)
VELTO_COMMAND(Ulvex_1_MCNS_3, "MCNS", 3,
              P<std::uint16_t> MeasCondGeometry = Send<std::uint16_t>("MeasCondGeometry", Sim(0, 2));)
VELTO_COMMAND(Ulvex_1_MCNG_19, "MCNG", 19, VELTO_MEAS_COND_UV_FIELD(Recv, 999))
VELTO_COMMAND(Ulvex_1_MCNS_19, "MCNS", 19, VELTO_MEAS_COND_UV_FIELD(Send, 999))
VELTO_COMMAND(Ulvex_1_MCNG_26, "MCNG", 26, ULVEX1_SAMPLE_TEMPERATURE_FIELD(Recv))
VELTO_COMMAND(Ulvex_1_MCNS_26, "MCNS", 26, ULVEX1_SAMPLE_TEMPERATURE_FIELD(Send))

// ---- the latest measurement: environment, sample and reference
// temperature; traceability.
VELTO_COMMAND(Ulvex_1_MSCG_12, "MSCG", 12,
              VELTO_LATEST_ENV_FIELDS P<float> SampleTemp = Recv<float>("SampleTemp", Sim(-256, 256));
              P<float> ReferenceTemp = Recv<float>("ReferenceTemp", Sim(-256, 256));)
VELTO_COMMAND(Ulvex_1_MSCG_15, "MSCG", 15,
              VELTO_MEAS_TRACEABILITY_FIELDS_CAL_TYPED(Recv, Sim(0, 0), Sim(-1, -1), Sim(0, 0), std::int16_t, Sim(0, 1000)))

// ---- status.
VELTO_COMMAND(Ulvex_1_STSG_4, "STSG", 4, P<std::uint16_t> CalibrationStatus = Recv<std::uint16_t>("CalibrationStatus");)
VELTO_COMMAND(Ulvex_1_STSG_10, "STSG", 10, VELTO_AREA_MOTOR_FIELD)
VELTO_COMMAND(Ulvex_1_STSG_11, "STSG", 11, VELTO_TARGET_MASK_FIELD(Recv, 4))
VELTO_COMMAND(Ulvex_1_STSG_14, "STSG", 14, VELTO_ENV_RECORD_FIELDS)
VELTO_COMMAND(Ulvex_1_STSG_15, "STSG", 15, VELTO_ENV_RECORD_FIELDS)
VELTO_COMMAND(Ulvex_1_STSG_16, "STSG", 16, VELTO_ENV_VALUE_FIELDS(Recv))
VELTO_COMMAND(Ulvex_1_STSS_6, "STSS", 6, VELTO_ZERO_CAL_DATE_FIELDS_YEAR_TO(Send, 100))
VELTO_COMMAND(Ulvex_1_STSS_13, "STSS", 13,
              P<std::uint16_t> CalibrationStatusClear = Send<std::uint16_t>("CalibrationStatusClear");)

// ---- environment warnings.
VELTO_COMMAND(Ulvex_1_TLMG_0, "TLMG", 0, ULVEX1_TEMPERATURE_LIMIT_FIELDS(Recv))
VELTO_COMMAND(Ulvex_1_TLMS_0, "TLMS", 0, ULVEX1_TEMPERATURE_LIMIT_FIELDS(Send))
VELTO_COMMAND(Ulvex_1_TLMG_1, "TLMG", 1, ULVEX1_JUDGE_FIELD(Recv, IsJudgeEnvTemperature))
VELTO_COMMAND(Ulvex_1_TLMS_1, "TLMS", 1, ULVEX1_JUDGE_FIELD(Send, IsJudgeEnvTemperature))
VELTO_COMMAND(Ulvex_1_TLMG_2, "TLMG", 2, ULVEX1_HUMIDITY_LIMIT_FIELDS(Recv))
VELTO_COMMAND(Ulvex_1_TLMS_2, "TLMS", 2, ULVEX1_HUMIDITY_LIMIT_FIELDS(Send))
VELTO_COMMAND(Ulvex_1_TLMG_3, "TLMG", 3, ULVEX1_JUDGE_FIELD(Recv, IsJudgeEnvHumidity))
VELTO_COMMAND(Ulvex_1_TLMS_3, "TLMS", 3, ULVEX1_JUDGE_FIELD(Send, IsJudgeEnvHumidity))
