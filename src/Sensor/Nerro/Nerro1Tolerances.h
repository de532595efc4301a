// Nerro protocol 1: parametric factors and tolerance tables.  The default
// factors ("LMTG"/"LMTS" 101) and the default tolerance table ("LMTG"/"LMTS"
// 102) of one of the two default sets that DataType (0 or 1) selects, and
// the tolerance table of one target and data type ("STVG"/"STVS" 102).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

// ---- parametric factors.  DataType is written directly; the factor lists
// of LMTS_101 through SetParamArray1_0p01To9p99 (ParametricCMC),
// SetParamArray2_0p01To9p99 (ParametricDE94) and SetParamArray3_0p01To9p99
// (ParametricDE00).

class Nerro_1_LMTG_101 : public InstrumentCommand {
public:
    Nerro_1_LMTG_101() : InstrumentCommand("LMTG", 101) {}
    VELTO_DEFAULT_PARAMETRIC_FIELDS(Recv)
};

class Nerro_1_LMTS_101 : public InstrumentCommand {
public:
    Nerro_1_LMTS_101() : InstrumentCommand("LMTS", 101) {}
    VELTO_DEFAULT_PARAMETRIC_FIELDS(Send)
};

// ---- tolerance tables: the header fields (DataType; TargetNo 1..1000 and
// DataType), then the 33 items of condition set 0 and the 31 of set 1
// (names ending in "_2"), four fields each, as the Nerro tolerance layout
// lists them.  The field ranges are the item bounds (enables 0..1); the
// writers that fill a table apply them, the classes store any value and a
// reply is taken as received.

// Index (from 0) of the first field of item `order` (from 0) of `set` in
// the default table and in a target's table.
constexpr std::size_t Nerro1DefaultToleranceIndex(int set, std::size_t order) {
    return NerroToleranceGroupIndex(1, set, order);
}
constexpr std::size_t Nerro1TargetToleranceIndex(int set, std::size_t order) {
    return NerroToleranceGroupIndex(2, set, order);
}

// The two tables as layouts: the item lists of both condition sets, the
// header fields in front of them and the offline key prefix.
inline constexpr ToleranceTable kNerro1DefaultTable{kNerroToleranceItems, 1, "LMT_102_", kNerroToleranceItems_2};
inline constexpr ToleranceTable kNerro1TargetTable{kNerroToleranceItems, 2, "STV_102_", kNerroToleranceItems_2};

class Nerro_1_LMTG_102 : public InstrumentCommand {
public:
    Nerro_1_LMTG_102() : InstrumentCommand("LMTG", 102) {}
    VELTO_NERRO_DEFAULT_TOLERANCE_FIELDS(Recv)
};

class Nerro_1_LMTS_102 : public InstrumentCommand {
public:
    Nerro_1_LMTS_102() : InstrumentCommand("LMTS", 102) {}
    VELTO_NERRO_DEFAULT_TOLERANCE_FIELDS(Send)
};

class Nerro_1_STVG_102 : public InstrumentCommand {
public:
    Nerro_1_STVG_102() : InstrumentCommand("STVG", 102) {}
    VELTO_NERRO_TARGET_TOLERANCE_FIELDS(Recv, 1000)
};

class Nerro_1_STVS_102 : public InstrumentCommand {
public:
    Nerro_1_STVS_102() : InstrumentCommand("STVS", 102) {}
    VELTO_NERRO_TARGET_TOLERANCE_FIELDS(Send, 1000)
};
