// Helpers shared by the Halvo target and tolerance units of every protocol
// version: the host cache's tolerance maps and parametric sets against the
// tolerance tables (HalvoToleranceTable: items, leading fields, key prefix)
// and the factor fields of the command classes.  The item layout is always
// a parameter, so protocol 1 (kHalvoToleranceItems) and protocol 2
// (kHalvo2ToleranceItems) share every check and conversion.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/DataCache.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/ToleranceTables.h"
#include "Instrument/VeltoDevice.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "VeltoSDK.h"

namespace halvo_targets {

using ToleranceItems = std::span<const ToleranceItem>;

// Parametric formulas: 0 CMC (2 factors), 1 DE94, 2 DE00 (3 factors each).
inline constexpr std::int32_t kParametricIds = 3;

// The entry of a tolerance item id in a layout, or nullptr.
inline const ToleranceItem* FindToleranceItem(ToleranceItems layout, std::int32_t id) {
    for (const ToleranceItem& item : layout)
        if (item.id == id) return &item;
    return nullptr;
}

// ------------------------------------------------------- argument checks
// The checks of the tolerance Set and Get operations, in their order: the
// record (-9992), the data type (`typeCode`), the condition set (-9992),
// the item id (-9953 for an id the layout does not hold).
inline void CheckToleranceArguments(const void* record, std::int32_t type, std::int32_t typeCode, std::int32_t set,
                                    std::int32_t id, ToleranceItems layout) {
    ThrowInvalidArgumentIf(record == nullptr);
    if (type != 0) throw VeltoException(typeCode);
    ThrowInvalidArgumentIf(set != 0 && set != 1);
    ThrowUnsupportedValueIf(FindToleranceItem(layout, id) == nullptr);
}

// The same for the parametric operations: record, data type, formula id.
inline void CheckParametricArguments(const void* record, std::int32_t type, std::int32_t typeCode, std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    if (type != 0) throw VeltoException(typeCode);
    ThrowUnsupportedValueIf(id < 0 || id >= kParametricIds);
}

// Both limits enabled: the lower one must stay below the upper one.
inline void CheckLimitOrder(const VeltoTolerance& t) {
    ThrowInvalidArgumentIf(t.lower_enable != 0 && t.upper_enable != 0 && t.lower_value >= t.upper_value);
}

// The factors a formula uses (2 for CMC, 3 for the others), each strictly
// between 0.009 and 9.991, as the single-precision list its field takes.
inline std::vector<float> CheckedFactors(std::int32_t id, const VeltoParametric& p) {
    const int used = id == 0 ? 2 : 3;
    for (int i = 0; i < used; ++i) ThrowInvalidArgumentIf(!(p.factor[i] > 0.009 && p.factor[i] < 9.991));
    return id == 0 ? DoubleArrayToFloatVector2(p.factor) : DoubleArrayToFloatVector3_2(p.factor);
}

template <class Map> auto& EntryOrNoData(Map& map, std::int32_t id) {
    auto it = map.find(id);
    ThrowNoDataIf(it == map.end());
    return it->second;
}

inline ParametricEntry FilledEntry(const VeltoParametric& p) {
    ParametricEntry e;
    e.filled = true;
    e.factors = p;
    return e;
}

// ------------------------------------------- the Set and Get operations
// The bodies the device classes share; each class writes its log line and
// passes its maps, its layout and the command setters that check one item
// or one formula (checkItem(set, id, record), checkFactors(id, list)).
// Every check runs before the store, so a refused Set leaves the cache as
// it was; the record is stored as the caller passed it.
template <class CheckItem>
void StoreTolerance(ToleranceMap (&maps)[2], ToleranceItems layout, std::int32_t type, std::int32_t set,
                    std::int32_t id, const VeltoTolerance* record, CheckItem&& checkItem) {
    CheckToleranceArguments(record, type, VELTO_ERROR_INVALID_ARGUMENT, set, id, layout);
    CheckLimitOrder(*record);
    checkItem(set, id, *record);
    maps[set][id] = *record;
}

inline void ReadTolerance(ToleranceMap (&maps)[2], ToleranceItems layout, std::int32_t type, std::int32_t typeCode,
                          std::int32_t set, std::int32_t id, VeltoTolerance* out) {
    CheckToleranceArguments(out, type, typeCode, set, id, layout);
    *out = EntryOrNoData(maps[set], id);
}

template <class CheckFactors>
void StoreParametric(ParametricSet& cached, std::int32_t type, std::int32_t typeCode, std::int32_t id,
                     const VeltoParametric* record, CheckFactors&& checkFactors) {
    CheckParametricArguments(record, type, typeCode, id);
    checkFactors(id, CheckedFactors(id, *record));
    cached[id] = FilledEntry(*record);
}

inline void ReadParametric(ParametricSet& cached, std::int32_t type, std::int32_t typeCode, std::int32_t id,
                           VeltoParametric* out) {
    CheckParametricArguments(out, type, typeCode, id);
    *out = EntryOrNoData(cached, id).factors;
}

// The factors of formula `id` through the named setter of its field in a
// scratch target-factor command (TargetNo, then CMC, DE94, DE00); the
// command is never sent.
template <class Command> void CheckTargetFactors(std::int32_t id, std::vector<float> factors) {
    Command scratch;
    if (id == 0)
        scratch.SetParamArray1_0p01To9p99(std::move(factors));
    else if (id == 1)
        scratch.SetParamArray2_0p01To9p99(std::move(factors));
    else
        scratch.SetParamArray3_0p01To9p99(std::move(factors));
}

// --------------------------------------------- whole tables and formulas
// One item of a table into a command, through its checked setters:
// -9953 for a condition set other than 0 or 1 or an id the table does not
// hold, -9992 for a value out of range.
inline void FillToleranceItem(InstrumentCommand& command, const HalvoToleranceTable& table, std::int32_t set,
                              std::int32_t id, const VeltoTolerance& t) {
    const ToleranceItem* item = FindToleranceItem(table.items, id);
    ThrowUnsupportedValueIf((set != 0 && set != 1) || item == nullptr);
    SetToleranceGroup(command, table.IndexOf(set, static_cast<std::size_t>(item - table.items.data())), t, *item);
}

// Every item of a table's reply into the maps of both condition sets, each
// under its id, as received (not checked); other entries stay.
inline void StoreToleranceTable(const InstrumentCommand& command, const HalvoToleranceTable& table,
                                ToleranceMap (&maps)[2]) {
    for (int set = 0; set < 2; ++set)
        for (std::size_t order = 0; order < table.items.size(); ++order)
            maps[set][table.items[order].id] = ToleranceOf(ToleranceGroupAt(command, table.IndexOf(set, order)));
}

// -9953 unless both maps hold every item of the table.
inline void CheckToleranceTableCached(const ToleranceMap (&maps)[2], const HalvoToleranceTable& table) {
    for (int set = 0; set < 2; ++set)
        for (const ToleranceItem& item : table.items) ThrowUnsupportedValueIf(maps[set].count(item.id) == 0);
}

// Both maps, complete, into a table's request fields through the checked
// setters; the first value out of range throws -9992.
inline void FillToleranceTable(InstrumentCommand& command, const HalvoToleranceTable& table,
                               const ToleranceMap (&maps)[2]) {
    CheckToleranceTableCached(maps, table);
    for (int set = 0; set < 2; ++set)
        for (std::size_t order = 0; order < table.items.size(); ++order) {
            const ToleranceItem& item = table.items[order];
            SetToleranceGroup(command, table.IndexOf(set, order), maps[set].at(item.id), item);
        }
}

// The three formulas of a parametric set as the single-precision lists of
// their fields (CMC 2 values, DE94 and DE00 3); -9953 when one is missing.
inline std::array<std::vector<float>, kParametricIds> CachedFactorLists(const ParametricSet& cached) {
    for (std::int32_t id = 0; id < kParametricIds; ++id) ThrowUnsupportedValueIf(cached.count(id) == 0);
    return {DoubleArrayToFloatVector2(cached.at(0).factors.factor),
            DoubleArrayToFloatVector3_2(cached.at(1).factors.factor),
            DoubleArrayToFloatVector3_2(cached.at(2).factors.factor)};
}

// The three formula lists of a reply, each widened to three doubles (0.0
// where a list is shorter), as the entries 0, 1, 2 of `cached`; other
// entries stay.
inline void StoreFactorLists(const std::array<const std::vector<float>*, kParametricIds>& lists,
                             ParametricSet& cached) {
    for (std::int32_t id = 0; id < kParametricIds; ++id) {
        VeltoParametric p{};
        FloatVectorToDoubleArray3(*lists[static_cast<std::size_t>(id)], p.factor);
        cached[id] = FilledEntry(p);
    }
}

// The three formulas of a parametric set into a target-factor command
// (TargetNo, then CMC, DE94, DE00) through its checked setters: -9953 when a
// formula is missing (tested before the target number), then -9992 for a
// number outside 1 to 2500 or a factor outside 0.01 to 9.99.
template <class Command>
void FillTargetFactors(Command& command, std::int64_t n, const ParametricSet& cached) {
    auto [cmc, de94, de00] = CachedFactorLists(cached);
    command.SetParam0_1To2500(n);
    command.SetParamArray1_0p01To9p99(std::move(cmc));
    command.SetParamArray2_0p01To9p99(std::move(de94));
    command.SetParamArray3_0p01To9p99(std::move(de00));
}

// ------------------------------------------------------ target data cache
// Colour space 0, 2, 4 -> data_attr base + 1, 2, 3 (base 0 for double
// input, 4 for float input); -9953 for any other colour space.
inline std::int32_t AttrOfColorSpace(std::int32_t colorSpace, std::int32_t base) {
    switch (colorSpace) {
        case 0: return base + 1;
        case 2: return base + 2;
        case 4: return base + 3;
        default: throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    }
}

// A spectral-data entry, both markers set, holding the first `count` (at
// most 39) values.
inline SpectralDataEntry SpectralEntry(const double* values, std::size_t count) {
    SpectralDataEntry e;
    e.filled = e.filled2 = true;
    std::copy_n(values, std::min<std::size_t>(count, 39), e.values.begin());
    return e;
}

// A colour entry marked present, holding the condition and all 39 values.
template <class T> void StoreColor(TargetDataRecord<T>& entry, const VeltoColorCond& cond, const T* values) {
    entry.filled = 1;
    entry.cond = cond;
    std::copy_n(values, 39, entry.values.begin());
}

}  // namespace halvo_targets
