// Field groups of the wavelength-correction commands ("WLCG" reads, "WLCS"
// writes): the switch (variant 0), the number of the current diagnosis
// record (1, 0..1000) and the properties of one record (2: its number, the
// date, the wavelength shift, the temperature, the correction flag and the
// record's identifier).  A reading and a writing class declare the same
// group with DIR Recv or Send; the record number of variant 2 is always sent,
// its field named NUMBER and bounded LO..1000 by the instrument line
// (WaveCalTable 0..1000, DiagTableNo 1..1000).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

#define VELTO_WAVE_CAL_ENABLE_FIELD(DIR) P<std::uint16_t> WaveCalEnable = DIR<std::uint16_t>("WaveCalEnable", Sim(0, 1));
#define VELTO_WAVE_CAL_TABLE_FIELD(DIR) P<std::uint16_t> WaveCalTable = DIR<std::uint16_t>("WaveCalTable", Sim(0, 1000));

// (The temperature field is spelt as its offline key: WaveCalTemperture.)
#define VELTO_WAVE_CAL_PROP_FIELDS(DIR, NUMBER, LO)                                          \
    P<std::uint16_t> NUMBER = Send<std::uint16_t>(#NUMBER, Sim(LO, 1000));                   \
    VELTO_DATE_FIELDS(DIR)                                                                   \
    P<float> WaveShiftVal = DIR<float>("WaveShiftVal", Sim(-10, 10));                        \
    P<float> WaveCalTemperture = DIR<float>("WaveCalTemperture", Sim(-256, 256));            \
    P<std::uint8_t> WaveCalCorrection = DIR<std::uint8_t>("WaveCalCorrection", Sim(0, 1));   \
    A<std::uint8_t> WaveCalDiagUuid = DIR##Array<std::uint8_t>("WaveCalDiagUuid", 16, Sim(0, 255));
