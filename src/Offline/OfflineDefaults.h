// Default-map rows shared by every family's builder: one key a line, each
// block written in the order it lists; the default parametric factors (each
// 1) and the default of a tolerance item's four fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Offline/OfflineMap.h"

struct DefaultEntry {
    std::string_view key;
    std::string_view value;
};

// Assigns each entry's value to its key, in order.
void WriteOfflineDefaults(OfflineMap& map, std::span<const DefaultEntry> entries);

// Default parametric factors: a key and its number of factors, each 1
// ("1@1").
struct ParametricDefault {
    std::string_view key;
    std::size_t count;
};
void WriteParametricDefaults(OfflineMap& map, std::span<const ParametricDefault> entries);
// The same text for one key followed by a record number ("LMT_1_Parametric5").
void WriteParametricDefault(OfflineMap& map, const ParametricDefault& entry, long long record);

// Default tolerance of every item: upper off with value 1, lower off with
// value 0, in this order.
struct ToleranceDefault {
    std::string_view field;
    std::int32_t value;
};
inline constexpr std::array<ToleranceDefault, 4> kOfflineToleranceDefaults = {{
    {"UpperEnable", 0},
    {"UpperValue", 1},
    {"LowerEnable", 0},
    {"LowerValue", 0},
}};
