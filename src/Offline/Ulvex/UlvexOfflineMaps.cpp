// One sequence over a model row; the shared blocks of OfflineDefaults.h
// serve where their keys are these models' own, the rest is one key a line.
#include "Offline/Ulvex/UlvexOfflineMaps.h"

#include <span>
#include <string>
#include <string_view>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"

namespace {

struct EnvironmentModel {
    std::string_view productName;
    std::string_view variationCode;
    std::span<const DefaultEntry> sampleTemperature;  // empty: none
    std::span<const DefaultEntry> pointer;            // empty: none
    int triggerSuffixes;                              // latest environment values, suffixes 0..n-1
};

constexpr DefaultEntry kCounts[] = {
    {"STV_1_SavedCountLimit", "0"},
    {"VAL_1_SavedCountLimit", "0"},
    {"MCN_2_MeasCondArea", "0"},
};
constexpr DefaultEntry kGeometry[] = {{"MCN_3_MeasCondGeometry", "2"}};
constexpr DefaultEntry kMode[] = {{"MCN_4_MeasCondMode", "1"}};
constexpr DefaultEntry kUvFilter[] = {{"MCN_19_MeasCondUV", "999"}};
constexpr DefaultEntry kSampleTemperature[] = {{"MCN_26_MeasCondSampleTemperature", "1"}};
constexpr DefaultEntry kCamera[] = {
    {"CLS_5_CalInterval", "24"},
    {"CLS_12_CalibrationSkipAfterCalIntervalEnd", "1"},
    {"CAI_4_CameraID", "CAMERA"},
    {"CAI_6_MaskMarkingPosX", "250@445@250@45"},
    {"CAI_6_MaskMarkingPosY", "65@245@430@245"},
    {"CAI_7_ImageCorrectionPosX", "100@380@100@380"},
    {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
};
constexpr DefaultEntry kPointer[] = {{"DEV_22_PointerMarkPosition", "240@240"}};
// The environment stored with the zero, white and user calibrations, and
// the warning limits.
constexpr DefaultEntry kEnvironment[] = {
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
constexpr DefaultEntry kZeroCalMetricsDate[] = {
    {"Year", "00"}, {"Month", "10"}, {"Date", "10"}, {"Hour", "10"}, {"Minute", "10"}, {"Second", "10"},
};
constexpr const char* kLatestEnvironmentKeys[] = {
    "MSC_12_SampleTemp",
    "MSC_12_EnvTemperatureForUser",
    "MSC_12_EnvHumidityForUser",
};

constexpr EnvironmentModel kUlvex{"Ulvex", "100", kSampleTemperature, {}, 4};
constexpr EnvironmentModel kVardix{"Vardix", "200", {}, kPointer, 2};

void BuildEnvironmentModelMap(TestMeasurement& sim, OfflineMap& map, const EnvironmentModel& model) {
    // No gloss, user calibration, the geometry switch, single angle.
    sim.Initialize(map, false, true, true, false);
    WriteOfflineDefaults(map, OfflineIdentityDefaults({model.productName, "9C6A", model.variationCode, "00", "1",
                                                       kOfflineGrid360To740}));
    RestampOfflineStartupDate(map);  // UTC, now that the map names the model
    WriteOfflineDefaults(map, kCounts);
    WriteOfflineDefaults(map, kGeometry);
    sim.SetMeasCondGeometry(map, 2);  // after the product name and the id-map version
    WriteOfflineDefaults(map, kMode);
    sim.MeasurementMode = 1;  // set directly, no key
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, kUvFilter);
    WriteOfflineDefaults(map, model.sampleTemperature);
    // The latest measurement's traceability (no gloss table), without the
    // selected items.
    const auto traceability = OfflineTraceabilityDefaults("-1");
    WriteOfflineDefaults(map, std::span<const DefaultEntry>(traceability).subspan(1));
    WriteOfflineDefaults(map, kOfflineStoredDefaults);
    WriteOfflineDefaults(map, kOfflineWhiteCalTraceDefaults);
    WriteOfflineDefaults(map, kOfflineGlossCalTraceDefaults);
    WriteOfflineDefaults(map, kCamera);
    WriteOfflineDefaults(map, model.pointer);
    for (int t = 0; t < model.triggerSuffixes; ++t)
        for (const char* key : kLatestEnvironmentKeys) SetOfflineValue(map, key + RecordSuffix(t), "-200.0");
    WriteOfflineDefaults(map, kEnvironment);
    const std::string suffix = TwoNumberSuffix(0, 0);
    for (const auto& field : kZeroCalMetricsDate)
        SetOfflineValue(map, "MTR_12_" + std::string(field.key) + suffix, std::string(field.value));
}

}  // namespace

void BuildOfflineMap_UlvexDevice(TestMeasurement& sim, OfflineMap& map) { BuildEnvironmentModelMap(sim, map, kUlvex); }
void BuildOfflineMap_VardixDevice(TestMeasurement& sim, OfflineMap& map) { BuildEnvironmentModelMap(sim, map, kVardix); }
