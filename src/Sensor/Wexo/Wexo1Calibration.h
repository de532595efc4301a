// Wexo protocol 1: the white-calibration data with its identifier ("CDTG" /
// "CDTS") and the calibration settings ("CLSG" / "CLSS"): annual calibration
// on or off (1), its date (2), its interval in months (3) and the
// calibration interval in hours (5).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// ---- white-calibration data: identifier, then the 31 values of one data
// set (light type 0 or 1, angle 0..5).

class Wexo_1_CDTG_0 : public InstrumentCommand {
public:
    Wexo_1_CDTG_0() : InstrumentCommand("CDTG", 0) {}
    P<uint32_t> WhiteCalId = Recv<uint32_t>("WhiteCalId", Sim(0, 9999999));
};

class Wexo_1_CDTS_0 : public InstrumentCommand {
public:
    Wexo_1_CDTS_0() : InstrumentCommand("CDTS", 0) {}
    P<uint32_t> WhiteCalId = Send<uint32_t>("WhiteCalId", Sim(0, 9999999));
};

class Wexo_1_CDTG_1 : public InstrumentCommand {
public:
    Wexo_1_CDTG_1() : InstrumentCommand("CDTG", 1) {}
    P<int32_t> LightTypeSimple = Send<int32_t>("LightTypeSimple", Sim(0, 1));
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));
    A<double> WhiteCalData = RecvArray<double>("WhiteCalData", 31, Sim(50, 150));
};

class Wexo_1_CDTS_1 : public InstrumentCommand {
public:
    Wexo_1_CDTS_1() : InstrumentCommand("CDTS", 1) {}
    P<int32_t> LightTypeSimple = Send<int32_t>("LightTypeSimple", Sim(0, 1));
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));
    A<double> WhiteCalData = SendArray<double>("WhiteCalData", 31, Sim(50, 150));
};

// ---- calibration settings

class Wexo_1_CLSG_1 : public InstrumentCommand {
public:
    Wexo_1_CLSG_1() : InstrumentCommand("CLSG", 1) {}
    P<int32_t> AnnualCal = Recv<int32_t>("AnnualCal", Sim(0, 1));
};

class Wexo_1_CLSS_1 : public InstrumentCommand {
public:
    Wexo_1_CLSS_1() : InstrumentCommand("CLSS", 1) {}
    P<int32_t> AnnualCal = Send<int32_t>("AnnualCal", Sim(0, 1));
};

class Wexo_1_CLSG_2 : public InstrumentCommand {
public:
    Wexo_1_CLSG_2() : InstrumentCommand("CLSG", 2) {}
    VELTO_DATE_FIELDS(Recv)
};

class Wexo_1_CLSS_2 : public InstrumentCommand {
public:
    Wexo_1_CLSS_2() : InstrumentCommand("CLSS", 2) {}
    VELTO_DATE_FIELDS(Send)
};

class Wexo_1_CLSG_3 : public InstrumentCommand {
public:
    Wexo_1_CLSG_3() : InstrumentCommand("CLSG", 3) {}
    P<uint8_t> AnnualCalInterval = Recv<uint8_t>("AnnualCalInterval", Sim(1, 36));
};

class Wexo_1_CLSS_3 : public InstrumentCommand {
public:
    Wexo_1_CLSS_3() : InstrumentCommand("CLSS", 3) {}
    P<uint8_t> AnnualCalInterval = Send<uint8_t>("AnnualCalInterval", Sim(1, 36));
};

class Wexo_1_CLSG_5 : public InstrumentCommand {
public:
    Wexo_1_CLSG_5() : InstrumentCommand("CLSG", 5) {}
    P<uint8_t> CalInterval = Recv<uint8_t>("CalInterval", Sim(0, 24));
};

class Wexo_1_CLSS_5 : public InstrumentCommand {
public:
    Wexo_1_CLSS_5() : InstrumentCommand("CLSS", 5) {}
    P<uint8_t> CalInterval = Send<uint8_t>("CalInterval", Sim(0, 24));
};
