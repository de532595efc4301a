// Halvo protocol 1: measurement conditions ("MCNG"/"MCNS") and display
// conditions ("OCNG"/"OCNS").  Every field has a range-checked setter named
// by its index and bound (SetParam0_1To10, SetParam1_0To14, ...;
// SetParamArray0_0To10000 for the user illuminant).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

class Halvo_1_MCNG_2 : public InstrumentCommand {
public:
    Halvo_1_MCNG_2() : InstrumentCommand("MCNG", 2) {}
    P<uint16_t> MeasCondArea = Recv<uint16_t>("MeasCondArea", Sim(0, 1));
};

class Halvo_1_MCNG_4 : public InstrumentCommand {
public:
    Halvo_1_MCNG_4() : InstrumentCommand("MCNG", 4) {}
    P<uint16_t> MeasCondMode = Recv<uint16_t>("MeasCondMode", Sim(0, 2));
};

class Halvo_1_MCNS_4 : public InstrumentCommand {
public:
    Halvo_1_MCNS_4() : InstrumentCommand("MCNS", 4) {}
    P<uint16_t> MeasCondMode = Send<uint16_t>("MeasCondMode", Sim(0, 2));
};

class Halvo_1_MCNG_5 : public InstrumentCommand {
public:
    Halvo_1_MCNG_5() : InstrumentCommand("MCNG", 5) {}
    P<uint16_t> MeasCondAutoAve = Recv<uint16_t>("MeasCondAutoAve", Sim(1, 10));
};

class Halvo_1_MCNS_5 : public InstrumentCommand {
public:
    Halvo_1_MCNS_5() : InstrumentCommand("MCNS", 5) {}
    P<uint16_t> MeasCondAutoAve = Send<uint16_t>("MeasCondAutoAve", Sim(1, 10));
};

class Halvo_1_MCNG_6 : public InstrumentCommand {
public:
    Halvo_1_MCNG_6() : InstrumentCommand("MCNG", 6) {}
    P<uint16_t> MeasCondManuAve = Recv<uint16_t>("MeasCondManuAve", Sim(1, 30));
};

class Halvo_1_MCNS_6 : public InstrumentCommand {
public:
    Halvo_1_MCNS_6() : InstrumentCommand("MCNS", 6) {}
    P<uint16_t> MeasCondManuAve = Send<uint16_t>("MeasCondManuAve", Sim(1, 30));
};

// Save mode of manual averaging, inverted against the interface's mode.
class Halvo_1_MCNG_15 : public InstrumentCommand {
public:
    Halvo_1_MCNG_15() : InstrumentCommand("MCNG", 15) {}
    P<uint16_t> MeasCondManuAve = Recv<uint16_t>("MeasCondManuAve", Sim(0, 1));
};

class Halvo_1_MCNS_15 : public InstrumentCommand {
public:
    Halvo_1_MCNS_15() : InstrumentCommand("MCNS", 15) {}
    P<uint16_t> MeasCondManuAve = Send<uint16_t>("MeasCondManuAve", Sim(0, 1));
};

class Halvo_1_OCNG_1 : public InstrumentCommand {
public:
    Halvo_1_OCNG_1() : InstrumentCommand("OCNG", 1) {}
    P<uint16_t> DispCondTargetNo = Recv<uint16_t>("DispCondTargetNo", Sim(1, 2500));
};

class Halvo_1_OCNS_1 : public InstrumentCommand {
public:
    Halvo_1_OCNS_1() : InstrumentCommand("OCNS", 1) {}
    P<uint16_t> DispCondTargetNo = Send<uint16_t>("DispCondTargetNo", Sim(1, 2500));
};

class Halvo_1_OCNG_2 : public InstrumentCommand {
public:
    Halvo_1_OCNG_2() : InstrumentCommand("OCNG", 2) {}
    P<uint16_t> DispCondType = Recv<uint16_t>("DispCondType", Sim(1, 255));
};

class Halvo_1_OCNS_2 : public InstrumentCommand {
public:
    Halvo_1_OCNS_2() : InstrumentCommand("OCNS", 2) {}
    P<uint16_t> DispCondType = Send<uint16_t>("DispCondType", Sim(1, 255));
};

class Halvo_1_OCNG_3 : public InstrumentCommand {
public:
    Halvo_1_OCNG_3() : InstrumentCommand("OCNG", 3) {}
    P<uint16_t> DispCondObs1 = Recv<uint16_t>("DispCondObs1", Sim(0, 1));
    P<uint16_t> DispCondObs2 = Recv<uint16_t>("DispCondObs2", Sim(0, 1));
};

class Halvo_1_OCNS_3 : public InstrumentCommand {
public:
    Halvo_1_OCNS_3() : InstrumentCommand("OCNS", 3) {}
    P<uint16_t> DispCondObs1 = Send<uint16_t>("DispCondObs1", Sim(0, 1));
    P<uint16_t> DispCondObs2 = Send<uint16_t>("DispCondObs2", Sim(0, 1));
};

// The first illuminant counts the interface's codes 1..14 from 0; the
// second keeps the codes 0..14.
class Halvo_1_OCNG_4 : public InstrumentCommand {
public:
    Halvo_1_OCNG_4() : InstrumentCommand("OCNG", 4) {}
    P<uint16_t> DispCondIll1 = Recv<uint16_t>("DispCondIll1", Sim(0, 13));
    P<uint16_t> DispCondIll2 = Recv<uint16_t>("DispCondIll2", Sim(0, 14));
};

class Halvo_1_OCNS_4 : public InstrumentCommand {
public:
    Halvo_1_OCNS_4() : InstrumentCommand("OCNS", 4) {}
    P<uint16_t> DispCondIll1 = Send<uint16_t>("DispCondIll1", Sim(0, 13));
    P<uint16_t> DispCondIll2 = Send<uint16_t>("DispCondIll2", Sim(0, 14));
};

class Halvo_1_OCNG_5 : public InstrumentCommand {
public:
    Halvo_1_OCNG_5() : InstrumentCommand("OCNG", 5) {}
    P<uint16_t> DispCondColorSpace = Recv<uint16_t>("DispCondColorSpace", Sim(0, 5));
};

class Halvo_1_OCNS_5 : public InstrumentCommand {
public:
    Halvo_1_OCNS_5() : InstrumentCommand("OCNS", 5) {}
    P<uint16_t> DispCondColorSpace = Send<uint16_t>("DispCondColorSpace", Sim(0, 5));
};

class Halvo_1_OCNG_6 : public InstrumentCommand {
public:
    Halvo_1_OCNG_6() : InstrumentCommand("OCNG", 6) {}
    VELTO_DISP_COND_EQUATION_FIELD(Recv, 4)
};

class Halvo_1_OCNS_6 : public InstrumentCommand {
public:
    Halvo_1_OCNS_6() : InstrumentCommand("OCNS", 6) {}
    VELTO_DISP_COND_EQUATION_FIELD(Send, 4)
};

// User illuminant: the 85 values of the interface's illuminant data.
class Halvo_1_OCNG_11 : public InstrumentCommand {
public:
    Halvo_1_OCNG_11() : InstrumentCommand("OCNG", 11) {}
    A<double> Parameter = RecvArray<double>("Parameter", 85, Sim(0, 10000));
};

class Halvo_1_OCNS_11 : public InstrumentCommand {
public:
    Halvo_1_OCNS_11() : InstrumentCommand("OCNS", 11) {}
    A<double> Parameter = SendArray<double>("Parameter", 85, Sim(0, 10000));
};
