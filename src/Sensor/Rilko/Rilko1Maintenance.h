// Rilko protocol 1: the latest measurement data ("MSCG" 100: measurement
// type, specular selector and trigger flag sent, three 39-point spectral
// blocks -2..300 and the gloss value 0..400 received), the usage counters
// ("MTRG" reads, "MTRS" writes: the first power-on flag 1 and date 2,
// power-ons 3, measurements 4, part uses 5, lamp flashes 6, one function 7
// and key presses 8; every counter 32 bits within 0..2147483647, FuncNum
// 0..32767), the area motor ("STSG" 10), the calibration dates ("STSS" 6
// zero of a CalibrationType, 7 white, 8 user, 9 gloss) and the lower-case
// commands of the lamp checks ("cget" 9 the reference counts of a
// condition, "cmes" 0 the counts of one flash, "gget" 14 the gloss counts
// of an area 0..1).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

// The latest data (protocol 2 reads it alike).
#define RILKO_LATEST_DATA_FIELDS                                                          \
    P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 1));       \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));               \
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));             \
    A<float> Ref1 = RecvArray<float>("Ref1", 39, Sim(-2, 300));                           \
    A<float> Ref2 = RecvArray<float>("Ref2", 39, Sim(-2, 300));                           \
    A<float> Ref3 = RecvArray<float>("Ref3", 39, Sim(-2, 300));                           \
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 400));

// The shared area measurement counters, then the references under
// UV420Cut and Flu and the gloss measurements.
#define RILKO1_MEAS_COUNTERS(DIR)                                                             \
    VELTO_AREA_MEAS_COUNTERS(DIR)                                                             \
    VELTO_COUNTER(DIR, MeasTimesForRef_UV420Cut) VELTO_COUNTER(DIR, MeasTimesForRef_Flu)    \
    VELTO_COUNTER(DIR, MeasTimesForGloss)

// Lamp flashes for colour (all lamps, lamps 1 to 3), for gloss and for Ne.
#define RILKO1_FLASH_COUNTERS(DIR)                                                             \
    VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForColor_Xe1)        \
    VELTO_COUNTER(DIR, FlashTimesForColor_Xe2) VELTO_COUNTER(DIR, FlashTimesForColor_Xe3)    \
    VELTO_COUNTER(DIR, FlashTimesForGloss) VELTO_COUNTER(DIR, FlashTimesForNe)

#define RILKO1_KEY_COUNTERS(DIR) VELTO_COUNTER(DIR, KeyTimesForPower) VELTO_COUNTER(DIR, KeyTimesForMeas)

VELTO_COMMAND(Rilko_1_MSCG_100, "MSCG", 100, RILKO_LATEST_DATA_FIELDS)

// ---- counters.
VELTO_COMMAND(Rilko_1_MTRG_1, "MTRG", 1, P<std::uint16_t> PowerOnFlag = Recv<std::uint16_t>("PowerOnFlag", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_MTRS_1, "MTRS", 1, P<std::uint16_t> PowerOnFlag = Send<std::uint16_t>("PowerOnFlag", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_MTRS_2, "MTRS", 2, VELTO_DATE_FIELDS(Send))
VELTO_COMMAND(Rilko_1_MTRG_3, "MTRG", 3, VELTO_COUNTER(Recv, PowerOnTimes))
VELTO_COMMAND(Rilko_1_MTRS_3, "MTRS", 3, VELTO_COUNTER(Send, PowerOnTimes))
VELTO_COMMAND(Rilko_1_MTRG_4, "MTRG", 4, RILKO1_MEAS_COUNTERS(Recv))
VELTO_COMMAND(Rilko_1_MTRS_4, "MTRS", 4, RILKO1_MEAS_COUNTERS(Send))
VELTO_COMMAND(Rilko_1_MTRG_5, "MTRG", 5, VELTO_PART_USE_COUNTERS(Recv))
VELTO_COMMAND(Rilko_1_MTRS_5, "MTRS", 5, VELTO_PART_USE_COUNTERS(Send))
VELTO_COMMAND(Rilko_1_MTRG_6, "MTRG", 6, RILKO1_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Rilko_1_MTRS_6, "MTRS", 6, RILKO1_FLASH_COUNTERS(Send))
VELTO_COMMAND(Rilko_1_MTRG_7, "MTRG", 7, VELTO_FUNCTION_COUNTER_READ_FIELDS)
VELTO_COMMAND(Rilko_1_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Rilko_1_MTRG_8, "MTRG", 8, RILKO1_KEY_COUNTERS(Recv))
VELTO_COMMAND(Rilko_1_MTRS_8, "MTRS", 8, RILKO1_KEY_COUNTERS(Send))

// ---- status: the area motor (1 running) and the calibration dates.
VELTO_COMMAND(Rilko_1_STSG_10, "STSG", 10, VELTO_AREA_MOTOR_FIELD)
VELTO_COMMAND(Rilko_1_STSS_6, "STSS", 6, VELTO_ZERO_CAL_DATE_FIELDS(Send))
VELTO_COMMAND(Rilko_1_STSS_7, "STSS", 7, VELTO_DATE_FIELDS(Send))
VELTO_COMMAND(Rilko_1_STSS_8, "STSS", 8, VELTO_DATE_FIELDS(Send))
VELTO_COMMAND(Rilko_1_STSS_9, "STSS", 9, VELTO_DATE_FIELDS(Send))

// ---- lamp checks.
VELTO_COMMAND(Rilko_1_cget_9, "cget", 9, VELTO_CONDITION_REFERENCE_COUNT_FIELDS(40))
VELTO_COMMAND(Rilko_1_cmes_0, "cmes", 0, VELTO_FLASH_COUNT_FIELDS(40))
VELTO_COMMAND(Rilko_1_gget_14, "gget", 14,
              P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));
              P<double> countSmp = Recv<double>("countSmp");
              P<double> countRef = Recv<double>("countRef", Sim(0, 2147483647));)
