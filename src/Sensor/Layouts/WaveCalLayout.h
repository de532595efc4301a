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

// One wavelength-diagnosis record of the lines that keep a reference shift
// and correction beside the measured ones: its number (0..1000, always
// sent), the area code (0..3), the date (years after 2000, 0..100), the
// shift and its reference (-10..10), the temperature (-256..256), the
// correction flag and its reference (0..1) and a 16-byte identifier.
#define VELTO_WAVE_DIAG_RECORD_FIELDS(DIR) VELTO_WAVE_DIAG_RECORD_FIELDS_WITHIN(DIR, 3)
// The same record on a line with area codes 0..AREA_MAX.
#define VELTO_WAVE_DIAG_RECORD_FIELDS_WITHIN(DIR, AREA_MAX)                                                   \
    P<std::uint16_t> RecordNum = Send<std::uint16_t>("RecordNum", Sim(0, 1000));                            \
    P<std::uint16_t> MeasCondArea = DIR<std::uint16_t>("MeasCondArea", Sim(0, AREA_MAX));                   \
    VELTO_DATE_FIELDS_YEAR_TO(DIR, 100)                                                                     \
    P<float> WaveShiftVal = DIR<float>("WaveShiftVal", Sim(-10, 10));                                       \
    P<float> WaveShiftVal_Reference = DIR<float>("WaveShiftVal_Reference", Sim(-10, 10));                   \
    P<float> WaveCalTemperture = DIR<float>("WaveCalTemperture", Sim(-256, 256));                           \
    P<std::uint8_t> WaveCalCorrection = DIR<std::uint8_t>("WaveCalCorrection", Sim(0, 1));                  \
    P<std::uint8_t> WaveCalCorrection_Reference = DIR<std::uint8_t>("WaveCalCorrection_Reference", Sim(0, 1)); \
    A<std::uint8_t> WaveCalDiagUuid = DIR##Array<std::uint8_t>("WaveCalDiagUuid", 16, Sim(0, 255));
