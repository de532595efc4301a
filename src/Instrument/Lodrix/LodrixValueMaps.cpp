#include "Instrument/Lodrix/LodrixValueMaps.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "Base/KeptForever.h"

namespace {

using IndexItemMap = ValueMap<std::int32_t, std::int16_t>;

// A run of interface ids first..last (counting up or down) whose codes are
// the id plus offset.
struct Run {
    std::int32_t first, last, offset;
};

IndexItemMap FromRuns(std::initializer_list<Run> runs) {
    std::vector<IndexItemMap::Row> rows;
    for (const Run& r : runs) {
        const std::int32_t step = r.first <= r.last ? 1 : -1;
        for (std::int32_t id = r.first;; id += step) {
            rows.push_back({id, static_cast<std::int16_t>(id + r.offset)});
            if (id == r.last) break;
        }
    }
    return IndexItemMap(std::move(rows));
}

}  // namespace

const ValueMap<std::int32_t, std::uint16_t>& LodrixMeasModeTable() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{
        {1, 0},
        {3, 1},
    });
    return table;
}

const ValueMap<std::int32_t, std::int16_t>& Lodrix1IndexItemTable() {
    static const IndexItemMap& table = KeptForever(FromRuns({
        {0, 22, 0},      // the same number
        {24, 29, 0},     // the same number
        {30, 30, -7},    // 30 -> 23
        {-1, -19, 0},    // the same number
        {-21, -32, 1},   // -21..-32 -> -20..-31
    }));
    return table;
}

const ValueMap<std::int32_t, std::int16_t>& Lodrix2IndexItemTable() {
    static const IndexItemMap& table = KeptForever(FromRuns({
        {0, 22, 0},      // the same number
        {24, 29, 0},     // the same number
        {30, 30, -7},    // 30 -> 23
        {31, 32, -1},    // 31, 32 -> 30, 31
        {-1, -19, 0},    // the same number
        {-21, -34, 1},   // -21..-34 -> -20..-33
    }));
    return table;
}

const ValueMap<std::int32_t, std::int16_t>& Lodrix3IndexItemTable() {
    static const IndexItemMap& table = KeptForever(FromRuns({
        {0, 22, 0},      // the same number
        {30, 30, -7},    // 30 -> 23
        {24, 29, 0},     // the same number
        {31, 32, -1},    // 31, 32 -> 30, 31
        {-1, -19, 0},    // the same number
        {-21, -42, 1},   // -21..-42 -> -20..-41
    }));
    return table;
}
