// The six camera-model builders: one sequence over a model row and a
// version row.  The shared blocks of OfflineDefaults.h serve where their
// keys are the camera models' own; the rest is one key a line.
#include "Offline/CameraModels/CameraModelOfflineMaps.h"

#include <span>
#include <string_view>

#include "Offline/OfflineDefaults.h"

namespace {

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

constexpr DefaultEntry kCounts[] = {
    {"STV_1_SavedCountLimit", "0"},
    {"VAL_1_SavedCountLimit", "0"},
    {"MCN_2_MeasCondArea", "0"},
};
constexpr DefaultEntry kGeometry[] = {{"MCN_3_MeasCondGeometry", "2"}};
constexpr DefaultEntry kCameraId[] = {{"CAI_4_CameraID", "CAMERA"}};

constexpr DefaultEntry kRilkoPositions[] = {
    {"CAI_6_MaskMarkingPosX", "250@445@250@45"},
    {"CAI_6_MaskMarkingPosY", "65@245@430@245"},
    {"CAI_7_ImageCorrectionPosX", "100@380@100@380"},
    {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
};
constexpr DefaultEntry kQuibraPositions[] = {
    {"CAI_6_MaskMarkingPosX", "250@0@250@45"},
    {"CAI_6_MaskMarkingPosY", "65@0@430@245"},
    {"CAI_7_ImageCorrectionPosX", "100@380@100@380"},
    {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
};

constexpr CameraModel kRilko{"Rilko", "AD2X", "100", true,  true,  "0", 0, "0",
                             kOfflineGlossCalTraceDefaults, kRilkoPositions};
constexpr CameraModel kQuibra{"Quibra", "AD2X", "200", false, true, "1", 1, "-1", {}, kQuibraPositions};
constexpr CameraModel kPavor{"Pavor", "1869", "500", false, false, "1", 1, "-1", {}, {}};

constexpr DefaultEntry kVersion2Interval[] = {
    {"CLS_5_CalInterval", "24"},
    {"CLS_12_CalibrationSkipAfterCalIntervalEnd", "1"},
};
constexpr DefaultEntry kVersion2Camera[] = {{"CAI_9_ExposureTime", "200"}};

constexpr CameraModelVersion kVersion1{"1", {}, {}};
constexpr CameraModelVersion kVersion2{"2", kVersion2Interval, kVersion2Camera};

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

void BuildOfflineMap_RilkoDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildCameraModelMap(sim, map, kRilko, kVersion1);
}
void BuildOfflineMap_RilkoDevice2(TestMeasurement& sim, OfflineMap& map) {
    BuildCameraModelMap(sim, map, kRilko, kVersion2);
}
void BuildOfflineMap_QuibraDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildCameraModelMap(sim, map, kQuibra, kVersion1);
}
void BuildOfflineMap_QuibraDevice2(TestMeasurement& sim, OfflineMap& map) {
    BuildCameraModelMap(sim, map, kQuibra, kVersion2);
}
void BuildOfflineMap_PavorDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildCameraModelMap(sim, map, kPavor, kVersion1);
}
void BuildOfflineMap_PavorDevice2(TestMeasurement& sim, OfflineMap& map) {
    BuildCameraModelMap(sim, map, kPavor, kVersion2);
}
