// The default state of a simulated Tavik: the Brask map
// (BraskOfflineDefaults.h) under its own product name and variation code,
// without the camera keys.  Its calibration-count date keys take the form
// of the calibration-count handlers it shares with the Brask
// ("MTR_12_Year00-").
#pragma once

#include "Offline/Brask/BraskOfflineDefaults.h"

void BuildOfflineMap_TavikDevice(TestMeasurement& sim, OfflineMap& map);
