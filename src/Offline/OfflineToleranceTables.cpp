// The offline tolerance tables and items that several families share.
#include "Offline/OfflineToleranceTables.h"

#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

namespace {

// Item E: its keys for targets 941 to 949 would otherwise be those of item
// E94 for targets 1 to 9.
bool KeyNeedsSeparator(const ToleranceItem& item, int set, std::uint16_t targetNo) {
    return set == 0 && item.id == kToleranceIdOfE && targetNo >= 941 && targetNo <= 949;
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

// ---- whole tables: both condition sets, items in layout order.
template <class PerGroup>
void ForEachTableGroup(const ToleranceTable& table, std::optional<std::uint16_t> targetNo, std::string_view keyEnd,
                       PerGroup&& perGroup) {
    for (int set = 0; set < 2; ++set) {
        const auto items = table.Items(set);
        for (std::size_t order = 0; order < items.size(); ++order) {
            auto keyOf = [&table, targetNo, keyEnd, order, set](const Param& p) {
                std::string key = targetNo ? TargetToleranceKey(table, p.Name(), order, set, *targetNo)
                                           : std::string(table.keyPrefix).append(p.Name());
                return key.append(keyEnd);
            };
            perGroup(table.IndexOf(set, order), items[order], keyOf);
        }
    }
}

}  // namespace

std::string TargetToleranceKey(const ToleranceTable& table, const char* fieldName, std::size_t order, int set,
                                    std::uint16_t targetNo) {
    std::string key(table.keyPrefix);
    key.append(fieldName);
    if (KeyNeedsSeparator(table.Items(set)[order], set, targetNo)) key.push_back('-');
    key.append(UShortToString(targetNo));
    return key;
}

void ReadToleranceTable(const OfflineMap& map, InstrumentCommand& command, const ToleranceTable& table,
                        std::optional<std::uint16_t> targetNo, std::string_view keyEnd) {
    ForEachTableGroup(table, targetNo, keyEnd,
                      [&map, &command](std::size_t first, const ToleranceItem& item, auto& keyOf) {
                          ReadGroup(map, command, first, item, keyOf);
                      });
}

void WriteToleranceTable(OfflineMap& map, const InstrumentCommand& command, const ToleranceTable& table,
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

void WriteToleranceItem(OfflineMap& map, const InstrumentCommand& command, std::size_t firstIndex,
                        const ToleranceItem& item, std::string_view keyEnd) {
    WriteGroup(map, command, firstIndex, item,
               [&command, keyEnd](const Param& p) { return command.KeyOf(p).append(keyEnd); });
}
