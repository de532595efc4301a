/*
 * Builds the two-way code tables, either from runs of consecutive interface values that share one
 * offset or from plain pairs. The first call of an accessor builds its table, and later calls
 * return the same object.
 */
#include "Instrument/Brask/BraskValueMaps.h"

#include <initializer_list>
#include <vector>

#include "Base/KeptForever.h"

namespace {

// Consecutive interface values first..last, each sent as value + offset.
struct CodeRun {
    std::int32_t first, last, offset;
};

template <class Map> Map FromRuns(std::initializer_list<CodeRun> runs) {
    std::vector<typename Map::Row> rows;
    for (const CodeRun& run : runs)
        for (std::int32_t v = run.first; v <= run.last; ++v)
            rows.push_back({v, static_cast<decltype(Map::Row::code)>(v + run.offset)});
    return Map(std::move(rows));
}

}  // namespace

namespace brask_tables {

const Map16& FirstIlluminantCodes() {
    static const Map16& m = KeptForever(FromRuns<Map16>({{1, 13, -1}, {14, 14, 8}, {15, 23, -2}, {24, 25, -1}}));
    return m;
}
const Map16& SecondIlluminantCodes() {
    static const Map16& m = KeptForever(FromRuns<Map16>({{0, 13, 0}, {14, 14, 9}, {15, 23, -1}, {24, 25, 0}}));
    return m;
}
const Map16& EquationCodes() {
    static const Map16& m = KeptForever(FromRuns<Map16>({{0, 4, 0}, {7, 9, -2}}));
    return m;
}
const CustomMap& CustomIndexCodes() {
    // The offsets close the gaps in the interface values: 30 - 7 = 23 and 33..35 - 9 = 24..26 fill
    // the codes between 22 and 24 + 3 = 27.
    static const CustomMap& m = KeptForever(FromRuns<CustomMap>(
        {{-47, -35, 3}, {-32, -21, 1}, {-19, 22, 0}, {24, 29, 3}, {30, 30, -7}, {33, 35, -9}}));
    return m;
}
const Map16& CalDataKindAreas() {
    // Two kinds share one area, so an area cannot be turned back into its kind.
    static const auto& m = KeptForever(Map16{{0, 0}, {1, 0}, {2, 1}, {3, 1}});
    return m;
}
const Map16& CalDataKindDataTypes() {
    static const auto& m = KeptForever(Map16{{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    return m;
}

}  // namespace brask_tables
