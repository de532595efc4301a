// Halvo protocol 1: target records ("STVG" reads a piece of a stored target,
// "STVS" writes it): the saved-target list, header, spectrum, colour data,
// warning level, parametric factors and the whole tolerance table.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// Setters of the target pieces: SetParam0_1To2500 (TargetNo of every class);
// header: SetParam2_1To12 .. SetParam6_0To59 (date; Year directly),
// SetParamArray8_0To50 (GroupNo), SetParam9_0To0 (MeasCondType),
// SetParam10_0To2, SetParam11_0To1, SetParam14_0To63, SetParam15_0To3
// (DataInfo directly; DataName and Uuid through SetText); spectrum:
// SetParamArray1_0To300, SetParam2_0To240; colour data: SetParam1_0To1,
// SetParam2_1To13, SetParam3_0To1, SetParam4_0To14, SetParamArray5_M100To100,
// SetParamArray6_M100To100, SetParam7_0To240 (read) / SetParam7_0To200
// (write); warning level: SetParam1_0To100; factors:
// SetParamArray1_0p01To9p99 .. SetParamArray3_0p01To9p99.

class Halvo_1_STVG_1 : public InstrumentCommand {
public:
    Halvo_1_STVG_1() : InstrumentCommand("STVG", 1) {}
    P<uint16_t> SavedCount = Recv<uint16_t>("SavedCount", Sim(0, 2500));
    P<uint16_t> SavedCountLimit = Recv<uint16_t>("SavedCountLimit", Sim(0, 2500));
};

// Bit map of the target numbers in use: target n is bit 7 - (n-1) % 8 of
// byte (n-1) / 8.
class Halvo_1_STVG_9 : public InstrumentCommand {
public:
    Halvo_1_STVG_9() : InstrumentCommand("STVG", 9) {}
    A<uint8_t> IsTarget = RecvArray<uint8_t>("IsTarget", 313);
};

// The header fields after TargetNo.
#define HALVO1_TARGET_HEADER_FIELDS(DIR)                                             \
    VELTO_DATE_FIELDS(DIR)                                                           \
    S DataName = DIR##Bytes("DataName", 30);                                         \
    A<uint8_t> GroupNo = DIR##Array<uint8_t>("GroupNo", 5, Sim(0, 50));              \
    P<uint8_t> MeasCondType = DIR<uint8_t>("MeasCondType", Sim(0, 0));               \
    P<uint8_t> MeasCondMode = DIR<uint8_t>("MeasCondMode", Sim(0, 2));               \
    P<uint8_t> MeasCondArea = DIR<uint8_t>("MeasCondArea", Sim(0, 1));               \
    S Uuid = DIR##Bytes("Uuid", 16);                                                 \
    P<uint8_t> DataInfo = DIR<uint8_t>("DataInfo");                                  \
    P<uint8_t> DiagnosisInfo = DIR<uint8_t>("DiagnosisInfo", Sim(0, 63));            \
    P<uint8_t> InputAttr = DIR<uint8_t>("InputAttr", Sim(0, 3));

class Halvo_1_STVG_2 : public InstrumentCommand {
public:
    Halvo_1_STVG_2() : InstrumentCommand("STVG", 2) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_HEADER_FIELDS(Recv)
};

class Halvo_1_STVS_2 : public InstrumentCommand {
public:
    Halvo_1_STVS_2() : InstrumentCommand("STVS", 2) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_HEADER_FIELDS(Send)
};

class Halvo_1_STVG_3 : public InstrumentCommand {
public:
    Halvo_1_STVG_3() : InstrumentCommand("STVG", 3) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    A<float> Ref = RecvArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_1_STVS_3 : public InstrumentCommand {
public:
    Halvo_1_STVS_3() : InstrumentCommand("STVS", 3) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    A<float> Ref = SendArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Send<float>("Gloss", Sim(0, 240));
};

// The two display conditions and their colour values; ILL1_LO is the lowest
// first illuminant code, LIMIT the bound of every colour value.
#define HALVO1_TARGET_COLOR_FIELDS(DIR, ILL1_LO, LIMIT)                              \
    P<uint16_t> DispCondObs1 = DIR<uint16_t>("DispCondObs1", Sim(0, 1));             \
    P<uint16_t> DispCondIll1 = DIR<uint16_t>("DispCondIll1", Sim(ILL1_LO, 13));      \
    P<uint16_t> DispCondObs2 = DIR<uint16_t>("DispCondObs2", Sim(0, 1));             \
    P<uint16_t> DispCondIll2 = DIR<uint16_t>("DispCondIll2", Sim(0, 14));            \
    A<float> InputData1 = DIR##Array<float>("InputData1", 3, Sim(-LIMIT, LIMIT));    \
    A<float> InputData2 = DIR##Array<float>("InputData2", 3, Sim(-LIMIT, LIMIT));

class Halvo_1_STVG_4 : public InstrumentCommand {
public:
    Halvo_1_STVG_4() : InstrumentCommand("STVG", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_COLOR_FIELDS(Recv, 1, 100)
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_1_STVS_4 : public InstrumentCommand {
public:
    Halvo_1_STVS_4() : InstrumentCommand("STVS", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_COLOR_FIELDS(Send, 1, 100)
    P<float> Gloss = Send<float>("Gloss", Sim(0, 200));
};

class Halvo_1_STVG_8 : public InstrumentCommand {
public:
    Halvo_1_STVG_8() : InstrumentCommand("STVG", 8) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    P<uint16_t> WarningLevel = Recv<uint16_t>("WarningLevel", Sim(0, 100));
};

class Halvo_1_STVS_8 : public InstrumentCommand {
public:
    Halvo_1_STVS_8() : InstrumentCommand("STVS", 8) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    P<uint16_t> WarningLevel = Send<uint16_t>("WarningLevel", Sim(0, 100));
};

#define HALVO1_TARGET_PARAMETRIC_FIELDS(DIR)                                               \
    A<float> ParametricCMC = DIR##Array<float>("ParametricCMC", 2, Sim(0.01, 9.99));       \
    A<float> ParametricDE94 = DIR##Array<float>("ParametricDE94", 3, Sim(0.01, 9.99));     \
    A<float> ParametricDE00 = DIR##Array<float>("ParametricDE00", 3, Sim(0.01, 9.99));

class Halvo_1_STVG_101 : public InstrumentCommand {
public:
    Halvo_1_STVG_101() : InstrumentCommand("STVG", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_PARAMETRIC_FIELDS(Recv)
};

class Halvo_1_STVS_101 : public InstrumentCommand {
public:
    Halvo_1_STVS_101() : InstrumentCommand("STVS", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO1_TARGET_PARAMETRIC_FIELDS(Send)
};

// ---- the whole tolerance table of one target: TargetNo, then the 26 items
// of condition set 0 and the 26 of set 1 (names ending in "_2"), four fields
// each.  Setters: SetParam<k>_0To1 for an enable and SetParam<k>_M2000To2000
// or SetParam<k>_0To2000 for a value, k the field's index.

// Index (from 0) of the first field of item `order` (from 0) of `set`.
constexpr std::size_t Halvo1TargetToleranceIndex(int set, std::size_t order) {
    return ToleranceGroupIndex(1, kHalvoToleranceItemCount, set, order);
}

class Halvo_1_STVG_102 : public InstrumentCommand {
public:
    Halvo_1_STVG_102() : InstrumentCommand("STVG", 102) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    VELTO_HALVO_TOLERANCE_SET(Recv, )
    VELTO_HALVO_TOLERANCE_SET(Recv, _2)
    ToleranceFields Item(int set, std::size_t order) const {
        return ToleranceGroupAt(*this, Halvo1TargetToleranceIndex(set, order));
    }
};

class Halvo_1_STVS_102 : public InstrumentCommand {
public:
    Halvo_1_STVS_102() : InstrumentCommand("STVS", 102) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    VELTO_HALVO_TOLERANCE_SET(Send, )
    VELTO_HALVO_TOLERANCE_SET(Send, _2)
    ToleranceFields Item(int set, std::size_t order) const {
        return ToleranceGroupAt(*this, Halvo1TargetToleranceIndex(set, order));
    }
};
