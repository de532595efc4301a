// The Nerro protocol-2 responders of the target header and the custom
// index: generic readers over the command's field declarations, so every
// value is range-checked as the protocol-2 class declares it (UV codes
// 0..2, custom codes -34..31).  The writing side is the shared recorders
// (Offline_STVS_2_Jekra1, Offline_CDPS_0).
#pragma once

#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

// Target T's header from the "STV_2_" keys ending in T; a target never
// saved reads as all zeros.
template <class Command>
void Offline_STVG_2_Nerro2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}

// Custom1 .. Custom14 from "CDP_0_Custom<k>"; an absent key leaves 0.
template <class Command>
void Offline_CDPG_0_Nerro2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// The target, sample and custom-index commands of the Nerro protocol-2
// offline work table (bodies in Nerro2OfflineRecords.cpp).
#define NERRO2_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)                      \
    OWN(CDPG_0) OWN(CDPS_0) OWN(STVG_2) OWN(STVS_2) READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) \
    OWN(VALG_12) OWN(VALG_100) OWN(VALS_10) OWN(VALS_12) OWN(VALS_100)                           \
    /* one line per group of commands, above this one */
