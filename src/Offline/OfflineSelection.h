// Offline responder of the selected tolerance items of one target, shared by
// every family whose STVG_106 class holds TargetNo and then the fourteen
// indices of Sensor/Layouts/SelectionLayout.h.  The recorder of both lists
// (target and defaults) is the simulator's Offline_LMTS_106_STVS_106
// (Offline/TestMeasurement.h).
#pragma once

#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

// "STV_106_IndexNo" + TargetNo: exactly fourteen indices, each -1 to 100
// (-9992 otherwise, the list untouched); an absent key leaves the list as
// constructed (fourteen zeros).
template <class Command> void Offline_STVG_106_Dorvo2(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, "STV_106_IndexNo" + UShortToString(c.TargetNo->value), *c.IndexNo);
}
