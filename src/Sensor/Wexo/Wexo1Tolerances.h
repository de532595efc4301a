// Wexo protocol 1: the default parametric factors of one measurement angle
// ("LMTG" / "LMTS" 1 CMC, 2 DE94, 3 DE00) and the default tolerance of one
// item, angle and condition set ("LMTG" / "LMTS" 10 to 14, 23 to 26, 28 to
// 30 and 38, one variant per item of the Wexo tolerance layout).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// ---- parametric factors of angle DataType.  Factor list through
// SetParamArray1_0p01To30, read back with GetParamArray1_F64.

// DataType, then the COUNT factors of one formula (2 for CMC, 3 for DE94
// and DE00).
#define WEXO_PARAMETRIC_FIELDS(DIR, COUNT)            \
    P<int32_t> DataType = Send<int32_t>("DataType"); \
    A<double> Parametric = DIR##Array<double>("Parametric", COUNT, Sim(0.01, 30));

class Wexo_1_LMTG_1 : public InstrumentCommand {
public:
    Wexo_1_LMTG_1() : InstrumentCommand("LMTG", 1) {}
    WEXO_PARAMETRIC_FIELDS(Recv, 2)
};

class Wexo_1_LMTG_2 : public InstrumentCommand {
public:
    Wexo_1_LMTG_2() : InstrumentCommand("LMTG", 2) {}
    WEXO_PARAMETRIC_FIELDS(Recv, 3)
};

class Wexo_1_LMTG_3 : public InstrumentCommand {
public:
    Wexo_1_LMTG_3() : InstrumentCommand("LMTG", 3) {}
    WEXO_PARAMETRIC_FIELDS(Recv, 3)
};

class Wexo_1_LMTS_1 : public InstrumentCommand {
public:
    Wexo_1_LMTS_1() : InstrumentCommand("LMTS", 1) {}
    WEXO_PARAMETRIC_FIELDS(Send, 2)
};

class Wexo_1_LMTS_2 : public InstrumentCommand {
public:
    Wexo_1_LMTS_2() : InstrumentCommand("LMTS", 2) {}
    WEXO_PARAMETRIC_FIELDS(Send, 3)
};

class Wexo_1_LMTS_3 : public InstrumentCommand {
public:
    Wexo_1_LMTS_3() : InstrumentCommand("LMTS", 3) {}
    WEXO_PARAMETRIC_FIELDS(Send, 3)
};

// ---- default tolerance items.  One pair of classes per item of the Wexo
// layout:
//   Wexo_1_LMTG_10 .. Wexo_1_LMTG_14, Wexo_1_LMTG_23 .. Wexo_1_LMTG_26,
//   Wexo_1_LMTG_28 .. Wexo_1_LMTG_30, Wexo_1_LMTG_38, and the same LMTS.
// Fields: DataType (angle 0..5), ObsIllNo (condition set 0 or 1), then
// UpperEnable, UpperValue, LowerEnable, LowerValue (enables int32, values
// of the item's type); "LMTG" sends the first two and receives the rest,
// "LMTS" sends all six.  Stores through SetCheckedScalar with the declared
// range; Item() reaches the four limits.

// Index (from 0) of UpperEnable in the one-item commands.
constexpr std::size_t kWexo1ToleranceItemFieldsAt = 2;

#define WEXO1_TOLERANCE_ITEM_CLASS(CODE, DIR, VARIANT, VALUE, LO, HI)                                  \
    class Wexo_1_##CODE##_##VARIANT : public InstrumentCommand {                                       \
    public:                                                                                            \
        Wexo_1_##CODE##_##VARIANT() : InstrumentCommand(#CODE, VARIANT) {}                              \
        P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));                                     \
        P<int32_t> ObsIllNo = Send<int32_t>("ObsIllNo", Sim(0, 1));                                     \
        VELTO_TOLERANCE_TYPED_GROUP(DIR, , I32, VALUE, LO, HI)                                          \
        ToleranceFieldsOf<int32_t, VELTO_TOLERANCE_TYPE_##VALUE> Item() const {                         \
            return ToleranceGroupAt<int32_t, VELTO_TOLERANCE_TYPE_##VALUE>(*this, kWexo1ToleranceItemFieldsAt); \
        }                                                                                              \
    };

#define WEXO1_TOLERANCE_ITEM_CLASSES(DIR_UNUSED, SUFFIX_UNUSED, ITEM, VARIANT, ID, VALUE, LO, HI) \
    WEXO1_TOLERANCE_ITEM_CLASS(LMTG, Recv, VARIANT, VALUE, LO, HI)                                \
    WEXO1_TOLERANCE_ITEM_CLASS(LMTS, Send, VARIANT, VALUE, LO, HI)

VELTO_WEXO_TOLERANCE_ITEMS(WEXO1_TOLERANCE_ITEM_CLASSES, , )
