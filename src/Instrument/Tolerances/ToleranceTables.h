// Whole tolerance tables and single tolerance items between the host's
// tolerance maps and a command, for any layout (ToleranceTable: the items of
// each condition set, the fields in front of them).  The device classes of
// every family call these with their own table: the Nerro 102 layout, the
// 122 and 112 layouts, the Lodrix and Jekra tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DataCache.h"
#include "Instrument/Tolerances/ToleranceTableBindings.h"
#include "Instrument/Operations/ValueMap.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"
#include "VeltoSDK.h"

// A tolerance record with both limits enabled: the lower one must stay below
// the upper one (VELTO_ERROR_INVALID_ARGUMENT otherwise).
inline void CheckLimitOrder(const VeltoTolerance& t) {
    if (t.lower_enable != 0 && t.upper_enable != 0 && t.lower_value >= t.upper_value)
        throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}

// One condition set's tolerance records of one data type: item id -> record.
using ToleranceRecordMap = std::map<std::int32_t, ToleranceRecord>;

// Stores a tolerance record into the four fields of one item of a command,
// the group starting at field `firstIndex`: each enable must be 0 or 1 and
// each value lie in the item's range, tested on the caller's full value.
// The first value out of range throws VeltoSensorCommandArgumentException
// (-9992); the fields stored before it keep their new values.
inline void SetToleranceGroup(InstrumentCommand& command, std::size_t firstIndex, const VeltoTolerance& t,
                              const ToleranceItem& item) {
    command.SetCheckedScalar(firstIndex, t.upper_enable, 0, 1);
    command.SetCheckedScalar(firstIndex + 1, t.upper_value, item.lower, item.upper);
    command.SetCheckedScalar(firstIndex + 2, t.lower_enable, 0, 1);
    command.SetCheckedScalar(firstIndex + 3, t.lower_value, item.lower, item.upper);
}

// The four fields of one item as a tolerance record, sign-extended.
inline VeltoTolerance ToleranceOf(const ToleranceFields& g) {
    return VeltoTolerance{g.upperEnable.value, g.upperValue.value, g.lowerEnable.value, g.lowerValue.value};
}

// Every item of both condition sets of a reply into the caller's maps (set
// 0's, set 1's), each record replaced with Valid and Dirty set and the four
// values as received (not checked).  Records of ids the table does not
// carry for that set stay as they were.
void ToleranceTableToMaps(const InstrumentCommand& reply, const ToleranceTable& table, ToleranceRecordMap& set0,
                          ToleranceRecordMap& set1);

// The maps (copies: the caller's are never changed) into the item fields of
// a command, set 0's items then set 1's; an id a map lacks counts as four
// zeros.  The first value out of range throws -9992 and leaves the fields
// before it written.  The header fields are not touched.
void ToleranceMapsToTable(InstrumentCommand& command, const ToleranceTable& table, ToleranceRecordMap set0,
                          ToleranceRecordMap set1);

// One item of condition set `set` into its four fields of a command.  False,
// with nothing written, for a set other than 0 and 1 or an id that set does
// not carry; -9992 for a value out of range, and for an upper-only item
// whose lower enable or lower value is not 0.
bool ToleranceItemToTable(InstrumentCommand& command, const ToleranceTable& table, std::int32_t set, std::int32_t id,
                          const VeltoTolerance& t);

// ---- the routines above bound to the tables of several families, one row
// each (Instrument/Tolerances/ToleranceTableBindings.h).  The default-table forms
// (LMTG / LMTS) take a command with DataType in front, the target-table
// forms (STVG / STVS) one with TargetNo and DataType.
#define VELTO_SHARED_TOLERANCE_TABLES(READER, WRITER, ITEM, CHECK)                     \
    /* the classic items of the 122 tables without GU (the Lodrix and Jekra */         \
    /* protocol-3 tables and their successors: 32 items of set 0, 31 of set */         \
    /* 1); the extra items go through the 122 extra rows */                            \
    READER(LMTG122ToToleranceMaps, InstrumentCommand, k122DefaultClassicWithoutGU)     \
    READER(STVG122ToToleranceMaps, InstrumentCommand, k122TargetClassicWithoutGU)      \
    WRITER(ToleranceMapsToLMTS122, InstrumentCommand, k122DefaultClassicWithoutGU)     \
    WRITER(ToleranceMapsToSTVS122, InstrumentCommand, k122TargetClassicWithoutGU)      \
    ITEM(LodrixToleranceItemToLMTS122, InstrumentCommand, k122DefaultClassicWithoutGU) \
    ITEM(LodrixToleranceItemToSTVS122, InstrumentCommand, k122TargetClassicWithoutGU)  \
    /* the extra items of the 122 tables without GU */                                 \
    READER(LMTG122ExtraToToleranceMaps, InstrumentCommand, k122DefaultExtraWithoutGU)  \
    READER(STVG122ExtraToToleranceMaps, InstrumentCommand, k122TargetExtraWithoutGU)   \
    WRITER(ToleranceMapsToLMTS122Extra, InstrumentCommand, k122DefaultExtraWithoutGU)  \
    WRITER(ToleranceMapsToSTVS122Extra, InstrumentCommand, k122TargetExtraWithoutGU)   \
    ITEM(ToleranceItemToLMTS122Extra, InstrumentCommand, k122DefaultExtraWithoutGU)    \
    ITEM(ToleranceItemToSTVS122Extra, InstrumentCommand, k122TargetExtraWithoutGU)     \
    /* the 112 tables: the whiteness and tint items WIG (-43) and TintG */             \
    /* (-44) of both condition sets, for the 112 classes of every family */            \
    /* that has them (Nerro from version 2, Lodrix from version 2) */                  \
    READER(LMTG112ToToleranceMaps, InstrumentCommand, k112DefaultTable)                \
    READER(STVG112ToToleranceMaps, InstrumentCommand, k112TargetTable)                 \
    WRITER(ToleranceMapsToLMTS112, InstrumentCommand, k112DefaultTable)                \
    WRITER(ToleranceMapsToSTVS112, InstrumentCommand, k112TargetTable)                 \
    /* the 102 tables without GU (the Lodrix and Jekra protocol-1 and -2 */            \
    /* tables) */                                                                      \
    READER(STVG102ToToleranceMaps, InstrumentCommand, k102TargetTableWithoutGU)        \
    READER(LMTG102ToToleranceMaps, InstrumentCommand, k102DefaultTableWithoutGU)       \
    WRITER(ToleranceMapsToSTVS102, InstrumentCommand, k102TargetTableWithoutGU)        \
    WRITER(ToleranceMapsToLMTS102, InstrumentCommand, k102DefaultTableWithoutGU)       \
    ITEM(LodrixToleranceItemToSTVS102, InstrumentCommand, k102TargetTableWithoutGU)    \
    ITEM(LodrixToleranceItemToLMTS102, InstrumentCommand, k102DefaultTableWithoutGU)
VELTO_DECLARE_TOLERANCE_BINDINGS(VELTO_SHARED_TOLERANCE_TABLES)

// The ids of the two condition sets of the 102 tables without GU, in table
// order (32 with MI, 31 without): the item lists of LodrixDevice and the
// Jekra devices.
inline constexpr const auto& JekraToleranceItemsObsIll0 = kToleranceIdsWithoutGU;
inline constexpr const auto& JekraToleranceItemsObsIll1 = kToleranceIdsWithoutGU_2;

// True when `map` holds every id of `ids` (the records' contents and ids
// beyond the list do not matter).
bool ToleranceMapHoldsAll(const ToleranceRecordMap& map, std::span<const std::int32_t> ids);

// ---- item checks: one item into a scratch command of class Scratch laid
// out as Table, which is discarded unsent; the answer and the checks of
// ToleranceItemToTable.
template <class Scratch, const ToleranceTable& Table>
bool ToleranceItemToScratch(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    Scratch scratch;
    return ToleranceItemToTable(scratch, Table, set, id, t);
}
using ToleranceItemCheck = bool (*)(std::int32_t set, std::int32_t id, const VeltoTolerance& t);

// The whiteness and tint item checks of the Nerro versions 2 and 3, on a
// scratch LMTS_112 / STVS_112 of the version (defined in
// NerroDeviceTolerances.cpp).
#define VELTO_NERRO_112_ITEM_CHECKS(READER, WRITER, ITEM, CHECK)            \
    CHECK(Nerro2ToleranceItemToLMTS112, Nerro_2_LMTS_112, k112DefaultTable) \
    CHECK(Nerro2ToleranceItemToSTVS112, Nerro_2_STVS_112, k112TargetTable)  \
    CHECK(Nerro3ToleranceItemToLMTS112, Nerro_3_LMTS_112, k112DefaultTable) \
    CHECK(Nerro3ToleranceItemToSTVS112, Nerro_3_STVS_112, k112TargetTable)
VELTO_DECLARE_TOLERANCE_BINDINGS(VELTO_NERRO_112_ITEM_CHECKS)

// The whiteness and tint item checks of the Lodrix versions 2 and 3, on a
// scratch LMTS_112 / STVS_112 of the version (defined in
// LodrixDevice2Tolerances.cpp).
#define VELTO_LODRIX_112_ITEM_CHECKS(READER, WRITER, ITEM, CHECK)              \
    CHECK(LodrixToleranceItemToLMTS112, Lodrix_2_LMTS_112, k112DefaultTable)   \
    CHECK(LodrixToleranceItemToSTVS112, Lodrix_2_STVS_112, k112TargetTable)    \
    CHECK(LodrixToleranceItemToLMTS112V3, Lodrix_3_LMTS_112, k112DefaultTable) \
    CHECK(LodrixToleranceItemToSTVS112V3, Lodrix_3_STVS_112, k112TargetTable)
VELTO_DECLARE_TOLERANCE_BINDINGS(VELTO_LODRIX_112_ITEM_CHECKS)

// The Set operation of one tolerance item on the maps of both condition
// sets, its checks in this order: a record (-9992), data type 0 or 1
// (-9953), condition set 0 or 1 (-9992), an id in that set's `supported`
// view (-9953), both limits enabled with the lower not below the upper
// (-9992), then `checks` in turn until one carries the item (their range
// tests: -9992; carried by none: -9953).  Then the record is stored {1, 1,
// record} under the data type, GU (-20) under both data types.  A refused
// call leaves the maps as they were.
void StoreToleranceItem(NerroToleranceMap (&maps)[2], const std::array<std::span<const std::int32_t>, 2>& supported,
                        std::int32_t type, std::int32_t set, std::int32_t id, const VeltoTolerance* t,
                        std::span<const ToleranceItemCheck> checks);

// ---- plain tolerance maps (item id -> VeltoTolerance, the multi-angle
// caches), over layouts of any field kinds.

// The four fields of the group starting at `firstIndex`, widened by their
// own types: signed fields with their sign, unsigned ones with zeros.
VeltoTolerance ToleranceOfGroup(const InstrumentCommand& command, std::size_t firstIndex);

// Every item of both condition sets of a reply into the caller's maps (set
// 0's, set 1's) under its id, as received (not checked); other entries stay.
void ToleranceTableToMaps(const InstrumentCommand& reply, const ToleranceTable& table, ToleranceMap& set0,
                          ToleranceMap& set1);

// The maps into the item fields of a command, set 0's items then set 1's;
// an id a map lacks counts as four zeros.  Every value is checked on its
// full value against its item's range; the first one out of range throws
// -9992 and leaves the fields before it written.  The maps are not changed.
void ToleranceMapsToTable(InstrumentCommand& command, const ToleranceTable& table, const ToleranceMap& set0,
                          const ToleranceMap& set1);

// ---- selected tolerance items: a family's table of item id -> instrument
// item index (searched in row order), and the fourteen places of a list
// through it.
using SelectedItemTable = ValueMap<std::int32_t, std::int16_t>;
// The ids of the list as indices, in their order; -9953 at the first id the
// table does not hold.
std::vector<double> SelectedItemIndices(const SelectedItemTable& table, const VeltoSelectedToleranceList& list);
// The first fourteen received indices as ids (places beyond a shorter list
// count as index 0); -9953 at the first index the table does not hold,
// nothing returned then.
VeltoSelectedToleranceList SelectedItemIds(const SelectedItemTable& table, const std::vector<std::int16_t>& indices);

// The Jekra single-item checks, each on a scratch table command of its
// protocol that is discarded unsent (JekraDeviceTolerances.cpp): the answer
// and the checks of ToleranceItemToTable over the classic items, so a
// difference item takes an upper limit only.  The protocol-1 check throws
// VeltoException (-9953) for a set or id its table does not carry; the
// protocol-3 checks return false then, for the extra-item checks to try.
bool JekraToleranceItemToSTVS102(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
bool JekraToleranceItemToSTVS122(std::int32_t set, std::int32_t id, const VeltoTolerance& t);
bool JekraToleranceItemToLMTS122(std::int32_t set, std::int32_t id, const VeltoTolerance& t);

// The Jekra protocol-3 selected items: item id <-> index number, 41 rows in
// index-number order (no 19, 33, 34; index -1 an empty place, id 0), used
// in both directions, the first matching row winning
// (JekraDevice3Tolerances.cpp).
const SelectedItemTable& JekraToleranceIndexNoTable();
