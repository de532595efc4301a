// Tolerance layouts.  A tolerance table is a list of items, and each item
// is four fields in this order: UpperEnable (0 or 1), UpperValue (the item's
// bound), LowerEnable, LowerValue.  The enables are int8 and the values
// int16 unless a layout says otherwise: a layout may give int32 enables
// (the type of all its items) and each of its items an int16 or a uint16
// value type.  A layout is written once as an item list; the command fields,
// the item table the devices look ids up in and the field positions are all
// derived from it.
//
// Field names are the stem, the item name and the condition-set suffix
// ("UpperEnableL", "LowerValueBISO_2"); a command that carries one item
// (item name and suffix empty) has the plain stems ("UpperEnable").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Sensor/InstrumentCommand.h"

// Field types of a layout, by token: I8 and I32 for the enables, S16 and
// U16 for the values.
#define VELTO_TOLERANCE_TYPE_I8 std::int8_t
#define VELTO_TOLERANCE_TYPE_I32 std::int32_t
#define VELTO_TOLERANCE_TYPE_S16 std::int16_t
#define VELTO_TOLERANCE_TYPE_U16 std::uint16_t
#define VELTO_TOLERANCE_KIND_I8 ParamKind::Int8
#define VELTO_TOLERANCE_KIND_I32 ParamKind::Int32
#define VELTO_TOLERANCE_KIND_S16 ParamKind::Int16
#define VELTO_TOLERANCE_KIND_U16 ParamKind::UInt16

// The four fields of one item, inside a command class, with the enable type
// E and the value type V given by token.  DIR is Send or Recv; TAG is the
// item name joined with the suffix (may be empty).
#define VELTO_TOLERANCE_TYPED_GROUP(DIR, TAG, E, V, LO, HI)                                                   \
    P<VELTO_TOLERANCE_TYPE_##E> UpperEnable##TAG = DIR<VELTO_TOLERANCE_TYPE_##E>("UpperEnable" #TAG, Sim(0, 1)); \
    P<VELTO_TOLERANCE_TYPE_##V> UpperValue##TAG = DIR<VELTO_TOLERANCE_TYPE_##V>("UpperValue" #TAG, Sim(LO, HI)); \
    P<VELTO_TOLERANCE_TYPE_##E> LowerEnable##TAG = DIR<VELTO_TOLERANCE_TYPE_##E>("LowerEnable" #TAG, Sim(0, 1)); \
    P<VELTO_TOLERANCE_TYPE_##V> LowerValue##TAG = DIR<VELTO_TOLERANCE_TYPE_##V>("LowerValue" #TAG, Sim(LO, HI));

// The four fields of one item with int8 enables and int16 values.
#define VELTO_TOLERANCE_GROUP(DIR, TAG, LO, HI) VELTO_TOLERANCE_TYPED_GROUP(DIR, TAG, I8, S16, LO, HI)

// X-macro callback: the group of one item of a list, with a suffix.
#define VELTO_TOLERANCE_ITEM_FIELDS(DIR, SUFFIX, ITEM, VARIANT, ID, LO, HI) \
    VELTO_TOLERANCE_GROUP(DIR, ITEM##SUFFIX, LO, HI)

// X-macro callback: one entry of the item table.
#define VELTO_TOLERANCE_ITEM_ENTRY(DIR, SUFFIX, ITEM, VARIANT, ID, LO, HI) \
    ToleranceItem{#ITEM, VARIANT, ID, LO, HI},

// One item of a tolerance layout: its name, the variant of its one-item
// commands, the interface's tolerance item id and the bound of both values.
struct ToleranceItem {
    const char* name;
    std::int32_t variant;
    std::int32_t id;
    std::int32_t lower;
    std::int32_t upper;
    // The item bounds only from above: a caller's tolerance for it must
    // leave the lower enable and lower value 0 (its lower fields are still
    // carried like any other item's).
    bool upperOnly = false;
    // Field kinds of the item's enables and of its two values.
    ParamKind enableKind = ParamKind::Int8;
    ParamKind valueKind = ParamKind::Int16;
};

// The Halvo tolerance items in table order: name, variant of the one-item
// commands, interface item id, value bound.  The ids do not follow the
// variants in step; variants 28 and 29 do not exist.
#define VELTO_HALVO_TOLERANCE_ITEMS(F, DIR, SUFFIX)      \
    F(DIR, SUFFIX, L, 10, -1, -2000, 2000)               \
    F(DIR, SUFFIX, A, 11, -2, -2000, 2000)               \
    F(DIR, SUFFIX, B, 12, -3, -2000, 2000)               \
    F(DIR, SUFFIX, C, 13, -4, -2000, 2000)               \
    F(DIR, SUFFIX, H, 14, -5, -2000, 2000)               \
    F(DIR, SUFFIX, HL, 15, -6, -2000, 2000)              \
    F(DIR, SUFFIX, HA, 16, -7, -2000, 2000)              \
    F(DIR, SUFFIX, HB, 17, -8, -2000, 2000)              \
    F(DIR, SUFFIX, X, 18, -9, -2000, 2000)               \
    F(DIR, SUFFIX, Y, 19, -10, -2000, 2000)              \
    F(DIR, SUFFIX, Z, 20, -11, -2000, 2000)              \
    F(DIR, SUFFIX, SX, 21, -12, -2000, 2000)             \
    F(DIR, SUFFIX, SY, 22, -13, -2000, 2000)             \
    F(DIR, SUFFIX, E, 23, -22, 0, 2000)                  \
    F(DIR, SUFFIX, CMC, 24, -23, 0, 2000)                \
    F(DIR, SUFFIX, E94, 25, -24, 0, 2000)                \
    F(DIR, SUFFIX, E00, 26, -25, 0, 2000)                \
    F(DIR, SUFFIX, EH, 27, -26, 0, 2000)                 \
    F(DIR, SUFFIX, MI, 30, -21, 0, 2000)                 \
    F(DIR, SUFFIX, GU, 31, -20, -2000, 2000)             \
    F(DIR, SUFFIX, WIE, 32, -14, -2000, 2000)            \
    F(DIR, SUFFIX, WIC, 33, -15, -2000, 2000)            \
    F(DIR, SUFFIX, TC, 34, -16, -2000, 2000)             \
    F(DIR, SUFFIX, YIE, 35, -17, -2000, 2000)            \
    F(DIR, SUFFIX, YID, 36, -18, -2000, 2000)            \
    F(DIR, SUFFIX, BISO, 37, -19, -2000, 2000)

// The item fields of one condition set of the Halvo layout (104 fields).
#define VELTO_HALVO_TOLERANCE_SET(DIR, SUFFIX) \
    VELTO_HALVO_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_FIELDS, DIR, SUFFIX)

inline constexpr std::array kHalvoToleranceItems = {
    VELTO_HALVO_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_ENTRY, , )};
inline constexpr std::size_t kHalvoToleranceItemCount = kHalvoToleranceItems.size();

// Position (from 0) of the item with the interface id `id` in an item list,
// or -1 for an id the list does not hold.
template <std::size_t N>
constexpr int ToleranceOrderOfId(const std::array<ToleranceItem, N>& items, std::int32_t id) {
    for (std::size_t i = 0; i < N; ++i)
        if (items[i].id == id) return static_cast<int>(i);
    return -1;
}

constexpr int HalvoToleranceOrderOfId(std::int32_t id) { return ToleranceOrderOfId(kHalvoToleranceItems, id); }

// The Halvo protocol-2 tolerance items: the protocol-1 items, then E99o.
// The variant column belongs to the protocol-1 one-item commands; protocol 2
// has none, so E99o carries 0 there.
#define VELTO_HALVO2_TOLERANCE_ITEMS(F, DIR, SUFFIX) \
    VELTO_HALVO_TOLERANCE_ITEMS(F, DIR, SUFFIX)      \
    F(DIR, SUFFIX, E99o, 0, -30, 0, 2000)

// The item fields of one condition set of the protocol-2 layout (108 fields).
#define VELTO_HALVO2_TOLERANCE_SET(DIR, SUFFIX) \
    VELTO_HALVO2_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_FIELDS, DIR, SUFFIX)

inline constexpr std::array kHalvo2ToleranceItems = {
    VELTO_HALVO2_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_ENTRY, , )};
inline constexpr std::size_t kHalvo2ToleranceItemCount = kHalvo2ToleranceItems.size();

constexpr int Halvo2ToleranceOrderOfId(std::int32_t id) { return ToleranceOrderOfId(kHalvo2ToleranceItems, id); }

// The four fields of one item of a tolerance table, reached by position:
// enables of type E, values of type V.
template <class E, class V> struct ToleranceFieldsOf {
    Param_t<E>& upperEnable;
    Param_t<V>& upperValue;
    Param_t<E>& lowerEnable;
    Param_t<V>& lowerValue;
};
// The fields of a layout with int8 enables and int16 values.
using ToleranceFields = ToleranceFieldsOf<std::int8_t, std::int16_t>;

// The group whose first field has the given index (from 0) in cmd, its
// enables of type E and its values of type V (int8 and int16 unless given:
// ToleranceGroupAt<std::int32_t, std::uint16_t>(cmd, i)).  Throws
// VeltoSensorCommandArgumentException when cmd holds no such group.
template <class E = std::int8_t, class V = std::int16_t>
ToleranceFieldsOf<E, V> ToleranceGroupAt(const InstrumentCommand& cmd, std::size_t firstIndex);

// The widths the layouts use, compiled once in ToleranceLayout.cpp.
extern template ToleranceFieldsOf<std::int8_t, std::int16_t> ToleranceGroupAt<std::int8_t, std::int16_t>(const InstrumentCommand&, std::size_t);
extern template ToleranceFieldsOf<std::int32_t, std::int16_t> ToleranceGroupAt<std::int32_t, std::int16_t>(const InstrumentCommand&, std::size_t);
extern template ToleranceFieldsOf<std::int32_t, std::uint16_t> ToleranceGroupAt<std::int32_t, std::uint16_t>(const InstrumentCommand&, std::size_t);

// Index (from 0) of the first field of item `order` (from 0) of condition
// set `set` in a table that begins with `leading` other fields and holds
// `itemCount` items per set.
constexpr std::size_t ToleranceGroupIndex(std::size_t leading, std::size_t itemCount, int set, std::size_t order) {
    return leading + 4 * (static_cast<std::size_t>(set) * itemCount + order);
}

// A whole tolerance table of one command: the items of condition set 0, the
// fields in front of the first item, the key prefix of its offline record,
// and the items of condition set 1 where they differ from set 0's (empty:
// the same list).  Set 1's items follow all of set 0's.
//
// A table may also be one part of a longer layout (the classic or the extra
// items of a 122 layout, Tolerance122Layout below): then set 0's items of
// this part stand after `before0` other items of set 0, and set 1's part
// begins at item `start1` of the command (0: right after this part's set-0
// items, the whole-table case).
struct ToleranceTable {
    std::span<const ToleranceItem> items;
    std::size_t leading;
    std::string_view keyPrefix;
    std::span<const ToleranceItem> items2{};
    std::size_t before0 = 0;
    std::size_t start1 = 0;

    constexpr std::span<const ToleranceItem> Items(int set) const {
        return set == 1 && !items2.empty() ? items2 : items;
    }
    // Index of the first field of item `order` of condition set `set`:
    // leading + 4 x (items in front of it + order).
    constexpr std::size_t IndexOf(int set, std::size_t order) const {
        const std::size_t first = set == 0 ? before0 : (start1 != 0 ? start1 : items.size());
        return leading + 4 * (first + order);
    }
};

// The interface item ids of one or more item lists, in list order (a
// condition set's supported items, the ids a table must hold).
template <std::size_t... N>
constexpr std::array<std::int32_t, (N + ...)> ToleranceIdsOf(const std::array<ToleranceItem, N>&... lists) {
    std::array<std::int32_t, (N + ...)> ids{};
    std::size_t at = 0;
    (..., [&] {
        for (const ToleranceItem& item : lists) ids[at++] = item.id;
    }());
    return ids;
}

// ---- lists whose items carry the upper-only mark (UPPER: bounded from
// above only, BOTH: both bounds) and no one-item commands (variant 0).
// Callbacks take (DIR, SUFFIX, ITEM, ID, LO, HI, MARK).
#define VELTO_TOLERANCE_MARK_UPPER true
#define VELTO_TOLERANCE_MARK_BOTH false

#define VELTO_TOLERANCE_MARKED_ITEM_FIELDS(DIR, SUFFIX, ITEM, ID, LO, HI, MARK) \
    VELTO_TOLERANCE_GROUP(DIR, ITEM##SUFFIX, LO, HI)

#define VELTO_TOLERANCE_MARKED_ITEM_ENTRY(DIR, SUFFIX, ITEM, ID, LO, HI, MARK) \
    ToleranceItem{#ITEM, 0, ID, LO, HI, VELTO_TOLERANCE_MARK_##MARK},

// The Nerro tolerance items in table order: name, interface item id, value
// bound, mark.  Condition set 0 holds all 33; set 1 ("_2") the same items
// without MI and GU, so the two sets differ in length.  E to EH, then MI
// and GU, stand between SY and WIE, out of id order.
#define VELTO_NERRO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) \
    F(DIR, SUFFIX, L, -1, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, A, -2, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, B, -3, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, C, -4, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, H, -5, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, HL, -6, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, HA, -7, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, HB, -8, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, X, -9, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, Y, -10, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, Z, -11, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, SX, -12, -2000, 2000, BOTH)           \
    F(DIR, SUFFIX, SY, -13, -2000, 2000, BOTH)           \
    F(DIR, SUFFIX, E, -22, 0, 2000, UPPER)               \
    F(DIR, SUFFIX, CMC, -23, 0, 2000, UPPER)             \
    F(DIR, SUFFIX, E94, -24, 0, 2000, UPPER)             \
    F(DIR, SUFFIX, E00, -25, 0, 2000, UPPER)             \
    F(DIR, SUFFIX, EH, -26, 0, 2000, UPPER)

// Items of condition set 0 only: MI, and (in the Nerro tables alone) GU.
#define VELTO_NERRO_TOLERANCE_ITEM_MI(F, DIR, SUFFIX) F(DIR, SUFFIX, MI, -21, 0, 2000, UPPER)
#define VELTO_NERRO_TOLERANCE_ITEM_GU(F, DIR, SUFFIX) F(DIR, SUFFIX, GU, -20, -2000, 2000, BOTH)
#define VELTO_NERRO_TOLERANCE_ITEMS_SET0_ONLY(F, DIR, SUFFIX) \
    VELTO_NERRO_TOLERANCE_ITEM_MI(F, DIR, SUFFIX) VELTO_NERRO_TOLERANCE_ITEM_GU(F, DIR, SUFFIX)

#define VELTO_NERRO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX) \
    F(DIR, SUFFIX, WIE, -14, -2000, 2000, BOTH)          \
    F(DIR, SUFFIX, WIC, -15, -2000, 2000, BOTH)          \
    F(DIR, SUFFIX, TC, -16, -2000, 2000, BOTH)           \
    F(DIR, SUFFIX, YIE, -17, -2000, 2000, BOTH)          \
    F(DIR, SUFFIX, YID, -18, -2000, 2000, BOTH)          \
    F(DIR, SUFFIX, BISO, -19, -2000, 2000, BOTH)         \
    F(DIR, SUFFIX, E99o, -30, 0, 2000, UPPER)            \
    F(DIR, SUFFIX, StrengthXYZ, -37, -2000, 2000, BOTH)  \
    F(DIR, SUFFIX, StrengthX, -38, -2000, 2000, BOTH)    \
    F(DIR, SUFFIX, StrengthY, -39, -2000, 2000, BOTH)    \
    F(DIR, SUFFIX, StrengthZ, -40, -2000, 2000, BOTH)    \
    F(DIR, SUFFIX, Opacity, -41, -2000, 2000, BOTH)      \
    F(DIR, SUFFIX, GreyScale, -42, -2000, 2000, BOTH)

// Condition set 0 (33 items) and condition set 1 (31 items).
#define VELTO_NERRO_TOLERANCE_ITEMS(F, DIR, SUFFIX)                                         \
    VELTO_NERRO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) VELTO_NERRO_TOLERANCE_ITEMS_SET0_ONLY(F, DIR, SUFFIX) \
    VELTO_NERRO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX)
#define VELTO_NERRO_TOLERANCE_ITEMS_2(F, DIR, SUFFIX) \
    VELTO_NERRO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) VELTO_NERRO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX)

// The item fields of both condition sets of the Nerro layout (256 fields).
#define VELTO_NERRO_TOLERANCE_SETS(DIR)                                   \
    VELTO_NERRO_TOLERANCE_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, ) \
    VELTO_NERRO_TOLERANCE_ITEMS_2(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, _2)

inline constexpr std::array kNerroToleranceItems = {
    VELTO_NERRO_TOLERANCE_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};
inline constexpr std::array kNerroToleranceItems_2 = {
    VELTO_NERRO_TOLERANCE_ITEMS_2(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};
inline constexpr std::size_t kNerroToleranceItemCount = kNerroToleranceItems.size();
inline constexpr std::size_t kNerroToleranceItemCount_2 = kNerroToleranceItems_2.size();

// Position (from 0) within condition set `set` (0 or 1) of the item with
// the interface id `id`, or -1 where that set holds no such item.
constexpr int NerroToleranceOrderOfId(int set, std::int32_t id) {
    if (set == 0) return ToleranceOrderOfId(kNerroToleranceItems, id);
    if (set == 1) return ToleranceOrderOfId(kNerroToleranceItems_2, id);
    return -1;
}

// Index (from 0) of the first field of item `order` of condition set `set`
// in a table that begins with `leading` other fields: set 1 follows the
// 33 items of set 0.
constexpr std::size_t NerroToleranceGroupIndex(std::size_t leading, int set, std::size_t order) {
    return leading + 4 * ((set == 0 ? 0 : kNerroToleranceItemCount) + order);
}

// ---- the classic items without GU: the Nerro set-0 items with GU left out
// (32), set 1 as in the Nerro tables (31).  The Lodrix and Jekra tables
// carry these in place of the Nerro 64.
#define VELTO_TOLERANCE_ITEMS_WITHOUT_GU(F, DIR, SUFFIX)                                        \
    VELTO_NERRO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) VELTO_NERRO_TOLERANCE_ITEM_MI(F, DIR, SUFFIX) \
    VELTO_NERRO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX)
#define VELTO_TOLERANCE_ITEMS_WITHOUT_GU_2(F, DIR, SUFFIX) VELTO_NERRO_TOLERANCE_ITEMS_2(F, DIR, SUFFIX)

// The item fields of both condition sets without GU (252 fields).
#define VELTO_102_TOLERANCE_SETS_WITHOUT_GU(DIR)                              \
    VELTO_TOLERANCE_ITEMS_WITHOUT_GU(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, ) \
    VELTO_TOLERANCE_ITEMS_WITHOUT_GU_2(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, _2)

inline constexpr std::array kToleranceItemsWithoutGU = {
    VELTO_TOLERANCE_ITEMS_WITHOUT_GU(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};
inline constexpr const auto& kToleranceItemsWithoutGU_2 = kNerroToleranceItems_2;

// ---- the Dorvo 102 tables: 18 items in condition set 0, L to SY, the four
// colour differences, MI, then WIE, YID and Opacity; set 1 ("_2") the same
// without MI (17).  The colour differences and MI bound 0..2000 from above
// only, the rest -2000..2000.
#define VELTO_DORVO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) \
    F(DIR, SUFFIX, L, -1, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, A, -2, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, B, -3, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, C, -4, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, H, -5, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, X, -9, -2000, 2000, BOTH)             \
    F(DIR, SUFFIX, Y, -10, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, Z, -11, -2000, 2000, BOTH)            \
    F(DIR, SUFFIX, SX, -12, -2000, 2000, BOTH)           \
    F(DIR, SUFFIX, SY, -13, -2000, 2000, BOTH)           \
    F(DIR, SUFFIX, E, -22, 0, 2000, UPPER)               \
    F(DIR, SUFFIX, CMC, -23, 0, 2000, UPPER)             \
    F(DIR, SUFFIX, E94, -24, 0, 2000, UPPER)             \
    F(DIR, SUFFIX, E00, -25, 0, 2000, UPPER)
#define VELTO_DORVO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX) \
    F(DIR, SUFFIX, WIE, -14, -2000, 2000, BOTH)          \
    F(DIR, SUFFIX, YID, -18, -2000, 2000, BOTH)          \
    F(DIR, SUFFIX, Opacity, -41, -2000, 2000, BOTH)
#define VELTO_DORVO_TOLERANCE_ITEMS(F, DIR, SUFFIX)                                             \
    VELTO_DORVO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) VELTO_NERRO_TOLERANCE_ITEM_MI(F, DIR, SUFFIX) \
    VELTO_DORVO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX)
#define VELTO_DORVO_TOLERANCE_ITEMS_2(F, DIR, SUFFIX) \
    VELTO_DORVO_TOLERANCE_ITEMS_HEAD(F, DIR, SUFFIX) VELTO_DORVO_TOLERANCE_ITEMS_TAIL(F, DIR, SUFFIX)

// The item fields of both condition sets of the Dorvo layout (140 fields).
#define VELTO_DORVO_102_TOLERANCE_SETS(DIR)                                \
    VELTO_DORVO_TOLERANCE_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, ) \
    VELTO_DORVO_TOLERANCE_ITEMS_2(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, _2)

inline constexpr std::array kDorvoToleranceItems = {VELTO_DORVO_TOLERANCE_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};
inline constexpr std::array kDorvoToleranceItems_2 = {
    VELTO_DORVO_TOLERANCE_ITEMS_2(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};
inline constexpr auto kDorvoToleranceIds = ToleranceIdsOf(kDorvoToleranceItems);
inline constexpr auto kDorvoToleranceIds_2 = ToleranceIdsOf(kDorvoToleranceItems_2);

// ---- the extra items of the 122 tables, the same eight at the end of each
// condition set.  FMC2 is bounded 0..2000 on both limits, and its lower
// limit may be enabled.
#define VELTO_TOLERANCE_EXTRA_ITEMS(F, DIR, SUFFIX)   \
    F(DIR, SUFFIX, KSE, -45, -2000, 2000, BOTH)       \
    F(DIR, SUFFIX, KSMAX, -46, -2000, 2000, BOTH)     \
    F(DIR, SUFFIX, KSApp, -47, -2000, 2000, BOTH)     \
    F(DIR, SUFFIX, StainTest, -48, -2000, 2000, BOTH) \
    F(DIR, SUFFIX, FMC2, -49, 0, 2000, BOTH)          \
    F(DIR, SUFFIX, DLFMC2, -50, -2000, 2000, BOTH)    \
    F(DIR, SUFFIX, DCrgFMC2, -51, -2000, 2000, BOTH)  \
    F(DIR, SUFFIX, DCybFMC2, -52, -2000, 2000, BOTH)

inline constexpr std::array kToleranceExtraItems = {VELTO_TOLERANCE_EXTRA_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};

// The item fields of a 122 table: set 0's classic items CLASSIC, the extra
// items, set 1's classic items CLASSIC_2, the extra items with "_2".
#define VELTO_122_TOLERANCE_SETS(DIR, CLASSIC, CLASSIC_2)                   \
    CLASSIC(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, )                      \
    VELTO_TOLERANCE_EXTRA_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, )   \
    CLASSIC_2(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, _2)                  \
    VELTO_TOLERANCE_EXTRA_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, _2)

// The gloss layout of the Nerro tables (80 items, 320 fields) and the
// layout without GU of the Lodrix and Jekra tables (79 items, 316 fields).
#define VELTO_GLOSS_122_TOLERANCE_SETS(DIR) \
    VELTO_122_TOLERANCE_SETS(DIR, VELTO_NERRO_TOLERANCE_ITEMS, VELTO_NERRO_TOLERANCE_ITEMS_2)
#define VELTO_122_TOLERANCE_SETS_WITHOUT_GU(DIR) \
    VELTO_122_TOLERANCE_SETS(DIR, VELTO_TOLERANCE_ITEMS_WITHOUT_GU, VELTO_TOLERANCE_ITEMS_WITHOUT_GU_2)

// A 122 layout as data: the classic items of each condition set and the
// extra items that follow them in both sets.  Its two parts are tables of
// their own over the same command, so the whole-table and one-item routines
// read, write and check the classic and the extra items separately.
struct Tolerance122Layout {
    std::span<const ToleranceItem> classic0;
    std::span<const ToleranceItem> classic1;
    std::span<const ToleranceItem> extra;

    // Items of condition set `set` (0 or 1), classic and extra.
    constexpr std::size_t ItemCount(int set) const { return (set == 0 ? classic0 : classic1).size() + extra.size(); }
    // The classic items of a command with `leading` header fields.
    constexpr ToleranceTable Classic(std::size_t leading, std::string_view keyPrefix) const {
        return ToleranceTable{classic0, leading, keyPrefix, classic1, 0, ItemCount(0)};
    }
    // The extra items of the same command.
    constexpr ToleranceTable Extra(std::size_t leading, std::string_view keyPrefix) const {
        return ToleranceTable{extra, leading, keyPrefix, extra, classic0.size(), ItemCount(0) + classic1.size()};
    }
};

inline constexpr Tolerance122Layout kGloss122Layout{kNerroToleranceItems, kNerroToleranceItems_2, kToleranceExtraItems};
inline constexpr Tolerance122Layout k122LayoutWithoutGU{kToleranceItemsWithoutGU, kToleranceItemsWithoutGU_2,
                                                        kToleranceExtraItems};

// Item ids per condition set: the extra items; the classic items without
// GU; the items of the 122 layout without GU (classic, then extra).
inline constexpr auto kToleranceExtraItemIds = ToleranceIdsOf(kToleranceExtraItems);
inline constexpr auto kToleranceIdsWithoutGU = ToleranceIdsOf(kToleranceItemsWithoutGU);
inline constexpr auto kToleranceIdsWithoutGU_2 = ToleranceIdsOf(kToleranceItemsWithoutGU_2);
inline constexpr auto k122ToleranceIdsWithoutGU = ToleranceIdsOf(kToleranceItemsWithoutGU, kToleranceExtraItems);
inline constexpr auto k122ToleranceIdsWithoutGU_2 = ToleranceIdsOf(kToleranceItemsWithoutGU_2, kToleranceExtraItems);

// ---- the whiteness and tint items of the 112 tables, WIG and TintG, in
// both condition sets (set 1 as WIG_2 and TintG_2).  Both bound -2000..2000
// on both limits.
#define VELTO_TOLERANCE_112_ITEMS(F, DIR, SUFFIX) \
    F(DIR, SUFFIX, WIG, -43, -2000, 2000, BOTH)    \
    F(DIR, SUFFIX, TintG, -44, -2000, 2000, BOTH)

// The item fields of both condition sets (16 fields).
#define VELTO_112_TOLERANCE_SETS(DIR)                                      \
    VELTO_TOLERANCE_112_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, )   \
    VELTO_TOLERANCE_112_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_FIELDS, DIR, _2)

inline constexpr std::array kTolerance112Items = {VELTO_TOLERANCE_112_ITEMS(VELTO_TOLERANCE_MARKED_ITEM_ENTRY, , )};
inline constexpr auto kTolerance112ItemIds = ToleranceIdsOf(kTolerance112Items);

// ---- lists whose items carry their value type (S16 or U16) and whose
// enable type (I8 or I32) the layout gives once, in the callback it passes:
// the list calls F(DIR, SUFFIX, ITEM, VARIANT, ID, VALUE, LO, HI), and
// VELTO_TOLERANCE_ITEM_FIELDS_OF(E) / VELTO_TOLERANCE_ITEM_ENTRY_OF(E) name
// the callbacks for enable type E.
#define VELTO_TOLERANCE_TYPED_ITEM_FIELDS(DIR, SUFFIX, E, ITEM, VARIANT, ID, VALUE, LO, HI) \
    VELTO_TOLERANCE_TYPED_GROUP(DIR, ITEM##SUFFIX, E, VALUE, LO, HI)
#define VELTO_TOLERANCE_TYPED_ITEM_ENTRY(DIR, SUFFIX, E, ITEM, VARIANT, ID, VALUE, LO, HI) \
    ToleranceItem{#ITEM, VARIANT, ID, LO, HI, false, VELTO_TOLERANCE_KIND_##E, VELTO_TOLERANCE_KIND_##VALUE},
#define VELTO_TOLERANCE_ITEM_FIELDS_I32(DIR, SUFFIX, ...) VELTO_TOLERANCE_TYPED_ITEM_FIELDS(DIR, SUFFIX, I32, __VA_ARGS__)
#define VELTO_TOLERANCE_ITEM_ENTRY_I32(DIR, SUFFIX, ...) VELTO_TOLERANCE_TYPED_ITEM_ENTRY(DIR, SUFFIX, I32, __VA_ARGS__)

// The Wexo tolerance items in table order: name, variant of the one-item
// commands, interface item id, value type, value bound.  The enables are
// int32.  The ids do not follow the variants in step.
#define VELTO_WEXO_TOLERANCE_ITEMS(F, DIR, SUFFIX) \
    F(DIR, SUFFIX, L, 10, -1, S16, -2000, 2000)     \
    F(DIR, SUFFIX, A, 11, -2, S16, -2000, 2000)     \
    F(DIR, SUFFIX, B, 12, -3, S16, -2000, 2000)     \
    F(DIR, SUFFIX, C, 13, -4, S16, -2000, 2000)     \
    F(DIR, SUFFIX, H, 14, -5, S16, -2000, 2000)     \
    F(DIR, SUFFIX, E, 23, -22, U16, 0, 2000)        \
    F(DIR, SUFFIX, CMC, 24, -23, U16, 0, 2000)      \
    F(DIR, SUFFIX, E94, 25, -24, U16, 0, 2000)      \
    F(DIR, SUFFIX, E00, 26, -25, U16, 0, 2000)      \
    F(DIR, SUFFIX, EP, 28, -27, U16, 0, 2000)       \
    F(DIR, SUFFIX, EC, 29, -28, U16, 0, 2000)       \
    F(DIR, SUFFIX, MI, 30, -21, U16, 0, 2000)       \
    F(DIR, SUFFIX, FF, 38, -29, S16, -2000, 2000)

// The item fields of one condition set of the Wexo layout (52 fields).
#define VELTO_WEXO_TOLERANCE_SET(DIR, SUFFIX) \
    VELTO_WEXO_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_FIELDS_I32, DIR, SUFFIX)

inline constexpr std::array kWexoToleranceItems = {
    VELTO_WEXO_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_ENTRY_I32, , )};
inline constexpr std::size_t kWexoToleranceItemCount = kWexoToleranceItems.size();

constexpr int WexoToleranceOrderOfId(std::int32_t id) { return ToleranceOrderOfId(kWexoToleranceItems, id); }

// The Wexo protocol-2 tolerance items: the 13 protocol-1 items, then seven
// unsigned ones.  The variant column belongs to the protocol-1 one-item
// commands; protocol 2 has none, so the added items carry 0 there.
#define VELTO_WEXO2_TOLERANCE_ITEMS(F, DIR, SUFFIX)   \
    VELTO_WEXO_TOLERANCE_ITEMS(F, DIR, SUFFIX)        \
    F(DIR, SUFFIX, E99o, 0, -30, U16, 0, 2000)        \
    F(DIR, SUFFIX, EC_AUDI, 0, -31, U16, 0, 2000)     \
    F(DIR, SUFFIX, ECM_AUDI, 0, -32, U16, 0, 2000)    \
    F(DIR, SUFFIX, ECMAX_AUDI, 0, -33, U16, 0, 2000)  \
    F(DIR, SUFFIX, EP_AUDI, 0, -34, U16, 0, 2000)     \
    F(DIR, SUFFIX, EPM_AUDI, 0, -35, U16, 0, 2000)    \
    F(DIR, SUFFIX, EPMAX_AUDI, 0, -36, U16, 0, 2000)

// The item fields of one condition set of the protocol-2 layout (80 fields).
#define VELTO_WEXO2_TOLERANCE_SET(DIR, SUFFIX) \
    VELTO_WEXO2_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_FIELDS_I32, DIR, SUFFIX)

inline constexpr std::array kWexo2ToleranceItems = {
    VELTO_WEXO2_TOLERANCE_ITEMS(VELTO_TOLERANCE_ITEM_ENTRY_I32, , )};
inline constexpr std::size_t kWexo2ToleranceItemCount = kWexo2ToleranceItems.size();

// The family's tolerance item ids in item order (the protocol-1 items are
// the first 13).
#define VELTO_TOLERANCE_TYPED_ITEM_ID(DIR, SUFFIX, ITEM, VARIANT, ID, VALUE, LO, HI) std::int32_t{ID},
inline constexpr std::array WexoToleranceItemIds = {VELTO_WEXO2_TOLERANCE_ITEMS(VELTO_TOLERANCE_TYPED_ITEM_ID, , )};

constexpr int Wexo2ToleranceOrderOfId(std::int32_t id) { return ToleranceOrderOfId(kWexo2ToleranceItems, id); }
