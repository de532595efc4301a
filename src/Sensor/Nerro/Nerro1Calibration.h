// Nerro protocol 1: calibration start, white and gloss calibration data,
// the fourteen custom colour-index items, the zero-calibration skip and the
// user calibration ("UDTG" reads, "UDTS" writes: identifier 2, data set 3).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CustomIndexLayout.h"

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
    VELTO_CUSTOM_INDEX_FIELDS(Recv, -32, 29)
};

class Nerro_1_CDPS_0 : public InstrumentCommand {
public:
    Nerro_1_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Send, -32, 29)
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

// ---- user calibration.  UserCalId through SetText (at most 8 bytes);
// MeasCondArea and DataType 0..1; UserCalData 39 values 50..150
// (SetCheckedArray with the declared range).

class Nerro_1_UDTG_2 : public InstrumentCommand {
public:
    Nerro_1_UDTG_2() : InstrumentCommand("UDTG", 2) {}
    VELTO_USER_CAL_ID_FIELDS(Recv)
};

class Nerro_1_UDTS_2 : public InstrumentCommand {
public:
    Nerro_1_UDTS_2() : InstrumentCommand("UDTS", 2) {}
    VELTO_USER_CAL_ID_FIELDS(Send)
};

class Nerro_1_UDTG_3 : public InstrumentCommand {
public:
    Nerro_1_UDTG_3() : InstrumentCommand("UDTG", 3) {}
    VELTO_USER_CAL_DATA_FIELDS(Recv)
};

class Nerro_1_UDTS_3 : public InstrumentCommand {
public:
    Nerro_1_UDTS_3() : InstrumentCommand("UDTS", 3) {}
    VELTO_USER_CAL_DATA_FIELDS(Send)
};
