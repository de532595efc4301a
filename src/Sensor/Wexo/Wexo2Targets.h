// Wexo protocol 2: the stored targets (1..200).  Header (STVS 2: Uuid a
// list of 16 bytes, InputAttr one byte) and warning level (STVS 8), both
// filled only to test a record and never sent; reference spectra (100,
// values -100..1000, the light-type number named LightTypeEach); parametric
// factors (101); the duplicate check by identifier (STVS 104); the tolerance
// table of one light type and angle (200, the protocol-2 layout after
// TargetNo, LightTypeFull and DataType: 163 fields).
//
// Setters: SetParamArray12_ExactSize (Uuid of STVS 2);
// SetParamArray2/3/4_M100To1000 (Ref1..Ref3 of STVS 100);
// SetParamArray2/3/4_0p01To30 (the factors of STVS 101); the other fields
// through SetCheckedScalar / SetCheckedArray with the declared range (the
// Uuid of STVS 104 takes exactly 16 bytes).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Wexo/Wexo1Targets.h"
#include "Sensor/Wexo/Wexo2Tolerances.h"

class Wexo_2_STVS_2 : public InstrumentCommand {
public:
    Wexo_2_STVS_2() : InstrumentCommand("STVS", 2) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    WEXO1_TARGET_HEADER_HEAD(Send)
    A<uint8_t> Uuid = SendArray<uint8_t>("Uuid", 16);
    WEXO_TARGET_HEADER_TAIL(Send, uint8_t)
};

class Wexo_2_STVS_8 : public InstrumentCommand {
public:
    Wexo_2_STVS_8() : InstrumentCommand("STVS", 8) {}
    WEXO_TARGET_WARNING_FIELDS(Send)
};

class Wexo_2_STVG_100 : public InstrumentCommand {
public:
    Wexo_2_STVG_100() : InstrumentCommand("STVG", 100) {}
    WEXO_TARGET_SPECTRA_FIELDS(Recv, LightTypeEach, -100)
};

class Wexo_2_STVS_100 : public InstrumentCommand {
public:
    Wexo_2_STVS_100() : InstrumentCommand("STVS", 100) {}
    WEXO_TARGET_SPECTRA_FIELDS(Send, LightTypeEach, -100)
};

class Wexo_2_STVG_101 : public InstrumentCommand {
public:
    Wexo_2_STVG_101() : InstrumentCommand("STVG", 101) {}
    WEXO_TARGET_PARAMETRIC_FIELDS(Recv)
};

class Wexo_2_STVS_101 : public InstrumentCommand {
public:
    Wexo_2_STVS_101() : InstrumentCommand("STVS", 101) {}
    WEXO_TARGET_PARAMETRIC_FIELDS(Send)
};

// A non-zero DuplicationNo: a target with this Uuid is already stored.
class Wexo_2_STVS_104 : public InstrumentCommand {
public:
    Wexo_2_STVS_104() : InstrumentCommand("STVS", 104) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    A<uint8_t> Uuid = SendArray<uint8_t>("Uuid", 16);
    P<uint8_t> DuplicationNo = Recv<uint8_t>("DuplicationNo");
};

class Wexo_2_STVG_200 : public InstrumentCommand {
public:
    Wexo_2_STVG_200() : InstrumentCommand("STVG", 200) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    WEXO2_TOLERANCE_ADDRESS_FIELDS
    WEXO2_TOLERANCE_TABLE_FIELDS(Recv)
};

class Wexo_2_STVS_200 : public InstrumentCommand {
public:
    Wexo_2_STVS_200() : InstrumentCommand("STVS", 200) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    WEXO2_TOLERANCE_ADDRESS_FIELDS
    WEXO2_TOLERANCE_TABLE_FIELDS(Send)
};
