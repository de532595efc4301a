// Nerro protocol 1: calibration start, white and gloss calibration data,
// the fourteen custom colour-index items and the zero-calibration skip.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// One custom colour-index item code (-32..29).
#define NERRO1_CUSTOM_ITEM(DIR, NAME) P<int16_t> NAME = DIR<int16_t>(#NAME, Sim(-32, 29));

#define NERRO1_CUSTOM_INDEX_FIELDS(DIR)                                                           \
    NERRO1_CUSTOM_ITEM(DIR, Custom1) NERRO1_CUSTOM_ITEM(DIR, Custom2) NERRO1_CUSTOM_ITEM(DIR, Custom3)    \
    NERRO1_CUSTOM_ITEM(DIR, Custom4) NERRO1_CUSTOM_ITEM(DIR, Custom5) NERRO1_CUSTOM_ITEM(DIR, Custom6)    \
    NERRO1_CUSTOM_ITEM(DIR, Custom7) NERRO1_CUSTOM_ITEM(DIR, Custom8) NERRO1_CUSTOM_ITEM(DIR, Custom9)    \
    NERRO1_CUSTOM_ITEM(DIR, Custom10) NERRO1_CUSTOM_ITEM(DIR, Custom11) NERRO1_CUSTOM_ITEM(DIR, Custom12) \
    NERRO1_CUSTOM_ITEM(DIR, Custom13) NERRO1_CUSTOM_ITEM(DIR, Custom14)

// ---- calibration start: CalibrationType 0 zero, 1 white, 2 user, 3 gloss.

class Nerro_1_CALB_0 : public InstrumentCommand {
public:
    Nerro_1_CALB_0() : InstrumentCommand("CALB", 0) {}
    P<uint16_t> CalibrationType = Send<uint16_t>("CalibrationType", Sim(0, 3));
};

// ---- custom index: fourteen item codes, each -32..29 (SetCheckedScalar
// with the declared range).

class Nerro_1_CDPG_0 : public InstrumentCommand {
public:
    Nerro_1_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    NERRO1_CUSTOM_INDEX_FIELDS(Recv)
};

class Nerro_1_CDPS_0 : public InstrumentCommand {
public:
    Nerro_1_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    NERRO1_CUSTOM_INDEX_FIELDS(Send)
};

// ---- calibration data.  Ranges: ids 0..99999999, MeasCondArea and
// DataType 0..1, WhiteCalData 39 values 50..150 (SetCheckedArray),
// GlossCalData 0..200.

class Nerro_1_CDTG_0 : public InstrumentCommand {
public:
    Nerro_1_CDTG_0() : InstrumentCommand("CDTG", 0) {}
    P<int32_t> WhiteCalId = Recv<int32_t>("WhiteCalId", Sim(0, 99999999));
};

class Nerro_1_CDTS_0 : public InstrumentCommand {
public:
    Nerro_1_CDTS_0() : InstrumentCommand("CDTS", 0) {}
    P<int32_t> WhiteCalId = Send<int32_t>("WhiteCalId", Sim(0, 99999999));
};

class Nerro_1_CDTG_1 : public InstrumentCommand {
public:
    Nerro_1_CDTG_1() : InstrumentCommand("CDTG", 1) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    A<double> WhiteCalData = RecvArray<double>("WhiteCalData", 39, Sim(50, 150));
};

class Nerro_1_CDTS_1 : public InstrumentCommand {
public:
    Nerro_1_CDTS_1() : InstrumentCommand("CDTS", 1) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    A<double> WhiteCalData = SendArray<double>("WhiteCalData", 39, Sim(50, 150));
};

class Nerro_1_CDTG_2 : public InstrumentCommand {
public:
    Nerro_1_CDTG_2() : InstrumentCommand("CDTG", 2) {}
    P<int32_t> GlossCalId = Recv<int32_t>("GlossCalId", Sim(0, 99999999));
};

class Nerro_1_CDTS_2 : public InstrumentCommand {
public:
    Nerro_1_CDTS_2() : InstrumentCommand("CDTS", 2) {}
    P<int32_t> GlossCalId = Send<int32_t>("GlossCalId", Sim(0, 99999999));
};

class Nerro_1_CDTG_3 : public InstrumentCommand {
public:
    Nerro_1_CDTG_3() : InstrumentCommand("CDTG", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<double> GlossCalData = Recv<double>("GlossCalData", Sim(0, 200));
};

class Nerro_1_CDTS_3 : public InstrumentCommand {
public:
    Nerro_1_CDTS_3() : InstrumentCommand("CDTS", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<double> GlossCalData = Send<double>("GlossCalData", Sim(0, 200));
};

// ---- zero-calibration skip: 0 off, 1 on.

class Nerro_1_CLSG_7 : public InstrumentCommand {
public:
    Nerro_1_CLSG_7() : InstrumentCommand("CLSG", 7) {}
    P<uint16_t> ZeroCalSkip = Recv<uint16_t>("ZeroCalSkip", Sim(0, 1));
};

class Nerro_1_CLSS_7 : public InstrumentCommand {
public:
    Nerro_1_CLSS_7() : InstrumentCommand("CLSS", 7) {}
    P<uint16_t> ZeroCalSkip = Send<uint16_t>("ZeroCalSkip", Sim(0, 1));
};
