/*
 * Builds the code tables from three sources: runs with a constant offset, the custom-item
 * sequence, and literal rows where the pairs follow no single offset. Each accessor holds its
 * table in a function-local static, so the first call builds it, concurrent first calls wait for
 * that one, and later calls return the same object.
 */
#include "Instrument/Operations/CodeTables.h"

#include <initializer_list>
#include <vector>

#include "Base/KeptForever.h"

namespace {

// Rows value -> value + offset for value in first..last.
template <class Map>
Map Run(std::int32_t first, std::int32_t last, std::int32_t offset) {
    std::vector<typename Map::Row> rows;
    // Both ends are included: Run(1, 23, -1) gives 1 -> 0 up to 23 -> 22. The cast narrows to the
    // map's code type, so value + offset has to fit it.
    for (std::int32_t v = first; v <= last; ++v) rows.push_back({v, static_cast<decltype(Map::Row::code)>(v + offset)});
    return Map(rows);
}

// The custom-index items in table order: 0..29, then -1..-32.
template <class Map>
Map CustomItems() {
    std::vector<typename Map::Row> rows;
    for (std::int32_t v = 0; v <= 29; ++v) rows.push_back({v, static_cast<decltype(Map::Row::code)>(v)});
    // With an unsigned 16-bit code the cast wraps, -1 to 65535 and -32 to 65504; with a signed one
    // the number stays.
    for (std::int32_t v = -1; v >= -32; --v) rows.push_back({v, static_cast<decltype(Map::Row::code)>(v)});
    return Map(rows);
}

}  // namespace

namespace nerro_tables {

const Map8& ModeCodes() { static const auto& m = KeptForever(Run<Map8>(0, 3, 0)); return m; }
const Map8& AreaCodes() { static const auto& m = KeptForever(Run<Map8>(0, 1, 0)); return m; }
const Map8& GeometryCodes() { static const auto& m = KeptForever(Run<Map8>(0, 2, 0)); return m; }
const Map8& UvCodes() { static const auto& m = KeptForever(Run<Map8>(0, 1, 0)); return m; }
const Map8& InputAttrToInstrumentCodes() {
    // Codes repeat here (1 and 5 both give 2), so this table cannot serve the way back, which has
    // its own with one row per code.
    static const auto& m = KeptForever(Map8{{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 0}, {5, 2}, {6, 3}, {7, 1}});
    return m;
}
const Map8& InputAttrToSdkCodes() {
    static const auto& m = KeptForever(Map8{{0, 0}, {3, 1}, {1, 2}, {2, 3}});
    return m;
}
const Map16& ResultItemCodes() { static const auto& m = KeptForever(CustomItems<Map16>()); return m; }
const CustomMap& CustomIndexCodes() { static const auto& m = KeptForever(CustomItems<CustomMap>()); return m; }

const Map16& ObserverCodes() { static const auto& m = KeptForever(Run<Map16>(0, 1, 0)); return m; }
// Starts at 1, unlike the second illuminant: 0 has no row here, and the same interface value gives
// a code one lower than there.
const Map16& FirstIlluminantCodes() { static const auto& m = KeptForever(Run<Map16>(1, 23, -1)); return m; }
const Map16& SecondIlluminantCodes() { static const auto& m = KeptForever(Run<Map16>(0, 23, 0)); return m; }
const Map16& GeometryCodes16() { static const auto& m = KeptForever(Run<Map16>(0, 2, 0)); return m; }
const Map32& ColorSpaceCodes() { static const auto& m = KeptForever(Map32{{0, 1}, {2, 2}, {4, 3}}); return m; }
const Map16& TargetFirstIlluminantCodes() { static const auto& m = KeptForever(Run<Map16>(1, 14, -1)); return m; }
const Map16& TargetSecondIlluminantCodes() { static const auto& m = KeptForever(Run<Map16>(0, 14, 0)); return m; }
// The last two rows cross over: 7 gives 3 and 9 gives 2.
const Map32& UvSetting3Codes() { static const auto& m = KeptForever(Map32{{0, 0}, {1, 1}, {7, 3}, {9, 2}}); return m; }
const Map32& Equation3Codes() {
    static const auto& m = KeptForever(Map32{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 5}, {8, 6}});
    return m;
}

}  // namespace nerro_tables
