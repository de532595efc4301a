// The selected tolerance items of a target or of the defaults: fourteen
// signed 16-bit item indices, -1 for an empty slot, 0..100 otherwise. Every
// family that stores a selection ("LMT"/"STV" 106) sends and reads this list.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

inline constexpr std::size_t kSelectedToleranceCount = 14;

#define VELTO_SELECTION_INDEX_FIELDS(DIR)                                                         \
    A<std::int16_t> IndexNo = DIR##Array<std::int16_t>("IndexNo", kSelectedToleranceCount, Sim(-1, 100));
// The _RANGE form bounds each index by LO..HI (instruments that mark an
// empty slot with 0 start at 0).
#define VELTO_SELECTION_INDEX_FIELDS_RANGE(DIR, LO, HI)                                          \
    A<std::int16_t> IndexNo = DIR##Array<std::int16_t>("IndexNo", kSelectedToleranceCount, Sim(LO, HI));
