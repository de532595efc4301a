// The default maps of the simulated camera-equipped Rilko, Quibra and Pavor
// instruments, one builder per device class and protocol version.  Each
// hands the simulator the model's capabilities and writes the keys every
// camera model shares, its model's keys and its version's keys.
#pragma once

#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

void BuildOfflineMap_RilkoDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_RilkoDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_QuibraDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_QuibraDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_PavorDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_PavorDevice2(TestMeasurement& sim, OfflineMap& map);
