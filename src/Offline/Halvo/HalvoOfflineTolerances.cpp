// Offline handlers of the Halvo tolerance commands.
#include "Offline/Halvo/HalvoOfflineTolerances.h"

#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

namespace {

// Item E: its keys for targets 941 to 949 would otherwise be those of item
// E94 for targets 1 to 9.
constexpr std::int32_t kIdOfE = -22;
constexpr bool NamedE(const ToleranceItem& item) { return item.name[0] == 'E' && item.name[1] == '\0'; }
static_assert(NamedE(kHalvoToleranceItems[HalvoToleranceOrderOfId(kIdOfE)]));
static_assert(NamedE(kHalvo2ToleranceItems[Halvo2ToleranceOrderOfId(kIdOfE)]));

bool KeyNeedsSeparator(const ToleranceItem& item, int set, std::uint16_t targetNo) {
    return set == 0 && item.id == kIdOfE && targetNo >= 941 && targetNo <= 949;
}

// Reads one enable flag (of any integer width): the low eight bits of the
// decimal integer must be 0 or 1.
template <class E> void ReadEnable(const OfflineMap& map, const std::string& key, Param_t<E>& field) {
    const std::string* text = FindOfflineValue(map, key);
    if (!text) return;
    const auto low = static_cast<std::uint8_t>(StringToInt(*text));
    if (low > 1) throw VeltoSensorCommandArgumentException();
    field.value = static_cast<E>(low);
}

// Reads one limit: a number of the field's own type (signed or unsigned 16
// bits) within [lo, hi].
template <class V>
void ReadLimit(const OfflineMap& map, const std::string& key, Param_t<V>& field, std::int32_t lo, std::int32_t hi) {
    const std::string* text = FindOfflineValue(map, key);
    if (!text) return;
    const V v = ParseOfflineNumber<V>(*text);
    if (v < lo || v > hi) throw VeltoSensorCommandArgumentException();
    field.value = v;
}

template <class E, class V, class KeyOf>
void ReadGroupOf(const OfflineMap& map, const ToleranceFieldsOf<E, V>& g, const ToleranceItem& item, KeyOf&& keyOf) {
    ReadEnable(map, keyOf(g.upperEnable), g.upperEnable);
    ReadLimit(map, keyOf(g.upperValue), g.upperValue, item.lower, item.upper);
    ReadEnable(map, keyOf(g.lowerEnable), g.lowerEnable);
    ReadLimit(map, keyOf(g.lowerValue), g.lowerValue, item.lower, item.upper);
}

template <class T> std::string OfflineNumberText(T v) {
    std::string text;
    AppendOfflineNumber(text, v);
    return text;
}

template <class E, class V, class KeyOf>
void WriteGroupOf(OfflineMap& map, const ToleranceFieldsOf<E, V>& g, KeyOf&& keyOf) {
    SetOfflineValue(map, keyOf(g.upperEnable), OfflineNumberText(g.upperEnable.value));
    SetOfflineValue(map, keyOf(g.upperValue), OfflineNumberText(g.upperValue.value));
    SetOfflineValue(map, keyOf(g.lowerEnable), OfflineNumberText(g.lowerEnable.value));
    SetOfflineValue(map, keyOf(g.lowerValue), OfflineNumberText(g.lowerValue.value));
}

// Calls f(group) with the four fields of the item whose first field is at
// `firstIndex`, typed by the item's enable and value kinds.
template <class F> void WithTypedGroup(const InstrumentCommand& c, std::size_t firstIndex, const ToleranceItem& item, F&& f) {
    if (item.enableKind == ParamKind::Int8) {
        f(ToleranceGroupAt<std::int8_t, std::int16_t>(c, firstIndex));
    } else if (item.valueKind == ParamKind::UInt16) {
        f(ToleranceGroupAt<std::int32_t, std::uint16_t>(c, firstIndex));
    } else {
        f(ToleranceGroupAt<std::int32_t, std::int16_t>(c, firstIndex));
    }
}

// Reads / writes the four fields of one item; keyOf(field) forms each
// field's key.
template <class KeyOf>
void ReadGroup(const OfflineMap& map, const InstrumentCommand& c, std::size_t firstIndex, const ToleranceItem& item,
               KeyOf&& keyOf) {
    WithTypedGroup(c, firstIndex, item, [&](const auto& g) { ReadGroupOf(map, g, item, keyOf); });
}

template <class KeyOf>
void WriteGroup(OfflineMap& map, const InstrumentCommand& c, std::size_t firstIndex, const ToleranceItem& item,
                KeyOf&& keyOf) {
    WithTypedGroup(c, firstIndex, item, [&](const auto& g) { WriteGroupOf(map, g, keyOf); });
}

// ---- protocol-1 default list: the item's four fields follow ObsIllNo.
constexpr std::size_t kItemFieldsAt = 1;

template <class Command> auto DefaultKeyOf(const Command& c) {
    return [&c, suffix = UShortToString(c.ObsIllNo->value)](const Param& p) { return c.KeyOf(p) + suffix; };
}

template <class Command> void RespondDefaultItem(const OfflineMap& map, Command& c, std::size_t order) {
    ReadGroup(map, c, kItemFieldsAt, kHalvoToleranceItems[order], DefaultKeyOf(c));
}

template <class Command> void RecordDefaultItem(OfflineMap& map, const Command& c, std::size_t order) {
    WriteGroup(map, c, kItemFieldsAt, kHalvoToleranceItems[order], DefaultKeyOf(c));
}

// ---- whole tables: both condition sets, items in layout order.
template <class PerGroup>
void ForEachTableGroup(const HalvoToleranceTable& table, std::optional<std::uint16_t> targetNo, std::string_view keyEnd,
                       PerGroup&& perGroup) {
    for (int set = 0; set < 2; ++set) {
        const auto items = table.Items(set);
        for (std::size_t order = 0; order < items.size(); ++order) {
            auto keyOf = [&table, targetNo, keyEnd, order, set](const Param& p) {
                std::string key = targetNo ? HalvoTargetToleranceKey(table, p.Name(), order, set, *targetNo)
                                           : std::string(table.keyPrefix).append(p.Name());
                return key.append(keyEnd);
            };
            perGroup(table.IndexOf(set, order), items[order], keyOf);
        }
    }
}

}  // namespace

std::string HalvoTargetToleranceKey(const HalvoToleranceTable& table, const char* fieldName, std::size_t order, int set,
                                    std::uint16_t targetNo) {
    std::string key(table.keyPrefix);
    key.append(fieldName);
    if (KeyNeedsSeparator(table.Items(set)[order], set, targetNo)) key.push_back('-');
    key.append(UShortToString(targetNo));
    return key;
}

void ReadToleranceTable(const OfflineMap& map, InstrumentCommand& command, const HalvoToleranceTable& table,
                        std::optional<std::uint16_t> targetNo, std::string_view keyEnd) {
    ForEachTableGroup(table, targetNo, keyEnd,
                      [&map, &command](std::size_t first, const ToleranceItem& item, auto& keyOf) {
                          ReadGroup(map, command, first, item, keyOf);
                      });
}

void WriteToleranceTable(OfflineMap& map, const InstrumentCommand& command, const HalvoToleranceTable& table,
                         std::optional<std::uint16_t> targetNo, std::string_view keyEnd) {
    ForEachTableGroup(table, targetNo, keyEnd,
                      [&map, &command](std::size_t first, const ToleranceItem& item, auto& keyOf) {
                          WriteGroup(map, command, first, item, keyOf);
                      });
}

void ReadToleranceItem(const OfflineMap& map, InstrumentCommand& command, std::size_t firstIndex,
                       const ToleranceItem& item, std::string_view keyEnd) {
    ReadGroup(map, command, firstIndex, item,
              [&command, keyEnd](const Param& p) { return command.KeyOf(p).append(keyEnd); });
}

// ------------------------------------------------------------ protocol 1
#define HALVO1_OFFLINE_TOLERANCE_ITEM_DEFINE(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI)       \
    void Offline_LMTG_##VARIANT(const OfflineMap& map, Halvo_1_LMTG_##VARIANT& c) {          \
        RespondDefaultItem(map, c, static_cast<std::size_t>(HalvoToleranceOrderOfId(ID)));   \
    }                                                                                       \
    void Offline_LMTS_##VARIANT(OfflineMap& map, const Halvo_1_LMTS_##VARIANT& c) {           \
        RecordDefaultItem(map, c, static_cast<std::size_t>(HalvoToleranceOrderOfId(ID)));       \
    }
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_OFFLINE_TOLERANCE_ITEM_DEFINE, , )
#undef HALVO1_OFFLINE_TOLERANCE_ITEM_DEFINE

void Offline_STVG_102_Halvo1(const OfflineMap& map, Halvo_1_STVG_102& c) {
    ReadToleranceTable(map, c, kHalvo1TargetTable, c.TargetNo->value);
}

void Offline_STVS_102_Halvo1(OfflineMap& map, const Halvo_1_STVS_102& c) {
    WriteToleranceTable(map, c, kHalvo1TargetTable, c.TargetNo->value);
}

// ------------------------------------------------- protocols 2 and later
void Offline_LMTG_101_Halvo2(const OfflineMap& map, Halvo_2_LMTG_101& c) {
    for (ParamArray_t<float>* list : {c.ParametricCMC.get(), c.ParametricDE94.get(), c.ParametricDE00.get()})
        ReadFactors(map, c, *list);
}

void Offline_LMTS_101_Halvo2(OfflineMap& map, const Halvo_2_LMTS_101& c) { RecordToOfflineMap(map, c); }

void Offline_LMTG_102_Halvo2(const OfflineMap& map, Halvo_2_LMTG_102& c) {
    ReadToleranceTable(map, c, kHalvo2DefaultTable, std::nullopt);
}

void Offline_LMTS_102_Halvo2(OfflineMap& map, const Halvo_2_LMTS_102& c) { RecordToOfflineMap(map, c); }
