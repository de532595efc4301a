// Wexo protocol 2: the default parametric factors and the default tolerance
// table.  "LMTS" 1 to 3 are the protocol-1 one-formula classes again, filled
// only to test a caller's factors and never sent; "LMTG" / "LMTS" 101 carry
// the three formulas of one angle in one exchange; "LMTG" / "LMTS" 102 the
// default tolerance table of one light type and angle: the 20 items of the
// protocol-2 layout for condition set 0, then the same items for set 1
// (names ending in "_2"), four fields each.
//
// Setters: SetParamArray1_0p01To30 (the factors of LMTS 1 to 3);
// SetParamArray1/2/3_0p01To30 (CMC, DE94, DE00 of LMTS 101); the address
// and table fields through SetCheckedScalar with the declared range (an
// enable 0..1, a value by its item).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "Sensor/Wexo/Wexo1Targets.h"
#include "Sensor/Wexo/Wexo1Tolerances.h"

// ---- one formula, never sent

class Wexo_2_LMTS_1 : public InstrumentCommand {
public:
    Wexo_2_LMTS_1() : InstrumentCommand("LMTS", 1) {}
    WEXO_PARAMETRIC_FIELDS(Send, 2)
};

class Wexo_2_LMTS_2 : public InstrumentCommand {
public:
    Wexo_2_LMTS_2() : InstrumentCommand("LMTS", 2) {}
    WEXO_PARAMETRIC_FIELDS(Send, 3)
};

class Wexo_2_LMTS_3 : public InstrumentCommand {
public:
    Wexo_2_LMTS_3() : InstrumentCommand("LMTS", 3) {}
    WEXO_PARAMETRIC_FIELDS(Send, 3)
};

// ---- the three formulas of angle DataType

class Wexo_2_LMTG_101 : public InstrumentCommand {
public:
    Wexo_2_LMTG_101() : InstrumentCommand("LMTG", 101) {}
    WEXO_ANGLE_PARAMETRIC_FIELDS(Recv)
};

class Wexo_2_LMTS_101 : public InstrumentCommand {
public:
    Wexo_2_LMTS_101() : InstrumentCommand("LMTS", 101) {}
    WEXO_ANGLE_PARAMETRIC_FIELDS(Send)
};

// ---- tolerance tables of the protocol-2 layout

// The 160 item fields of both condition sets.
#define WEXO2_TOLERANCE_TABLE_FIELDS(DIR) \
    VELTO_WEXO2_TOLERANCE_SET(DIR, )      \
    VELTO_WEXO2_TOLERANCE_SET(DIR, _2)

// The table's address: light type (0..2) and angle (0..5); data type t of
// the interface is LightTypeFull t / 6, DataType t % 6.
#define WEXO2_TOLERANCE_ADDRESS_FIELDS                                        \
    P<int32_t> LightTypeFull = Send<int32_t>("LightTypeFull", Sim(0, 2));     \
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));

// Index (from 0) of the first field of item `order` (from 0) of condition
// set `set` (0 or 1) in a default table (after LightTypeFull and DataType)
// and in a target table (after TargetNo, LightTypeFull and DataType).  The
// limits are ToleranceGroupAt<int32_t, V>(cmd, index), V the item's value
// type (kWexo2ToleranceItems[order].valueKind).
constexpr std::size_t Wexo2DefaultToleranceIndex(int set, std::size_t order) {
    return ToleranceGroupIndex(2, kWexo2ToleranceItemCount, set, order);
}
constexpr std::size_t Wexo2TargetToleranceIndex(int set, std::size_t order) {
    return ToleranceGroupIndex(3, kWexo2ToleranceItemCount, set, order);
}

class Wexo_2_LMTG_102 : public InstrumentCommand {
public:
    Wexo_2_LMTG_102() : InstrumentCommand("LMTG", 102) {}
    WEXO2_TOLERANCE_ADDRESS_FIELDS
    WEXO2_TOLERANCE_TABLE_FIELDS(Recv)
};

class Wexo_2_LMTS_102 : public InstrumentCommand {
public:
    Wexo_2_LMTS_102() : InstrumentCommand("LMTS", 102) {}
    WEXO2_TOLERANCE_ADDRESS_FIELDS
    WEXO2_TOLERANCE_TABLE_FIELDS(Send)
};
