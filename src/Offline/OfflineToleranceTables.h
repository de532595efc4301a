// The offline form of the tolerance tables that several families share
// (Sensor/Layouts/ToleranceLayout.h): a whole table of one command, the
// tables kept per data type, and one item of four fields.
//
// Keys.  A default table: the table's prefix and the field name
// ("LMT_102_LowerValueE99o_2").  A target table: the prefix, the field name
// and the target number ("STV_200_UpperEnableL" + "12").  Plain
// concatenation would give item E of targets 941 to 949 the keys of item
// E94 of targets 1 to 9 ("UpperValueE" + "941" is "UpperValueE94" + "1"),
// so those keys, and only those, carry a "-" before the target number
// ("STV_200_UpperValueE-941").  Item E of condition set 1 ("UpperValueE_2"
// + "941") and every other item cannot clash: target texts have no leading
// zeros and no letters.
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
#include <string>
#include <string_view>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// The id of item E, the one item whose target keys may need the "-".
inline constexpr std::int32_t kToleranceIdOfE = -22;

// The offline key of field `fieldName` of the target table `table` of
// `targetNo`; `order` and `set` say which item and condition set the field
// belongs to.
std::string TargetToleranceKey(const ToleranceTable& table, const char* fieldName, std::size_t order, int set,
                               std::uint16_t targetNo);

// The responder and the recorder of a whole table held by `command` (the
// fields laid out as `table` says).  A target table's keys carry the target
// number `targetNo` (with the item-E rule above); the default table's (no
// number) do not.  Every key then ends in `keyEnd` (the Nerro tables: the
// data type, or "-" and the data type after the target number).
void ReadToleranceTable(const OfflineMap& map, InstrumentCommand& command, const ToleranceTable& table,
                        std::optional<std::uint16_t> targetNo, std::string_view keyEnd = {});
void WriteToleranceTable(OfflineMap& map, const InstrumentCommand& command, const ToleranceTable& table,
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

// The responder and the recorder of one item whose four fields start at
// field `firstIndex` of `command`, under the command's own keys followed by
// `keyEnd` ("LMT_10_UpperEnable" + "3-1"): the same reads and checks as a
// table's.
void ReadToleranceItem(const OfflineMap& map, InstrumentCommand& command, std::size_t firstIndex,
                       const ToleranceItem& item, std::string_view keyEnd);
void WriteToleranceItem(OfflineMap& map, const InstrumentCommand& command, std::size_t firstIndex,
                        const ToleranceItem& item, std::string_view keyEnd);
