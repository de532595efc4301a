// Halvo protocol 1: calibration data (white, gloss and user calibration of
// each measurement area) and calibration settings.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// ---- calibration data.  Range-checked setters: SetParam0_0To9999999 (ids),
// SetParam0_0To1 (area of the gloss pair), SetParam1_0To200 (gloss value),
// SetParamArray1_50To150 (white and user data); UserCalId through SetText.

class Halvo_1_CDTG_0 : public InstrumentCommand {
public:
    Halvo_1_CDTG_0() : InstrumentCommand("CDTG", 0) {}
    P<int32_t> WhiteCalId = Recv<int32_t>("WhiteCalId", Sim(0, 9999999));
};

class Halvo_1_CDTS_0 : public InstrumentCommand {
public:
    Halvo_1_CDTS_0() : InstrumentCommand("CDTS", 0) {}
    P<int32_t> WhiteCalId = Send<int32_t>("WhiteCalId", Sim(0, 9999999));
};

class Halvo_1_CDTG_1 : public InstrumentCommand {
public:
    Halvo_1_CDTG_1() : InstrumentCommand("CDTG", 1) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    A<double> WhiteCalData = RecvArray<double>("WhiteCalData", 39, Sim(50, 150));
};

class Halvo_1_CDTS_1 : public InstrumentCommand {
public:
    Halvo_1_CDTS_1() : InstrumentCommand("CDTS", 1) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    A<double> WhiteCalData = SendArray<double>("WhiteCalData", 39, Sim(50, 150));
};

class Halvo_1_CDTG_2 : public InstrumentCommand {
public:
    Halvo_1_CDTG_2() : InstrumentCommand("CDTG", 2) {}
    P<int32_t> GlossCalId = Recv<int32_t>("GlossCalId", Sim(0, 9999999));
};

class Halvo_1_CDTS_2 : public InstrumentCommand {
public:
    Halvo_1_CDTS_2() : InstrumentCommand("CDTS", 2) {}
    P<int32_t> GlossCalId = Send<int32_t>("GlossCalId", Sim(0, 9999999));
};

class Halvo_1_CDTG_3 : public InstrumentCommand {
public:
    Halvo_1_CDTG_3() : InstrumentCommand("CDTG", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<double> GlossCalData = Recv<double>("GlossCalData", Sim(0, 200));
};

class Halvo_1_CDTS_3 : public InstrumentCommand {
public:
    Halvo_1_CDTS_3() : InstrumentCommand("CDTS", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<double> GlossCalData = Send<double>("GlossCalData", Sim(0, 200));
};

class Halvo_1_UDTG_2 : public InstrumentCommand {
public:
    Halvo_1_UDTG_2() : InstrumentCommand("UDTG", 2) {}
    S UserCalId = RecvBytes("UserCalId", 8);
};

class Halvo_1_UDTS_2 : public InstrumentCommand {
public:
    Halvo_1_UDTS_2() : InstrumentCommand("UDTS", 2) {}
    S UserCalId = SendBytes("UserCalId", 8);
};

class Halvo_1_UDTG_3 : public InstrumentCommand {
public:
    Halvo_1_UDTG_3() : InstrumentCommand("UDTG", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    A<double> UserCalData = RecvArray<double>("UserCalData", 39, Sim(50, 150));
};

class Halvo_1_UDTS_3 : public InstrumentCommand {
public:
    Halvo_1_UDTS_3() : InstrumentCommand("UDTS", 3) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    A<double> UserCalData = SendArray<double>("UserCalData", 39, Sim(50, 150));
};

// ---- calibration settings.  Setters: SetParam0_0To1 (AnnualCal,
// UserCalEnable), SetParam1_1To12 .. SetParam5_0To59 (date), SetParam0_1To36
// (AnnualCalInterval), SetParam0_0To24 (CalInterval); Year is written directly.

class Halvo_1_CLSG_1 : public InstrumentCommand {
public:
    Halvo_1_CLSG_1() : InstrumentCommand("CLSG", 1) {}
    P<uint16_t> AnnualCal = Recv<uint16_t>("AnnualCal", Sim(0, 1));
};

class Halvo_1_CLSS_1 : public InstrumentCommand {
public:
    Halvo_1_CLSS_1() : InstrumentCommand("CLSS", 1) {}
    P<uint16_t> AnnualCal = Send<uint16_t>("AnnualCal", Sim(0, 1));
};

class Halvo_1_CLSG_2 : public InstrumentCommand {
public:
    Halvo_1_CLSG_2() : InstrumentCommand("CLSG", 2) {}
    VELTO_DATE_FIELDS(Recv)
};

class Halvo_1_CLSS_2 : public InstrumentCommand {
public:
    Halvo_1_CLSS_2() : InstrumentCommand("CLSS", 2) {}
    VELTO_DATE_FIELDS(Send)
};

class Halvo_1_CLSG_3 : public InstrumentCommand {
public:
    Halvo_1_CLSG_3() : InstrumentCommand("CLSG", 3) {}
    P<uint16_t> AnnualCalInterval = Recv<uint16_t>("AnnualCalInterval", Sim(1, 36));
};

class Halvo_1_CLSS_3 : public InstrumentCommand {
public:
    Halvo_1_CLSS_3() : InstrumentCommand("CLSS", 3) {}
    P<uint16_t> AnnualCalInterval = Send<uint16_t>("AnnualCalInterval", Sim(1, 36));
};

class Halvo_1_CLSG_5 : public InstrumentCommand {
public:
    Halvo_1_CLSG_5() : InstrumentCommand("CLSG", 5) {}
    P<uint16_t> CalInterval = Recv<uint16_t>("CalInterval", Sim(0, 24));
};

class Halvo_1_CLSS_5 : public InstrumentCommand {
public:
    Halvo_1_CLSS_5() : InstrumentCommand("CLSS", 5) {}
    P<uint16_t> CalInterval = Send<uint16_t>("CalInterval", Sim(0, 24));
};

class Halvo_1_CLSG_6 : public InstrumentCommand {
public:
    Halvo_1_CLSG_6() : InstrumentCommand("CLSG", 6) {}
    P<uint16_t> UserCalEnable = Recv<uint16_t>("UserCalEnable", Sim(0, 1));
};

class Halvo_1_CLSS_6 : public InstrumentCommand {
public:
    Halvo_1_CLSS_6() : InstrumentCommand("CLSS", 6) {}
    P<uint16_t> UserCalEnable = Send<uint16_t>("UserCalEnable", Sim(0, 1));
};
