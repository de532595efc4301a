// Offline handlers of the 122 tolerance tables without GU (LMTG/LMTS and
// STVG/STVS 122: the classic items and the eight extra items of both
// condition sets), for the 122 classes of every family laid out so (the
// Lodrix and Jekra protocol-3 lines and their successors): the whole-table
// responders and recorders of the tolerance tables
// (Offline/Halvo/HalvoOfflineTolerances.h) over the classic and the extra
// part of the layout, on the same command.
//
// Keys: the default table of data type D is "LMT_122_" + field name + D
// ("LMT_122_UpperValueE0"); the table of target T and data type D is
// "STV_122_" + field name + T "-" D ("STV_122_UpperEnableL12-0"), item E of
// condition set 0 with "-" before targets 941 to 949
// ("STV_122_UpperValueE-949-1").  No default map creates them: an absent key
// leaves its field 0.  A responder reads an enable's low eight bits and a
// limit within its item's range; text without a number, or a value out of
// range, is -9992 at the first such key, the fields before it filled.  The
// recorders write every field of the data type.
#pragma once

#include <optional>
#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineToleranceTables.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

template <class Command> void Offline_LMTG_122_Jekra3(const OfflineMap& map, Command& c) {
    ReadDefaultTablesOfDataType(map, c, k122DefaultClassicWithoutGU, k122DefaultExtraWithoutGU);
}
template <class Command> void Offline_LMTS_122_Jekra3(OfflineMap& map, const Command& c) {
    WriteDefaultTablesOfDataType(map, c, k122DefaultClassicWithoutGU, k122DefaultExtraWithoutGU);
}
template <class Command> void Offline_STVG_122_Jekra3(const OfflineMap& map, Command& c) {
    ReadTargetTablesOfDataType(map, c, k122TargetClassicWithoutGU, k122TargetExtraWithoutGU);
}
template <class Command> void Offline_STVS_122_Jekra3(OfflineMap& map, const Command& c) {
    WriteTargetTablesOfDataType(map, c, k122TargetClassicWithoutGU, k122TargetExtraWithoutGU);
}
