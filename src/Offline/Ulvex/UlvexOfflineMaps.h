// The default maps of the simulated Ulvex and Vardix instruments (one
// protocol version each).  Both hand the simulator the same capabilities
// and write the same keys, but for the product name, the variation code,
// the sample-temperature switch (Ulvex only), the pointer-mark position
// (Vardix only) and the trigger suffixes of the latest environment values
// (0 to 3 on an Ulvex, 0 and 1 on a Vardix).
#pragma once

#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

void BuildOfflineMap_UlvexDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_VardixDevice(TestMeasurement& sim, OfflineMap& map);
