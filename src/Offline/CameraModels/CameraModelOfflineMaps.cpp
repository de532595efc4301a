// The six camera-model builders: one sequence over a model row and a
// version row.  The shared blocks of OfflineDefaults.h serve where their
// keys are the camera models' own; the rest is one key a line.
#include "Offline/CameraModels/CameraModelOfflineMaps.h"

#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"

namespace camera_model_offline {
namespace {

void BuildCameraModelMap(TestMeasurement& sim, OfflineMap& map, const CameraModel& model,
                         const CameraModelVersion& version) {
    // Gloss as the model has it, user calibration, the geometry switch as
    // the model has it; single angle.
    sim.Initialize(map, model.hasGloss, true, model.hasGeometry, false);
    WriteOfflineDefaults(map, OfflineIdentityDefaults({model.productName, model.productCode, model.variationCode,
                                                       "00", version.idMapVer, kOfflineGrid360To740}));
    RestampOfflineStartupDate(map);  // UTC, now that the map names the model
    WriteOfflineDefaults(map, kCounts);
    if (model.hasGeometry) {
        WriteOfflineDefaults(map, kGeometry);
        sim.SetMeasCondGeometry(map, 2);
    }
    const DefaultEntry mode[] = {{"MCN_4_MeasCondMode", model.measCondMode}};
    WriteOfflineDefaults(map, mode);
    sim.MeasurementMode = model.internalMode;  // set directly
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    // The latest measurement's traceability, without the selected items.
    const auto traceability = OfflineTraceabilityDefaults(model.glossCalTable);
    static_assert(OfflineTraceabilityDefaults("")[0].key == "LMT_106_IndexNo");
    WriteOfflineDefaults(map, std::span<const DefaultEntry>(traceability).subspan(1));
    WriteOfflineDefaults(map, kOfflineStoredDefaults);
    WriteOfflineDefaults(map, version.calibrationInterval);
    WriteOfflineDefaults(map, kOfflineWhiteCalTraceDefaults);
    WriteOfflineDefaults(map, model.glossCalTrace);
    WriteOfflineDefaults(map, kCameraId);
    WriteOfflineDefaults(map, model.positions);
    WriteOfflineDefaults(map, version.camera);
}

}  // namespace
}  // namespace camera_model_offline

void BuildOfflineMap_RilkoDevice(TestMeasurement& sim, OfflineMap& map) {
    camera_model_offline::BuildCameraModelMap(sim, map, camera_model_offline::kRilko, camera_model_offline::kVersion1);
}
void BuildOfflineMap_RilkoDevice2(TestMeasurement& sim, OfflineMap& map) {
    camera_model_offline::BuildCameraModelMap(sim, map, camera_model_offline::kRilko, camera_model_offline::kVersion2);
}
void BuildOfflineMap_QuibraDevice(TestMeasurement& sim, OfflineMap& map) {
    camera_model_offline::BuildCameraModelMap(sim, map, camera_model_offline::kQuibra, camera_model_offline::kVersion1);
}
void BuildOfflineMap_QuibraDevice2(TestMeasurement& sim, OfflineMap& map) {
    camera_model_offline::BuildCameraModelMap(sim, map, camera_model_offline::kQuibra, camera_model_offline::kVersion2);
}
void BuildOfflineMap_PavorDevice(TestMeasurement& sim, OfflineMap& map) {
    camera_model_offline::BuildCameraModelMap(sim, map, camera_model_offline::kPavor, camera_model_offline::kVersion1);
}
void BuildOfflineMap_PavorDevice2(TestMeasurement& sim, OfflineMap& map) {
    camera_model_offline::BuildCameraModelMap(sim, map, camera_model_offline::kPavor, camera_model_offline::kVersion2);
}
