// Wexo protocol 2: the auto power-off setting ("BATG" / "BATS" 1), the
// diagnosis record with its fourth result code ("MTRG" / "MTRS" 10) and the
// display conditions that protocol 2 redefines or adds ("OCNG" / "OCNS": 2
// display type, 3 observers, 4 illuminants, 6 equation, 11 the user
// illuminant, 12 the light direction; 1 and 5 keep their protocol-1
// classes).  Each range is the field's contract when set and the range an
// offline read must meet.
//
// Setters: AutoPowerOff through SetParam0_0To60; the diagnosis Uuid through
// SetParamArray9_ExactSize; the user illuminant through
// SetParamArray0_0To10000 (exactly 85 values); the rest through
// SetCheckedScalar with the declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Wexo/Wexo1Maintenance.h"

// ---- auto power-off

class Wexo_2_BATG_1 : public InstrumentCommand {
public:
    Wexo_2_BATG_1() : InstrumentCommand("BATG", 1) {}
    P<uint16_t> AutoPowerOff = Recv<uint16_t>("AutoPowerOff", Sim(0, 60));
};

class Wexo_2_BATS_1 : public InstrumentCommand {
public:
    Wexo_2_BATS_1() : InstrumentCommand("BATS", 1) {}
    P<uint16_t> AutoPowerOff = Send<uint16_t>("AutoPowerOff", Sim(0, 60));
};

// ---- diagnosis record: the protocol-1 record with result codes 0..3

class Wexo_2_MTRG_10 : public InstrumentCommand {
public:
    Wexo_2_MTRG_10() : InstrumentCommand("MTRG", 10) {}
    WEXO_DIAGNOSIS_FIELDS(Recv, RecvArray, 3)
};

class Wexo_2_MTRS_10 : public InstrumentCommand {
public:
    Wexo_2_MTRS_10() : InstrumentCommand("MTRS", 10) {}
    WEXO_DIAGNOSIS_FIELDS(Send, SendArray, 3)
};

// ---- display conditions

class Wexo_2_OCNG_2 : public InstrumentCommand {
public:
    Wexo_2_OCNG_2() : InstrumentCommand("OCNG", 2) {}
    P<int32_t> DispCondType = Recv<int32_t>("DispCondType", Sim(1, 511));
};

class Wexo_2_OCNS_2 : public InstrumentCommand {
public:
    Wexo_2_OCNS_2() : InstrumentCommand("OCNS", 2) {}
    P<int32_t> DispCondType = Send<int32_t>("DispCondType", Sim(1, 511));
};

class Wexo_2_OCNG_3 : public InstrumentCommand {
public:
    Wexo_2_OCNG_3() : InstrumentCommand("OCNG", 3) {}
    P<int32_t> DispCondObs1 = Recv<int32_t>("DispCondObs1", Sim(0, 1));
    P<int32_t> DispCondObs2 = Recv<int32_t>("DispCondObs2", Sim(0, 1));
};

class Wexo_2_OCNS_3 : public InstrumentCommand {
public:
    Wexo_2_OCNS_3() : InstrumentCommand("OCNS", 3) {}
    P<int32_t> DispCondObs1 = Send<int32_t>("DispCondObs1", Sim(0, 1));
    P<int32_t> DispCondObs2 = Send<int32_t>("DispCondObs2", Sim(0, 1));
};

class Wexo_2_OCNG_4 : public InstrumentCommand {
public:
    Wexo_2_OCNG_4() : InstrumentCommand("OCNG", 4) {}
    P<int32_t> DispCondIll1 = Recv<int32_t>("DispCondIll1", Sim(0, 11));
    P<int32_t> DispCondIll2 = Recv<int32_t>("DispCondIll2", Sim(0, 12));
};

class Wexo_2_OCNS_4 : public InstrumentCommand {
public:
    Wexo_2_OCNS_4() : InstrumentCommand("OCNS", 4) {}
    P<int32_t> DispCondIll1 = Send<int32_t>("DispCondIll1", Sim(0, 11));
    P<int32_t> DispCondIll2 = Send<int32_t>("DispCondIll2", Sim(0, 12));
};

class Wexo_2_OCNG_6 : public InstrumentCommand {
public:
    Wexo_2_OCNG_6() : InstrumentCommand("OCNG", 6) {}
    P<int32_t> DispCondEquation = Recv<int32_t>("DispCondEquation", Sim(0, 6));
};

class Wexo_2_OCNS_6 : public InstrumentCommand {
public:
    Wexo_2_OCNS_6() : InstrumentCommand("OCNS", 6) {}
    P<int32_t> DispCondEquation = Send<int32_t>("DispCondEquation", Sim(0, 6));
};

// The user illuminant: 85 values, each 0..10000.
class Wexo_2_OCNG_11 : public InstrumentCommand {
public:
    Wexo_2_OCNG_11() : InstrumentCommand("OCNG", 11) {}
    A<double> Parameter = RecvArray<double>("Parameter", 85, Sim(0, 10000));
};

class Wexo_2_OCNS_11 : public InstrumentCommand {
public:
    Wexo_2_OCNS_11() : InstrumentCommand("OCNS", 11) {}
    A<double> Parameter = SendArray<double>("Parameter", 85, Sim(0, 10000));
};

// The light direction, 0 or 1.
class Wexo_2_OCNG_12 : public InstrumentCommand {
public:
    Wexo_2_OCNG_12() : InstrumentCommand("OCNG", 12) {}
    P<int32_t> LightDisp = Recv<int32_t>("LightDisp", Sim(0, 1));
};

class Wexo_2_OCNS_12 : public InstrumentCommand {
public:
    Wexo_2_OCNS_12() : InstrumentCommand("OCNS", 12) {}
    P<int32_t> LightDisp = Send<int32_t>("LightDisp", Sim(0, 1));
};
