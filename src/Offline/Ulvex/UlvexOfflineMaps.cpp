// One sequence over a model row; the shared blocks of OfflineDefaults.h
// serve where their keys are these models' own, the rest is one key a line.
#include "Offline/Ulvex/UlvexOfflineMaps.h"

#include <span>
#include <string>
#include <string_view>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"

namespace ulvex_offline {
namespace {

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
}  // namespace ulvex_offline

void BuildOfflineMap_UlvexDevice(TestMeasurement& sim, OfflineMap& map) {
    ulvex_offline::BuildEnvironmentModelMap(sim, map, ulvex_offline::kUlvex);
}
void BuildOfflineMap_VardixDevice(TestMeasurement& sim, OfflineMap& map) {
    ulvex_offline::BuildEnvironmentModelMap(sim, map, ulvex_offline::kVardix);
}
