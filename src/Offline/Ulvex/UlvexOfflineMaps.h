// The default maps of the simulated Ulvex and Vardix instruments (one
// protocol version each).  Both hand the simulator the same capabilities
// and write the same keys, but for the product name, the variation code,
// the sample-temperature switch (Ulvex only), the pointer-mark position
// (Vardix only) and the trigger suffixes of the latest environment values
// (0 to 3 on an Ulvex, 0 and 1 on a Vardix).
#pragma once

#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"

// The rows of the one builder: what sets each model apart, and the blocks
// it writes besides the shared ones of OfflineDefaults.h.
namespace ulvex_offline {

struct EnvironmentModel {
    std::string_view productName;
    std::string_view variationCode;
    std::span<const DefaultEntry> sampleTemperature;  // empty: none
    std::span<const DefaultEntry> pointer;            // empty: none
    int triggerSuffixes;                              // latest environment values, suffixes 0..n-1
};

inline constexpr DefaultEntry kCounts[] = {
    {"STV_1_SavedCountLimit", "0"},
    {"VAL_1_SavedCountLimit", "0"},
    {"MCN_2_MeasCondArea", "0"},
};
inline constexpr DefaultEntry kGeometry[] = {{"MCN_3_MeasCondGeometry", "2"}};
inline constexpr DefaultEntry kMode[] = {{"MCN_4_MeasCondMode", "1"}};
inline constexpr DefaultEntry kUvFilter[] = {{"MCN_19_MeasCondUV", "999"}};
inline constexpr DefaultEntry kSampleTemperature[] = {{"MCN_26_MeasCondSampleTemperature", "1"}};
inline constexpr DefaultEntry kCamera[] = {
    {"CLS_5_CalInterval", "24"},
    {"CLS_12_CalibrationSkipAfterCalIntervalEnd", "1"},
    {"CAI_4_CameraID", "CAMERA"},
    {"CAI_6_MaskMarkingPosX", "250@445@250@45"},
    {"CAI_6_MaskMarkingPosY", "65@245@430@245"},
    {"CAI_7_ImageCorrectionPosX", "100@380@100@380"},
    {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
};
inline constexpr DefaultEntry kPointer[] = {{"DEV_22_PointerMarkPosition", "240@240"}};
// The environment stored with the zero, white and user calibrations, and
// the warning limits.
inline constexpr DefaultEntry kEnvironment[] = {
    {"STS_14_EnvTemperatureForUser0", "21.0"},
    {"STS_14_EnvHumidityForUser0", "54.3"},
    {"STS_15_EnvTemperatureForUser0", "-200.0"},
    {"STS_15_EnvHumidityForUser0", "-200.0"},
    {"STS_16_EnvTemperatureForUser", "-200.0"},
    {"STS_16_EnvHumidityForUser", "-200.0"},
    {"TLM_0_UpperLimitEnvTemperature", "33.0"},
    {"TLM_0_LowerLimitEnvTemperature", "13.0"},
    {"TLM_2_UpperLimitEnvHumidity", "80"},
    {"TLM_2_LowerLimitEnvHumidity", "0"},
};
// The date of metrics record 0 of the zero calibration (kind 0).
inline constexpr DefaultEntry kZeroCalMetricsDate[] = {
    {"Year", "00"}, {"Month", "10"}, {"Date", "10"}, {"Hour", "10"}, {"Minute", "10"}, {"Second", "10"},
};
inline constexpr const char* kLatestEnvironmentKeys[] = {
    "MSC_12_SampleTemp",
    "MSC_12_EnvTemperatureForUser",
    "MSC_12_EnvHumidityForUser",
};

inline constexpr EnvironmentModel kUlvex{"Ulvex", "100", kSampleTemperature, {}, 4};
inline constexpr EnvironmentModel kVardix{"Vardix", "200", {}, kPointer, 2};

}  // namespace ulvex_offline

void BuildOfflineMap_UlvexDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_VardixDevice(TestMeasurement& sim, OfflineMap& map);
