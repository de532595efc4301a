// Helpers shared by the Halvo target and tolerance units of every protocol
// version: the host cache's tolerance maps and parametric sets against the
// tolerance tables (HalvoToleranceTable: items, leading fields, key prefix)
// and the factor fields of the command classes.  The item layout is always
// a parameter, so protocol 1 (kHalvoToleranceItems) and protocol 2
// (kHalvo2ToleranceItems) share every check and conversion.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DataCache.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/Tolerances/ToleranceTables.h"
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

// A value into scalar field `index`, checked on its full value against the
// field's declared range (the target numbers of each version).
inline void SetInDeclaredRange(InstrumentCommand& command, std::size_t index, double value) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedScalar(index, value, range.min, range.max);
}

// Runs a load; any failure clears the target cache before it is thrown on,
// so the cache is never left half loaded.
template <class Device, class Load> void ClearingTargetOnFailure(Device& device, Load&& load) {
    try {
        load();
    } catch (const VeltoException&) {
        device.ClearTargetInfo();
        throw;
    }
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

using ::CheckLimitOrder;  // Tolerances/ToleranceTables.h

// The factors a formula uses (2 for CMC, 3 for the others), each strictly
// between 0.009 and 9.991, as the single-precision list its field takes.
inline std::vector<float> CheckedFactors(std::int32_t id, const VeltoParametric& p) {
    const int used = id == 0 ? 2 : 3;
    for (int i = 0; i < used; ++i) ThrowInvalidArgumentIf(!(p.factor[i] > 0.009 && p.factor[i] < 9.991));
    return id == 0 ? DoubleArrayToFloatVector2(p.factor) : DoubleArrayToFloatVector3_2(p.factor);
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

// Both target tolerance maps of the cache into a target-table command of
// the protocol-2 layout (TargetNo, then STVS_200's fields): -9953 when a map
// lacks an item (tested before the target number), then -9992 for a number
// outside the class's target numbers or a value out of its item's range.
template <class Command> void FillTargetToleranceTable(Command& command, std::int64_t n, const HalvoData& cache) {
    const ToleranceMap maps[2] = {CopyToleranceMapFromCache(cache, 0), CopyToleranceMapFromCache(cache, 1)};
    CheckToleranceTableCached(maps, kHalvo2TargetTable);
    SetInDeclaredRange(command, 0, static_cast<double>(n));
    FillToleranceTable(command, kHalvo2TargetTable, maps);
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
// number outside the class's target numbers or a factor outside 0.01 to 9.99.
template <class Command>
void FillTargetFactors(Command& command, std::int64_t n, const ParametricSet& cached) {
    auto [cmc, de94, de00] = CachedFactorLists(cached);
    SetInDeclaredRange(command, 0, static_cast<double>(n));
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

// ------------------------------------------- target data of every version
// The transfers of one target's spectral and colour data, over the command
// classes of every protocol version (TargetNo first, then the fields of
// STVG_3 / STVS_3 or STVG_4 / STVS_4 in the order all versions share); each
// class brings its own ranges.

// InputAttr -> data_attr on a load (the save direction, with data_attr 4
// to 7 as 0 to 3, is halvo1::kInputAttrCodes).
inline const ValueMap<std::int32_t, std::int32_t> kInputAttrOnLoad{
    {0, 0},
    {3, 1},
    {1, 2},
    {2, 3},
};

inline constexpr std::int32_t kTargetGloss = 0;
inline constexpr std::int32_t kTargetSpectral = 1;

// Floats as the cache's bit patterns, and back.
inline std::array<std::uint32_t, 39> FloatBits(const float* values, std::size_t count) {
    std::array<std::uint32_t, 39> bits{};
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 39); ++i) bits[i] = std::bit_cast<std::uint32_t>(values[i]);
    return bits;
}
inline std::array<float, 39> FloatsOf(const std::array<std::uint32_t, 39>& bits) {
    std::array<float, 39> values{};
    for (std::size_t i = 0; i < 39; ++i) values[i] = std::bit_cast<float>(bits[i]);
    return values;
}

// A loaded colour target's data_attr 1, 2, 3 -> colour space 0, 2, 4; -1
// for any other.
constexpr std::int32_t ColorSpaceOfAttr(std::int32_t attr) {
    return attr == 1 ? 0 : attr == 2 ? 2 : attr == 3 ? 4 : -1;
}

// The cached gloss value (the first value of the gloss entry), 0 when none.
inline float CachedGloss(const SpectralDataMap& values) {
    auto it = values.find(kTargetGloss);
    return it == values.end() ? 0.0f : static_cast<float>(it->second.values[0]);
}
inline float CachedGloss(const Data32Map& values) {
    auto it = values.find(kTargetGloss);
    return it == values.end() ? 0.0f : std::bit_cast<float>(it->second[0]);
}

// A spectral reply (Ref, Gloss) into both precisions: kind 1 the 39 values,
// kind 0 the gloss in element 0; each entry replaced whole.
template <class Command> void StoreSpectralReply(const Command& command, HalvoData& cache) {
    const std::vector<float>& ref = command.Ref->values;
    const float gloss = command.Gloss->value;
    const double glossValue = gloss;
    const std::vector<double> widened(ref.begin(), ref.end());
    cache.SpectralData[kTargetSpectral] = SpectralEntry(widened.data(), widened.size());
    cache.SpectralData[kTargetGloss] = SpectralEntry(&glossValue, 1);
    cache.Data32[kTargetSpectral] = FloatBits(ref.data(), ref.size());
    cache.Data32[kTargetGloss] = FloatBits(&gloss, 1);
}

// A colour reply into both precisions of both colour entries and the gloss
// entries, for a target of data_attr `attr`.  The four display codes and
// the attribute are converted first (-9952 at the first one without an
// interface value), so a refused reply stores nothing.
template <class Command> void StoreColorReply(const Command& command, std::int32_t attr, HalvoData& cache) {
    using namespace halvo_codes;
    const std::int32_t obs1 = kObservers.ToInterface(command.DispCondObs1->value);
    const std::int32_t ill1 = kIlluminants1.ToInterface(command.DispCondIll1->value);
    const std::int32_t obs2 = kObservers.ToInterface(command.DispCondObs2->value);
    const std::int32_t ill2 = kIlluminants2.ToInterface(command.DispCondIll2->value);
    const std::int32_t colorSpace = ColorSpaceOfAttr(attr);
    if (colorSpace < 0) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);

    const VeltoColorCond conds[2] = {{obs1, ill1, colorSpace}, {obs2, ill2, colorSpace}};
    const std::vector<float>* inputs[2] = {&command.InputData1->values, &command.InputData2->values};
    for (std::size_t set = 0; set < 2; ++set) {
        auto& entry = cache.ColorData[set];
        auto& entry32 = cache.ColorData32[set];
        entry = {};
        entry32 = {};
        entry.filled = entry32.filled = 1;
        entry.cond = entry32.cond = conds[set];
        const std::vector<float>& in = *inputs[set];
        for (std::size_t i = 0; i < std::min<std::size_t>(in.size(), 39); ++i) {
            entry.values[i] = in[i];
            entry32.values[i] = in[i];
        }
    }
    const float gloss = command.Gloss->value;
    const double glossValue = gloss;
    cache.SpectralData[kTargetGloss] = SpectralEntry(&glossValue, 1);
    cache.Data32[kTargetGloss] = FloatBits(&gloss, 1);
}

// A spectral save: TargetNo, then the 39 values of kind 1 and the gloss of
// kind 0 (zeros where absent), from the single-precision copy for data_attr
// 4, else from the double one; every value checked by its setter.
template <class Command>
void FillSpectralSave(Command& command, std::int64_t n, std::int32_t attr, const HalvoData& cache) {
    SetInDeclaredRange(command, 0, static_cast<double>(n));
    std::vector<float> ref(39, 0.0f);
    float gloss = 0.0f;
    if (attr == 4) {
        if (auto it = cache.Data32.find(kTargetSpectral); it != cache.Data32.end()) {
            const auto values = FloatsOf(it->second);
            ref.assign(values.begin(), values.end());
        }
        gloss = CachedGloss(cache.Data32);
    } else {
        if (auto it = cache.SpectralData.find(kTargetSpectral); it != cache.SpectralData.end())
            ref = DoubleArrayToFloatVector39(it->second.values.data());
        gloss = CachedGloss(cache.SpectralData);
    }
    command.SetParamArray1_0To300(std::move(ref));
    command.SetParam2_0To240(gloss);
}

// One display condition as the instrument's observer and illuminant codes
// (-9953 for a value the tables do not hold).
struct DisplayCodes {
    std::int64_t obs = 0;
    std::int64_t ill = 0;
};
inline DisplayCodes DisplayCodesOf(std::int32_t set, const VeltoColorCond& cond) {
    using namespace halvo_codes;
    return {kObservers.ToInstrument(cond.obs), (set == 0 ? kIlluminants1 : kIlluminants2).ToInstrument(cond.illl)};
}

// The codes of condition `set` into DispCondObs<set+1> / DispCondIll<set+1>
// (fields 1, 2 or 3, 4) within the class's ranges.
inline void SetDisplayCodes(InstrumentCommand& command, std::int32_t set, const DisplayCodes& codes) {
    const std::size_t first = set == 0 ? 1 : 3;
    SetInDeclaredRange(command, first, static_cast<double>(codes.obs));
    SetInDeclaredRange(command, first + 1, static_cast<double>(codes.ill));
}

// The three colour values of condition `set` into InputData<set+1>.
inline void SetInputData(InstrumentCommand& command, std::int32_t set, std::vector<float> values) {
    if (set == 0)
        command.SetParamArray5_M300To300(std::move(values));
    else
        command.SetParamArray6_M300To300(std::move(values));
}

// The display codes and the first three values of the filled colour
// entries; an entry not filled stays codes 0 and three zeros.
template <class T>
void TakeColorEntries(const TargetDataRecord<T> (&entries)[2], DisplayCodes (&codes)[2],
                      std::vector<float> (&values)[2]) {
    for (std::int32_t set = 0; set < 2; ++set) {
        const TargetDataRecord<T>& e = entries[set];
        if (e.filled == 0) continue;
        codes[set] = DisplayCodesOf(set, e.cond);
        values[set].assign(e.values.begin(), e.values.begin() + 3);
    }
}

// A colour save of the versions with the -300..300 colour layout: a
// gloss-only target (meas_mode 2) sends the fixed conditions 1, 4, 1, 12,
// no colour values and its gloss; any other the cached entries of its
// precision (data_attr 5 and above: single).  glossOnlyByPrecision: the
// gloss-only gloss comes from the precision the attribute names too (else
// always from the double copy).  Colour values and gloss are checked before
// the target number and the codes.
template <class Command>
void FillColorSave(Command& command, std::int64_t n, const VeltoTargetPropertyAll& property, const HalvoData& cache,
                   bool glossOnlyByPrecision) {
    const bool floats = property.data_attr > 4;
    if (property.meas_mode == 2) {
        const float gloss = floats && glossOnlyByPrecision ? CachedGloss(cache.Data32) : CachedGloss(cache.SpectralData);
        SetInDeclaredRange(command, 0, static_cast<double>(n));
        SetDisplayCodes(command, 0, {1, 4});
        SetDisplayCodes(command, 1, {1, 12});
        SetInDeclaredRange(command, 7, gloss);
        return;
    }
    DisplayCodes codes[2];
    std::vector<float> values[2] = {std::vector<float>(3, 0.0f), std::vector<float>(3, 0.0f)};
    if (floats)
        TakeColorEntries(cache.ColorData32, codes, values);
    else
        TakeColorEntries(cache.ColorData, codes, values);
    const float gloss = floats ? CachedGloss(cache.Data32) : CachedGloss(cache.SpectralData);
    SetInputData(command, 0, std::move(values[0]));
    SetInputData(command, 1, std::move(values[1]));
    SetInDeclaredRange(command, 7, gloss);
    SetInDeclaredRange(command, 0, static_cast<double>(n));
    SetDisplayCodes(command, 0, codes[0]);
    SetDisplayCodes(command, 1, codes[1]);
}

}  // namespace halvo_targets
