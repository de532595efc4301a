// Nerro protocol 1: the default parametric factors ("LMTG"/"LMTS" 101) and
// the default tolerance table ("LMTG"/"LMTS" 102) of one of the two default
// sets that DataType (0 or 1) selects.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "Sensor/Nerro/Nerro1Targets.h"

// ---- parametric factors.  DataType is written directly; the factor lists
// of LMTS_101 through SetParamArray1_0p01To9p99 (ParametricCMC),
// SetParamArray2_0p01To9p99 (ParametricDE94) and SetParamArray3_0p01To9p99
// (ParametricDE00).

class Nerro_1_LMTG_101 : public InstrumentCommand {
public:
    Nerro_1_LMTG_101() : InstrumentCommand("LMTG", 101) {}
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    NERRO1_PARAMETRIC_FIELDS(Recv)
};

class Nerro_1_LMTS_101 : public InstrumentCommand {
public:
    Nerro_1_LMTS_101() : InstrumentCommand("LMTS", 101) {}
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    NERRO1_PARAMETRIC_FIELDS(Send)
};

// ---- the default tolerance table: DataType, then the 33 items of condition
// set 0 and the 31 of set 1 (names ending in "_2"), four fields each, as the
// Nerro tolerance layout lists them.  Enables 0..1 and values in the item's
// bound through SetCheckedScalar with the declared range.

// Index (from 0) of the first field of item `order` (from 0) of `set`.
constexpr std::size_t Nerro1DefaultToleranceIndex(int set, std::size_t order) {
    return NerroToleranceGroupIndex(1, set, order);
}

class Nerro_1_LMTG_102 : public InstrumentCommand {
public:
    Nerro_1_LMTG_102() : InstrumentCommand("LMTG", 102) {}
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    VELTO_NERRO_TOLERANCE_SETS(Recv)
    ToleranceFields Item(int set, std::size_t order) const {
        return ToleranceGroupAt(*this, Nerro1DefaultToleranceIndex(set, order));
    }
};

class Nerro_1_LMTS_102 : public InstrumentCommand {
public:
    Nerro_1_LMTS_102() : InstrumentCommand("LMTS", 102) {}
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    VELTO_NERRO_TOLERANCE_SETS(Send)
    ToleranceFields Item(int set, std::size_t order) const {
        return ToleranceGroupAt(*this, Nerro1DefaultToleranceIndex(set, order));
    }
};
