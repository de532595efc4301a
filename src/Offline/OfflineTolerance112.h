// Offline handlers of the whiteness and tint tables (LMTG/LMTS and
// STVG/STVS 112: WIG and TintG of both condition sets), for the 112 classes
// of every family that has them (Nerro from version 2, Lodrix versions 2
// and 3): the whole-table responders and recorders of the tolerance tables
// (Offline/Halvo/HalvoOfflineTolerances.h) over the 112 layout.
//
// Keys: the default table of data type D is "LMT_112_" + field name + D
// ("LMT_112_UpperValueWIG1"); the table of target T and data type D is
// "STV_112_" + field name + T "-" D ("STV_112_LowerEnableTintG12-0").  No
// default map creates one: an absent key leaves its field 0.  A responder
// reads an enable's low eight bits (0 or 1) and a limit within
// -2000..2000; text without a number, or a value out of range, is -9992 at
// the first such key.  The recorders write all sixteen fields.
#pragma once

#include <optional>
#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineToleranceTables.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

template <class Command> void Offline_LMTG_112(const OfflineMap& map, Command& c) {
    ReadDefaultTablesOfDataType(map, c, k112DefaultTable);
}
template <class Command> void Offline_LMTS_112(OfflineMap& map, const Command& c) {
    WriteDefaultTablesOfDataType(map, c, k112DefaultTable);
}
template <class Command> void Offline_STVG_112(const OfflineMap& map, Command& c) {
    ReadTargetTablesOfDataType(map, c, k112TargetTable);
}
template <class Command> void Offline_STVS_112(OfflineMap& map, const Command& c) {
    WriteTargetTablesOfDataType(map, c, k112TargetTable);
}
