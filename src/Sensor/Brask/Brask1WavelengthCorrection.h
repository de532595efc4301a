// Brask protocol-1 wavelength correction ("WLCG" reads, "WLCS" writes): the
// correction switch (0, 0..1), the diagnosis record number of the
// traceability (1, 0..1000) and one diagnosis record (2; DiagTableNo
// 1..1000 always sent): its date (the year counted from 2000), the
// wavelength shift (-10..10), the calibration temperature (-256..256), the
// correction flag (0..1) and a 16-byte uuid.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; the date through StoreDate (Instrument/DeviceDate.h)
// from field 1.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/DateLayout.h"

#define BRASK1_WAVE_CAL_ENABLE_FIELD(DIR) \
    P<std::uint16_t> WaveCalEnable = DIR<std::uint16_t>("WaveCalEnable", Sim(0, 1));
#define BRASK1_WAVE_CAL_TABLE_FIELD(DIR) \
    P<std::uint16_t> WaveCalTable = DIR<std::uint16_t>("WaveCalTable", Sim(0, 1000));
#define BRASK1_WAVE_DIAGNOSIS_FIELDS(DIR)                                                      \
    P<std::uint16_t> DiagTableNo = Send<std::uint16_t>("DiagTableNo", Sim(1, 1000));          \
    VELTO_DATE_FIELDS(DIR)                                                                    \
    P<float> WaveShiftVal = DIR<float>("WaveShiftVal", Sim(-10, 10));                         \
    P<float> WaveCalTemperture = DIR<float>("WaveCalTemperture", Sim(-256, 256));             \
    P<std::uint8_t> WaveCalCorrection = DIR<std::uint8_t>("WaveCalCorrection", Sim(0, 1));    \
    A<std::uint8_t> WaveCalDiagUuid = DIR##Array<std::uint8_t>("WaveCalDiagUuid", 16, Sim(0, 255));

VELTO_COMMAND(Brask_1_WLCG_0, "WLCG", 0, BRASK1_WAVE_CAL_ENABLE_FIELD(Recv))
VELTO_COMMAND(Brask_1_WLCS_0, "WLCS", 0, BRASK1_WAVE_CAL_ENABLE_FIELD(Send))
VELTO_COMMAND(Brask_1_WLCG_1, "WLCG", 1, BRASK1_WAVE_CAL_TABLE_FIELD(Recv))
VELTO_COMMAND(Brask_1_WLCS_1, "WLCS", 1, BRASK1_WAVE_CAL_TABLE_FIELD(Send))
VELTO_COMMAND(Brask_1_WLCG_2, "WLCG", 2, BRASK1_WAVE_DIAGNOSIS_FIELDS(Recv))
VELTO_COMMAND(Brask_1_WLCS_2, "WLCS", 2, BRASK1_WAVE_DIAGNOSIS_FIELDS(Send))
