// The default state of a simulated Brask, and of the Tavik built on it: one
// builder over the shared blocks (conditions, auto-target threshold,
// white-calibration traceability records, the Jekra parametric and
// tolerance defaults of data types 0 and 1) and the Brask rows, one key a
// line.  The two maps differ in product name, variation code and the
// camera keys, which only the Brask holds.
#pragma once

#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

// What sets one map of the Brask line apart.
struct BraskOfflineModel {
    std::string_view productName;
    std::string_view variationCode;
    // Written last; empty for an instrument without a camera.
    std::span<const DefaultEntry> cameraDefaults;
};

// The camera of a simulated Brask: its identifier, the longest exposure
// time and a middle gain; no image size (a connect reads 0 by 0).
inline constexpr DefaultEntry kBraskCameraDefaults[] = {
    {"CAI_4_CameraID", "CAMERA"},
    {"CAI_9_ExposureTime", "540"},
    {"CAI_10_CameraGain", "150"},
};

// The simulator reset (no gloss, user calibration, geometry-bound data,
// single angle) and 605 keys, plus the model's camera keys: identity and
// capacities, conditions (the simulator takes geometry 0 and mode 1 on the
// way), calibration plates and stored dates of 2023, per data type the
// parametric factors and the 64 tolerance items, the selected items (none)
// and the traceability of the latest measurement, the white-calibration
// traceability records 0 and 1 and the calibration-count date of kind 0,
// record 0 ("MTR_12_Year00-").
void BuildBraskOfflineDefaults(TestMeasurement& sim, OfflineMap& map, const BraskOfflineModel& model);

// The default state of a simulated Brask (608 keys beside the reset).
void BuildOfflineMap_BraskDevice(TestMeasurement& sim, OfflineMap& map);
