// Halvo protocol 2: target commands of their own ("STVG"/"STVS" 101
// parametric factors, "STVS" 4 colour-input data, "STVG" 105 the bit list of
// the numbers the instrument reports as targets, "STVS" 104 the duplicate
// check by identifier).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Targets.h"
#include "Sensor/InstrumentCommand.h"

// Setters: SetParam0_1To2500 (TargetNo of every class);
// SetParamArray1_0p01To9p99 .. SetParamArray3_0p01To9p99 (factors);
// colour data: SetParam1_0To1, SetParam3_0To1, SetParam4_0To14,
// SetParamArray5_M300To300, SetParamArray6_M300To300, SetParam7_0To200
// (Gloss), DispCondIll1 (0..13) through SetCheckedScalar.  The Uuid of
// STVS_104 takes exactly 16 bytes.

// The display conditions and colour values of protocol 2 and later.
#define HALVO2_TARGET_COLOR_FIELDS(DIR) HALVO1_TARGET_COLOR_FIELDS(DIR, 0, 300)

class Halvo_2_STVG_101 : public InstrumentCommand {
public:
    Halvo_2_STVG_101() : InstrumentCommand("STVG", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_PARAMETRIC_FIELDS(Recv)
};

class Halvo_2_STVS_101 : public InstrumentCommand {
public:
    Halvo_2_STVS_101() : InstrumentCommand("STVS", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_PARAMETRIC_FIELDS(Send)
};

// The colour input read back in the protocol-2 layout (first illuminant
// code from 0, colour values -300 to 300).
class Halvo_2_STVG_4 : public InstrumentCommand {
public:
    Halvo_2_STVG_4() : InstrumentCommand("STVG", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO2_TARGET_COLOR_FIELDS(Recv)
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_2_STVS_4 : public InstrumentCommand {
public:
    Halvo_2_STVS_4() : InstrumentCommand("STVS", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO2_TARGET_COLOR_FIELDS(Send)
    P<float> Gloss = Send<float>("Gloss", Sim(0, 200));
};

// Targets 1 to 2500 in the bit-list form of Sensor/Layouts/TargetBitList.h;
// the four low bits of the last byte belong to no target.
class Halvo_2_STVG_105 : public InstrumentCommand {
public:
    Halvo_2_STVG_105() : InstrumentCommand("STVG", 105) {}
    A<uint8_t> IsTarget = RecvArray<uint8_t>("IsTarget", 313);
};

// DuplicationNo 0: the instrument holds no target with this identifier.
class Halvo_2_STVS_104 : public InstrumentCommand {
public:
    Halvo_2_STVS_104() : InstrumentCommand("STVS", 104) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    A<uint8_t> Uuid = SendArray<uint8_t>("Uuid", 16);
    P<uint16_t> DuplicationNo = Recv<uint16_t>("DuplicationNo");
};
