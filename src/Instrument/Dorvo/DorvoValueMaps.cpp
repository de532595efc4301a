// The Dorvo code tables (DorvoValueMaps.h).
#include "Instrument/Dorvo/DorvoValueMaps.h"

#include <array>
#include <vector>

#include "Base/KeptForever.h"

namespace dorvo_tables {

namespace {
// The rows value, value + offset for value = first .. last.
template <class Map> Map Shifted(std::int32_t first, std::int32_t last, std::int32_t offset) {
    std::vector<typename Map::Row> rows;
    for (std::int32_t v = first; v <= last; ++v) rows.push_back({v, static_cast<decltype(rows[0].code)>(v + offset)});
    return Map(std::move(rows));
}

#define DORVO_CUSTOM_VALUE(VALUE, CODE) VALUE,
constexpr std::int32_t kCustomValues[] = {DORVO_CUSTOM_INDEX_ROWS(DORVO_CUSTOM_VALUE)};
#undef DORVO_CUSTOM_VALUE
static_assert(std::size(kCustomValues) == 39);
}  // namespace

const std::span<const std::int32_t> kCustomIndexValues = kCustomValues;

const ValueMap<std::int32_t, std::uint16_t>& CalibrationStatusCodes() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{{0, 0}, {1, 1}, {4, 2}, {3, 3}});
    return table;
}
const nerro_tables::Map16& FirstIlluminantCodes() {
    static const auto& table = KeptForever(Shifted<nerro_tables::Map16>(1, 13, -1));
    return table;
}
const nerro_tables::Map16& SecondIlluminantCodes() {
    static const auto& table = KeptForever(Shifted<nerro_tables::Map16>(0, 13, 0));
    return table;
}
const halvo_codes::CodeTable& ColorSpaceCodes() {
    static const auto& table = KeptForever(halvo_codes::CodeTable{{0, 0}, {1, 1}, {3, 2}, {4, 3}, {5, 4}});
    return table;
}
const halvo_codes::CodeTable& EquationCodes() {
    static const auto& table = KeptForever(Shifted<halvo_codes::CodeTable>(0, 3, 0));
    return table;
}
const lodrix_custom::IndexItemTable& CustomIndexCodes() {
#define DORVO_CUSTOM_ROW(VALUE, CODE) {VALUE, CODE},
    static const auto& table = KeptForever(lodrix_custom::IndexItemTable{DORVO_CUSTOM_INDEX_ROWS(DORVO_CUSTOM_ROW)});
#undef DORVO_CUSTOM_ROW
    return table;
}
protocol5::DisplayConditionCodes DisplayCodes() {
    return {nerro_tables::ObserverCodes(), nerro_tables::ObserverCodes(), FirstIlluminantCodes(),
            SecondIlluminantCodes()};
}

}  // namespace dorvo_tables
