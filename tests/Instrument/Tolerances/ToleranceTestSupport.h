// Helpers shared by the tolerance tests of the device classes: comparing two
// items, filling a condition set's map with one item for every id, counting
// what the two condition-set maps hold, and setting the colour-difference
// limits a target's save sends apart for targets 9 and 949.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "Instrument/Operations/DataCache.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "VeltoSDK.h"

namespace velto::test {

// Whether two items are the same, field for field.
inline bool Same(const VeltoTolerance& a, const VeltoTolerance& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A map holding `t` under every id of `ids`, valid and dirty as given.
inline ToleranceRecordMap FullMap(std::span<const std::int32_t> ids, const VeltoTolerance& t, std::uint8_t valid = 0,
                                  std::uint8_t dirty = 0) {
    ToleranceRecordMap map;
    for (std::int32_t id : ids) map[id] = ToleranceRecord{valid, dirty, t};
    return map;
}

// How many items the two condition-set maps hold, over every data type.
inline std::size_t Entries(const NerroToleranceMap (&maps)[2]) {
    std::size_t n = 0;
    for (const auto& m : maps)
        for (const auto& [type, items] : m) n += items.size();
    return n;
}

// Sets the upper ΔE (-22) and ΔE94 (-24) limits of condition set 0 of both
// data types in `tolerance` (a cache's [set][type] maps).
template <class Cache>
void SetUpperE(Cache& tolerance, int e, int e94) {
    for (int d = 0; d < 2; ++d) {
        tolerance[0][d][-22].tolerance = {1, e, 0, 0};
        tolerance[0][d][-24].tolerance = {1, e94, 0, 0};
    }
}

}  // namespace velto::test
