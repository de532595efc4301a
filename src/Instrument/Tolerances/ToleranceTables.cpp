// Whole tolerance tables and single tolerance items over a layout.
#include "Instrument/Tolerances/ToleranceTables.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"

namespace {

ToleranceRecord FilledRecord(const VeltoTolerance& t) {
    ToleranceRecord r;
    r.Valid = 1;
    r.Dirty = 1;
    r.tolerance = t;
    return r;
}

}  // namespace

void ToleranceTableToMaps(const InstrumentCommand& reply, const ToleranceTable& table, ToleranceRecordMap& set0,
                          ToleranceRecordMap& set1) {
    ToleranceRecordMap* maps[2] = {&set0, &set1};
    for (int set = 0; set < 2; ++set) {
        const auto items = table.Items(set);
        for (std::size_t order = 0; order < items.size(); ++order)
            (*maps[set])[items[order].id] = FilledRecord(ToleranceOf(ToleranceGroupAt(reply, table.IndexOf(set, order))));
    }
}

void ToleranceMapsToTable(InstrumentCommand& command, const ToleranceTable& table, ToleranceRecordMap set0,
                          ToleranceRecordMap set1) {
    const ToleranceRecordMap* maps[2] = {&set0, &set1};
    for (int set = 0; set < 2; ++set) {
        const auto items = table.Items(set);
        for (std::size_t order = 0; order < items.size(); ++order) {
            const auto it = maps[set]->find(items[order].id);
            const VeltoTolerance t = it == maps[set]->end() ? VeltoTolerance{} : it->second.tolerance;
            SetToleranceGroup(command, table.IndexOf(set, order), t, items[order]);
        }
    }
}

bool ToleranceItemToTable(InstrumentCommand& command, const ToleranceTable& table, std::int32_t set, std::int32_t id,
                          const VeltoTolerance& t) {
    if (set != 0 && set != 1) return false;
    const auto items = table.Items(set);
    for (std::size_t order = 0; order < items.size(); ++order) {
        if (items[order].id != id) continue;
        SetToleranceGroup(command, table.IndexOf(set, order), t, items[order]);
        if (items[order].upperOnly && (t.lower_enable != 0 || t.lower_value != 0))
            throw VeltoSensorCommandArgumentException();
        return true;
    }
    return false;
}

// ---- the tables of several families, one row each in the header
VELTO_DEFINE_TOLERANCE_BINDINGS(VELTO_SHARED_TOLERANCE_TABLES)

bool ToleranceMapHoldsAll(const ToleranceRecordMap& map, std::span<const std::int32_t> ids) {
    return std::all_of(ids.begin(), ids.end(), [&map](std::int32_t id) { return map.count(id) != 0; });
}

// ---- the Set operation
void StoreToleranceItem(NerroToleranceMap (&maps)[2], const std::array<std::span<const std::int32_t>, 2>& supported,
                        std::int32_t type, std::int32_t set, std::int32_t id, const VeltoTolerance* t,
                        std::span<const ToleranceItemCheck> checks) {
    constexpr std::int32_t kIdOfGU = -20;  // stored under both data types at once
    ThrowInvalidArgumentIf(t == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 1);
    ThrowInvalidArgumentIf(set != 0 && set != 1);
    const auto view = supported[static_cast<std::size_t>(set)];
    ThrowUnsupportedValueIf(std::find(view.begin(), view.end(), id) == view.end());
    CheckLimitOrder(*t);
    const bool carried = std::any_of(checks.begin(), checks.end(), [&](ToleranceItemCheck check) { return check(set, id, *t); });
    ThrowUnsupportedValueIf(!carried);
    const ToleranceRecord record{1, 1, *t};
    maps[set][type][id] = record;
    if (id == kIdOfGU)
        for (std::int32_t d = 0; d < 2; ++d) maps[set][d][id] = record;
}

// ---- plain tolerance maps
VeltoTolerance ToleranceOfGroup(const InstrumentCommand& command, std::size_t firstIndex) {
    auto at = [&command, firstIndex](std::size_t i) {
        return static_cast<std::int32_t>(ScalarFieldValue(command.ParamAt(firstIndex + i)));
    };
    return VeltoTolerance{at(0), at(1), at(2), at(3)};
}

void ToleranceTableToMaps(const InstrumentCommand& reply, const ToleranceTable& table, ToleranceMap& set0,
                          ToleranceMap& set1) {
    ToleranceMap* maps[2] = {&set0, &set1};
    for (int set = 0; set < 2; ++set) {
        const auto items = table.Items(set);
        for (std::size_t order = 0; order < items.size(); ++order)
            (*maps[set])[items[order].id] = ToleranceOfGroup(reply, table.IndexOf(set, order));
    }
}

void ToleranceMapsToTable(InstrumentCommand& command, const ToleranceTable& table, const ToleranceMap& set0,
                          const ToleranceMap& set1) {
    const ToleranceMap* maps[2] = {&set0, &set1};
    for (int set = 0; set < 2; ++set) {
        const auto items = table.Items(set);
        for (std::size_t order = 0; order < items.size(); ++order) {
            const auto it = maps[set]->find(items[order].id);
            SetToleranceGroup(command, table.IndexOf(set, order), it == maps[set]->end() ? VeltoTolerance{} : it->second,
                              items[order]);
        }
    }
}

// ------------------------------------------------- selected tolerance items
std::vector<double> SelectedItemIndices(const SelectedItemTable& table, const VeltoSelectedToleranceList& list) {
    std::vector<double> indices;
    indices.reserve(std::size(list.id));
    for (const std::int32_t id : list.id) indices.push_back(table.ToInstrument(id));
    return indices;
}

VeltoSelectedToleranceList SelectedItemIds(const SelectedItemTable& table, const std::vector<std::int16_t>& indices) {
    VeltoSelectedToleranceList list{};
    for (std::size_t i = 0; i < std::size(list.id); ++i) {
        const std::int16_t index = i < indices.size() ? indices[i] : 0;
        if (!table.FindValue(index, &list.id[i])) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    }
    return list;
}
