// Offline handlers of the Halvo tolerance commands: the protocol-1 default
// list (one item of one condition set per command, LMTG/LMTS variants 10 to
// 27 and 30 to 37) and target table (STVG/STVS 102); the protocol-2 default
// factors (LMTG/LMTS 101), default table (LMTG/LMTS 102) and target table
// (STVG/STVS 200, which protocol 3 shares).
//
// Keys.  Protocol-1 default list: the command prefix, the field name and the
// condition set ("LMT_10_UpperEnable" + "0").  Default table: the prefix and
// the field name ("LMT_102_LowerValueE99o_2").  Target tables: the prefix,
// the field name and the target number ("STV_102_UpperValueA" + "12",
// "STV_200_UpperEnableL" + "12").  Plain concatenation would give item E of
// targets 941 to 949 the keys of item E94 of targets 1 to 9 ("UpperValueE" +
// "941" is "UpperValueE94" + "1"), so those keys, and only those, carry a
// "-" before the target number ("STV_200_UpperValueE-941").  Item E of
// condition set 1 ("UpperValueE_2" + "941") and every other item cannot
// clash: target texts have no leading zeros and no letters.
//
// Responders read an enable flag (8 or 32 bits wide, as the item's layout
// gives it) as a decimal integer of which the low eight bits must be 0 or
// 1, and a limit as a number of the item's value type (signed or unsigned
// 16 bits) within the item's range; the first value out of range throws
// VeltoSensorCommandArgumentException (-9992) and the fields read before it
// keep their new values.  An absent key leaves its field as it is and is
// not created.  Recorders write every field and check nothing (the senders
// have already put each value through its range-checked setter).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Sensor/Halvo/Halvo1Targets.h"
#include "Sensor/Halvo/Halvo1Tolerances.h"
#include "Sensor/Halvo/Halvo2Tolerances.h"

// A whole tolerance table of one command (Sensor/Layouts/ToleranceLayout.h).
using HalvoToleranceTable = ToleranceTable;

// Protocol 1, one target (Halvo_1_STVG_102, Halvo_1_STVS_102).
inline constexpr HalvoToleranceTable kHalvo1TargetTable{kHalvoToleranceItems, 1, "STV_102_"};
// Protocols 2 and later: one target (STVG_200, STVS_200) and the defaults
// (LMTG_102, LMTS_102).
inline constexpr HalvoToleranceTable kHalvo2TargetTable{kHalvo2ToleranceItems, 1, "STV_200_"};
inline constexpr HalvoToleranceTable kHalvo2DefaultTable{kHalvo2ToleranceItems, 0, "LMT_102_"};

// The offline key of field `fieldName` of the target table `table` of
// `targetNo`; `order` and `set` say which item and condition set the field
// belongs to.
std::string HalvoTargetToleranceKey(const HalvoToleranceTable& table, const char* fieldName, std::size_t order, int set,
                                    std::uint16_t targetNo);
// The same for the protocol-1 target table.
inline std::string HalvoTargetToleranceKey(const char* fieldName, std::size_t order, int set, std::uint16_t targetNo) {
    return HalvoTargetToleranceKey(kHalvo1TargetTable, fieldName, order, set, targetNo);
}

// The responder and the recorder of a whole table held by `command` (the
// fields laid out as `table` says).  A target table's keys carry the target
// number `targetNo` (with the item-E rule above); the default table's (no
// number) do not.  Every key then ends in `keyEnd` (the Nerro tables: the
// data type, or "-" and the data type after the target number).
void ReadToleranceTable(const OfflineMap& map, InstrumentCommand& command, const HalvoToleranceTable& table,
                        std::optional<std::uint16_t> targetNo, std::string_view keyEnd = {});
void WriteToleranceTable(OfflineMap& map, const InstrumentCommand& command, const HalvoToleranceTable& table,
                         std::optional<std::uint16_t> targetNo, std::string_view keyEnd = {});

// The tables kept per data type (the Nerro, Lodrix and Jekra lines): the
// default table's keys end in the data type D ("LMT_112_UpperValueWIG1"),
// a target's keys in "-" D after the target number ("STV_112_LowerEnableTintG12-0").
// A command whose layout comes in parts (the classic and the extra items of
// the 122 tables) names each part; they are read or written in that order.
template <class Command, class... Tables>
void ReadDefaultTablesOfDataType(const OfflineMap& map, Command& c, const Tables&... tables) {
    const std::string d = UShortToString(c.DataType->value);
    (ReadToleranceTable(map, c, tables, std::nullopt, d), ...);
}
template <class Command, class... Tables>
void WriteDefaultTablesOfDataType(OfflineMap& map, const Command& c, const Tables&... tables) {
    const std::string d = UShortToString(c.DataType->value);
    (WriteToleranceTable(map, c, tables, std::nullopt, d), ...);
}
template <class Command, class... Tables>
void ReadTargetTablesOfDataType(const OfflineMap& map, Command& c, const Tables&... tables) {
    const std::string d = DashedSuffix({c.DataType->value});
    (ReadToleranceTable(map, c, tables, c.TargetNo->value, d), ...);
}
template <class Command, class... Tables>
void WriteTargetTablesOfDataType(OfflineMap& map, const Command& c, const Tables&... tables) {
    const std::string d = DashedSuffix({c.DataType->value});
    (WriteToleranceTable(map, c, tables, c.TargetNo->value, d), ...);
}

// The responder of one item whose four fields start at field `firstIndex`
// of `command`, under the command's own keys followed by `keyEnd`
// ("LMT_10_UpperEnable" + "3-1"): the same reads and checks as a table's.
void ReadToleranceItem(const OfflineMap& map, InstrumentCommand& command, std::size_t firstIndex,
                       const ToleranceItem& item, std::string_view keyEnd);

// ------------------------------------------------------------ protocol 1
#define HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI) \
    void Offline_LMTG_##VARIANT(const OfflineMap& map, Halvo_1_LMTG_##VARIANT& c);     \
    void Offline_LMTS_##VARIANT(OfflineMap& map, const Halvo_1_LMTS_##VARIANT& c);
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE, , )
#undef HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE

void Offline_STVG_102_Halvo1(const OfflineMap& map, Halvo_1_STVG_102& c);
void Offline_STVS_102_Halvo1(OfflineMap& map, const Halvo_1_STVS_102& c);

// ------------------------------------------------- protocols 2 and later
// Default factors: "LMT_101_ParametricCMC" (2 factors), "..DE94", "..DE00"
// (3 each), the factors joined with "@"; each factor read in single
// precision must lie within 0.01 and 9.99.
void Offline_LMTG_101_Halvo2(const OfflineMap& map, Halvo_2_LMTG_101& c);
void Offline_LMTS_101_Halvo2(OfflineMap& map, const Halvo_2_LMTS_101& c);
// Default table: the 216 keys "LMT_102_UpperEnableL" .. "LMT_102_LowerValueE99o_2".
void Offline_LMTG_102_Halvo2(const OfflineMap& map, Halvo_2_LMTG_102& c);
void Offline_LMTS_102_Halvo2(OfflineMap& map, const Halvo_2_LMTS_102& c);
// One target's table: the 216 keys "STV_200_" + field name + target number,
// for the STVG_200 and STVS_200 classes of every protocol that has them.
template <class Command> void Offline_STVG_200(const OfflineMap& map, Command& c) {
    ReadToleranceTable(map, c, kHalvo2TargetTable, c.TargetNo->value);
}
template <class Command> void Offline_STVS_200(OfflineMap& map, const Command& c) {
    WriteToleranceTable(map, c, kHalvo2TargetTable, c.TargetNo->value);
}
