// Offline handlers of the 102 tolerance tables without GU (the Lodrix
// protocol-1 and Jekra protocol-1 and -2 classes LMTG/LMTS and STVG/STVS
// 102: 63 items, set 0 with MI, set 1 without), the whole-table responders
// and recorders of the tolerance tables (Offline/Halvo/HalvoOfflineTolerances.h)
// over that layout, and the tolerance commands of the Lodrix offline work
// tables (bodies in LodrixOfflineTolerances.cpp).
//
// Keys: the default table of data type D is "LMT_102_" + field name + D
// ("LMT_102_UpperValueL0"); the table of target T and data type D is
// "STV_102_" + field name + T "-" D ("STV_102_UpperEnableL7-0"), item E of
// condition set 0 with "-" before targets 941 to 949
// ("STV_102_UpperValueE-941-0").  An absent key leaves its field as it is.
// A responder reads an enable's low eight bits (0 or 1) and a limit strictly
// within its item's range; text without a number, or a value out of range,
// is -9992 at the first such key, the fields before it filled.  The
// recorders write all 252 item fields.
#pragma once

#include <optional>
#include <string>

#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

template <class Command> void Offline_LMTG_102_Jekra1(const OfflineMap& map, Command& c) {
    ReadDefaultTablesOfDataType(map, c, k102DefaultTableWithoutGU);
}
template <class Command> void Offline_LMTS_102_Jekra1(OfflineMap& map, const Command& c) {
    WriteDefaultTablesOfDataType(map, c, k102DefaultTableWithoutGU);
}
template <class Command> void Offline_STVG_102_Jekra1(const OfflineMap& map, Command& c) {
    ReadTargetTablesOfDataType(map, c, k102TargetTableWithoutGU);
}
template <class Command> void Offline_STVS_102_Jekra1(OfflineMap& map, const Command& c) {
    WriteTargetTablesOfDataType(map, c, k102TargetTableWithoutGU);
}

// ------------------------------------------------ the senders' offline work
#define LODRIX1_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(LMTG_102) OWN(LMTS_102) OWN(STVG_102) OWN(STVS_102)                 \
    /* one line per group of commands, above this one */
#define LODRIX2_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(LMTG_112) OWN(LMTS_112) OWN(STVG_112) OWN(STVS_112)                 \
    /* one line per group of commands, above this one */
