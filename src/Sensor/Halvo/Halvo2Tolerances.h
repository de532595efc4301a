// Halvo protocol 2: default parametric factors ("LMTG"/"LMTS" 101), the
// default tolerance table ("LMTG"/"LMTS" 102) and the tolerance table of one
// target ("STVG"/"STVS" 200).  A table holds the 27 items of the protocol-2
// layout for condition set 0, then the same items for set 1 (names ending in
// "_2"), four fields each; a target table puts TargetNo in front.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Sensor/Halvo/Halvo1Targets.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// Setters: SetParamArray0_0p01To9p99 .. SetParamArray2_0p01To9p99 (the
// default factors); SetParam0_1To2500 (TargetNo); the tolerance fields by
// index, as SetParam147_M2000To2000 or SetParam107_0To2000, or through
// SetCheckedScalar with the item's bounds (an enable 0..1).

// The 216 fields of both condition sets.
#define HALVO2_TOLERANCE_TABLE_FIELDS(DIR) \
    VELTO_HALVO2_TOLERANCE_SET(DIR, )      \
    VELTO_HALVO2_TOLERANCE_SET(DIR, _2)

// Index (from 0) of the first field of item `order` (from 0) of condition
// set `set` (0 or 1) in the default table and in a target table.
constexpr std::size_t Halvo2DefaultToleranceIndex(int set, std::size_t order) {
    return ToleranceGroupIndex(0, kHalvo2ToleranceItemCount, set, order);
}
constexpr std::size_t Halvo2TargetToleranceIndex(int set, std::size_t order) {
    return ToleranceGroupIndex(1, kHalvo2ToleranceItemCount, set, order);
}

// Item(set, order): the four fields of that item, INDEX_OF giving their place.
#define HALVO2_TOLERANCE_ITEM_ACCESSOR(INDEX_OF)                    \
    ToleranceFields Item(int set, std::size_t order) const {        \
        return ToleranceGroupAt(*this, INDEX_OF(set, order));       \
    }

class Halvo_2_LMTG_101 : public InstrumentCommand {
public:
    Halvo_2_LMTG_101() : InstrumentCommand("LMTG", 101) {}
    HALVO1_TARGET_PARAMETRIC_FIELDS(Recv)
};

class Halvo_2_LMTS_101 : public InstrumentCommand {
public:
    Halvo_2_LMTS_101() : InstrumentCommand("LMTS", 101) {}
    HALVO1_TARGET_PARAMETRIC_FIELDS(Send)
};

class Halvo_2_LMTG_102 : public InstrumentCommand {
public:
    Halvo_2_LMTG_102() : InstrumentCommand("LMTG", 102) {}
    HALVO2_TOLERANCE_TABLE_FIELDS(Recv)
    HALVO2_TOLERANCE_ITEM_ACCESSOR(Halvo2DefaultToleranceIndex)
};

class Halvo_2_LMTS_102 : public InstrumentCommand {
public:
    Halvo_2_LMTS_102() : InstrumentCommand("LMTS", 102) {}
    HALVO2_TOLERANCE_TABLE_FIELDS(Send)
    HALVO2_TOLERANCE_ITEM_ACCESSOR(Halvo2DefaultToleranceIndex)
};

class Halvo_2_STVG_200 : public InstrumentCommand {
public:
    Halvo_2_STVG_200() : InstrumentCommand("STVG", 200) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO2_TOLERANCE_TABLE_FIELDS(Recv)
    HALVO2_TOLERANCE_ITEM_ACCESSOR(Halvo2TargetToleranceIndex)
};

class Halvo_2_STVS_200 : public InstrumentCommand {
public:
    Halvo_2_STVS_200() : InstrumentCommand("STVS", 200) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
    HALVO2_TOLERANCE_TABLE_FIELDS(Send)
    HALVO2_TOLERANCE_ITEM_ACCESSOR(Halvo2TargetToleranceIndex)
};
