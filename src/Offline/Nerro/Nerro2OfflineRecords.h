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
    RespondFromOfflineMap(map, c, RecordSuffix(c.TargetNo->value));
}

// Custom1 .. Custom14 from "CDP_0_Custom<k>"; an absent key leaves 0.
template <class Command>
void Offline_CDPG_0_Nerro2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
