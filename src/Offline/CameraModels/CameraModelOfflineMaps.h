// The default maps of the simulated camera-equipped Rilko, Quibra and Pavor
// instruments, one builder per device class and protocol version.  Each
// hands the simulator the model's capabilities and writes the keys every
// camera model shares, its model's keys and its version's keys.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

// The rows of the one builder: each model's and each version's, and the
// blocks it writes besides the shared ones of OfflineDefaults.h.
namespace camera_model_offline {

// What tells one model's map from another's.
struct CameraModel {
    std::string_view productName;
    std::string_view productCode;
    std::string_view variationCode;
    bool hasGloss;
    bool hasGeometry;  // writes "MCN_3_MeasCondGeometry" and sets the simulator's geometry
    std::string_view measCondMode;
    std::int32_t internalMode;
    std::string_view glossCalTable;
    std::span<const DefaultEntry> glossCalTrace;  // empty: none
    std::span<const DefaultEntry> positions;      // the CAI_6 and CAI_7 lists; empty: none
};

// What tells version 2 from version 1.
struct CameraModelVersion {
    std::string_view idMapVer;
    std::span<const DefaultEntry> calibrationInterval;  // after CLS_3
    std::span<const DefaultEntry> camera;               // after CAI_4 .. CAI_7
};

inline constexpr DefaultEntry kCounts[] = {
    {"STV_1_SavedCountLimit", "0"},
    {"VAL_1_SavedCountLimit", "0"},
    {"MCN_2_MeasCondArea", "0"},
};
inline constexpr DefaultEntry kGeometry[] = {{"MCN_3_MeasCondGeometry", "2"}};
inline constexpr DefaultEntry kCameraId[] = {{"CAI_4_CameraID", "CAMERA"}};

inline constexpr DefaultEntry kRilkoPositions[] = {
    {"CAI_6_MaskMarkingPosX", "250@445@250@45"},
    {"CAI_6_MaskMarkingPosY", "65@245@430@245"},
    {"CAI_7_ImageCorrectionPosX", "100@380@100@380"},
    {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
};
inline constexpr DefaultEntry kQuibraPositions[] = {
    {"CAI_6_MaskMarkingPosX", "250@0@250@45"},
    {"CAI_6_MaskMarkingPosY", "65@0@430@245"},
    {"CAI_7_ImageCorrectionPosX", "100@380@100@380"},
    {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
};

inline constexpr CameraModel kRilko{"Rilko", "AD2X", "100", true,  true,  "0", 0, "0",
                             kOfflineGlossCalTraceDefaults, kRilkoPositions};
inline constexpr CameraModel kQuibra{"Quibra", "AD2X", "200", false, true, "1", 1, "-1", {}, kQuibraPositions};
inline constexpr CameraModel kPavor{"Pavor", "1869", "500", false, false, "1", 1, "-1", {}, {}};

inline constexpr DefaultEntry kVersion2Interval[] = {
    {"CLS_5_CalInterval", "24"},
    {"CLS_12_CalibrationSkipAfterCalIntervalEnd", "1"},
};
inline constexpr DefaultEntry kVersion2Camera[] = {{"CAI_9_ExposureTime", "200"}};

inline constexpr CameraModelVersion kVersion1{"1", {}, {}};
inline constexpr CameraModelVersion kVersion2{"2", kVersion2Interval, kVersion2Camera};

}  // namespace camera_model_offline

void BuildOfflineMap_RilkoDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_RilkoDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_QuibraDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_QuibraDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_PavorDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_PavorDevice2(TestMeasurement& sim, OfflineMap& map);
