// Wexo protocol 1: the stored targets (1..200): count and occupancy, header
// and warning level (2, 8, 9), reference spectra (100), parametric factors
// (101) and the tolerance table of one angle (102).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// ---- count and occupancy

class Wexo_1_STVG_1 : public InstrumentCommand {
public:
    Wexo_1_STVG_1() : InstrumentCommand("STVG", 1) {}
    P<uint8_t> SavedCount = Recv<uint8_t>("SavedCount", Sim(0, 200));
    P<uint8_t> SavedCountLimit = Recv<uint8_t>("SavedCountLimit", Sim(200, 200));
};

// One bit per target, most significant bit of byte 0 first (target 1).
class Wexo_1_STVG_9 : public InstrumentCommand {
public:
    Wexo_1_STVG_9() : InstrumentCommand("STVG", 9) {}
    A<uint8_t> IsTarget = RecvArray<uint8_t>("IsTarget", 25);
};

// ---- header.  The identifier Uuid stands between the two parts: a byte
// list in the get class (SetParamArray12_ExactSize), a 16-byte string in
// the set class.

#define WEXO1_TARGET_HEADER_HEAD(DIR)                                                   \
    VELTO_DATE_FIELDS(DIR)                                                              \
    S DataName = DIR##Bytes("DataName", 16);                                            \
    A<uint8_t> GroupNo = DIR##Array<uint8_t>("GroupNo", 5, Sim(0, 50));                 \
    P<int32_t> MeasCondType = DIR<int32_t>("MeasCondType", Sim(0, 0));                  \
    P<int32_t> MeasCondMode = DIR<int32_t>("MeasCondMode", Sim(0, 0));                  \
    P<int32_t> MeasCondGeometry = DIR<int32_t>("MeasCondGeometry", Sim(1, 63));

// ATTR: the type of InputAttr (int32_t in protocol 1).
#define WEXO_TARGET_HEADER_TAIL(DIR, ATTR)                                              \
    P<uint8_t> DataInfo = DIR<uint8_t>("DataInfo", Sim(0, 15));                         \
    P<uint8_t> DiagnosisInfo = DIR<uint8_t>("DiagnosisInfo", Sim(0, 63));               \
    P<ATTR> InputAttr = DIR<ATTR>("InputAttr", Sim(0, 0));

class Wexo_1_STVG_2 : public InstrumentCommand {
public:
    Wexo_1_STVG_2() : InstrumentCommand("STVG", 2) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    WEXO1_TARGET_HEADER_HEAD(Recv)
    A<uint8_t> Uuid = RecvArray<uint8_t>("Uuid", 16);
    WEXO_TARGET_HEADER_TAIL(Recv, int32_t)
};

class Wexo_1_STVS_2 : public InstrumentCommand {
public:
    Wexo_1_STVS_2() : InstrumentCommand("STVS", 2) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    WEXO1_TARGET_HEADER_HEAD(Send)
    S Uuid = SendBytes("Uuid", 16);
    WEXO_TARGET_HEADER_TAIL(Send, int32_t)
};

// ---- warning level

#define WEXO_TARGET_WARNING_FIELDS(DIR)                                                 \
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));                       \
    P<uint8_t> WarningLevel = DIR<uint8_t>("WarningLevel", Sim(0, 100));

class Wexo_1_STVG_8 : public InstrumentCommand {
public:
    Wexo_1_STVG_8() : InstrumentCommand("STVG", 8) {}
    WEXO_TARGET_WARNING_FIELDS(Recv)
};

class Wexo_1_STVS_8 : public InstrumentCommand {
public:
    Wexo_1_STVS_8() : InstrumentCommand("STVS", 8) {}
    WEXO_TARGET_WARNING_FIELDS(Send)
};

// ---- reference spectra: light direction LightType / 2, angles 0..2 (even)
// or 3..5 (odd).  Lists through SetParamArray2/3/4_0To1000, read with
// GetParamArray2/3/4_F64.

// Three spectra of 31 values, each value REF_LO..1000 (REF_LO 0 in
// protocol 1, -100 from protocol 2 on).
#define WEXO_REF_LISTS(DIR, REF_LO)                                                     \
    A<double> Ref1 = DIR##Array<double>("Ref1", 31, Sim(REF_LO, 1000));                 \
    A<double> Ref2 = DIR##Array<double>("Ref2", 31, Sim(REF_LO, 1000));                 \
    A<double> Ref3 = DIR##Array<double>("Ref3", 31, Sim(REF_LO, 1000));

// TargetNo and the light-type number (named LIGHT), then the three spectra.
#define WEXO_TARGET_SPECTRA_FIELDS(DIR, LIGHT, REF_LO)                                  \
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));                       \
    P<int32_t> LIGHT = Send<int32_t>(#LIGHT, Sim(0, 5));                                \
    WEXO_REF_LISTS(DIR, REF_LO)

class Wexo_1_STVG_100 : public InstrumentCommand {
public:
    Wexo_1_STVG_100() : InstrumentCommand("STVG", 100) {}
    WEXO_TARGET_SPECTRA_FIELDS(Recv, LightType, 0)
};

class Wexo_1_STVS_100 : public InstrumentCommand {
public:
    Wexo_1_STVS_100() : InstrumentCommand("STVS", 100) {}
    WEXO_TARGET_SPECTRA_FIELDS(Send, LightType, 0)
};

// ---- parametric factors of angle DataType.  Lists through
// SetParamArray2/3/4_0p01To30, read with GetParamArray2/3/4_F64.

// DataType (the angle), then the factors of the three formulas; the default
// parametric commands of protocol 2 carry the same fields without TargetNo.
#define WEXO_ANGLE_PARAMETRIC_FIELDS(DIR)                                               \
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));                         \
    A<double> ParametricCMC = DIR##Array<double>("ParametricCMC", 2, Sim(0.01, 30));    \
    A<double> ParametricDE94 = DIR##Array<double>("ParametricDE94", 3, Sim(0.01, 30));  \
    A<double> ParametricDE00 = DIR##Array<double>("ParametricDE00", 3, Sim(0.01, 30));

#define WEXO_TARGET_PARAMETRIC_FIELDS(DIR)                                              \
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));                       \
    WEXO_ANGLE_PARAMETRIC_FIELDS(DIR)

class Wexo_1_STVG_101 : public InstrumentCommand {
public:
    Wexo_1_STVG_101() : InstrumentCommand("STVG", 101) {}
    WEXO_TARGET_PARAMETRIC_FIELDS(Recv)
};

class Wexo_1_STVS_101 : public InstrumentCommand {
public:
    Wexo_1_STVS_101() : InstrumentCommand("STVS", 101) {}
    WEXO_TARGET_PARAMETRIC_FIELDS(Send)
};

// ---- tolerance table of angle DataType: TargetNo, DataType, then the 13
// items of condition set 0 and the same 13 of set 1 (names ending in "_2"),
// four fields each, as the Wexo tolerance layout lists them (106 fields).
// The limits of item `order` of `set` are
// ToleranceGroupAt<int32_t, V>(cmd, Wexo1TargetToleranceIndex(set, order)),
// V the item's value type (kWexoToleranceItems[order].valueKind).

constexpr std::size_t Wexo1TargetToleranceIndex(int set, std::size_t order) {
    return ToleranceGroupIndex(2, kWexoToleranceItemCount, set, order);
}

class Wexo_1_STVG_102 : public InstrumentCommand {
public:
    Wexo_1_STVG_102() : InstrumentCommand("STVG", 102) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));
    VELTO_WEXO_TOLERANCE_SET(Recv, )
    VELTO_WEXO_TOLERANCE_SET(Recv, _2)
};

class Wexo_1_STVS_102 : public InstrumentCommand {
public:
    Wexo_1_STVS_102() : InstrumentCommand("STVS", 102) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));
    VELTO_WEXO_TOLERANCE_SET(Send, )
    VELTO_WEXO_TOLERANCE_SET(Send, _2)
};
