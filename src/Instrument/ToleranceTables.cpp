// Whole tolerance tables and single tolerance items over a layout.
#include "Instrument/ToleranceTables.h"

#include <utility>

#include "Errors/VeltoException.h"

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

// ---- the extra items of the 122 tables without GU
void LMTG122ExtraToToleranceMaps(ToleranceRecordMap& set0, ToleranceRecordMap& set1, const InstrumentCommand& reply) {
    ToleranceTableToMaps(reply, k122DefaultExtraWithoutGU, set0, set1);
}
void STVG122ExtraToToleranceMaps(ToleranceRecordMap& set0, ToleranceRecordMap& set1, const InstrumentCommand& reply) {
    ToleranceTableToMaps(reply, k122TargetExtraWithoutGU, set0, set1);
}
void ToleranceMapsToLMTS122Extra(InstrumentCommand& command, ToleranceRecordMap set0, ToleranceRecordMap set1) {
    ToleranceMapsToTable(command, k122DefaultExtraWithoutGU, std::move(set0), std::move(set1));
}
void ToleranceMapsToSTVS122Extra(InstrumentCommand& command, ToleranceRecordMap set0, ToleranceRecordMap set1) {
    ToleranceMapsToTable(command, k122TargetExtraWithoutGU, std::move(set0), std::move(set1));
}
bool ToleranceItemToLMTS122Extra(InstrumentCommand& command, std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToTable(command, k122DefaultExtraWithoutGU, set, id, t);
}
bool ToleranceItemToSTVS122Extra(InstrumentCommand& command, std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToTable(command, k122TargetExtraWithoutGU, set, id, t);
}
