// The six camera-model default maps: the keys each writes beside the
// simulator's reset, the values that tell the models and versions apart,
// and the simulator state each leaves.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "Offline/CameraModels/CameraModelOfflineMaps.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "support/ParamNames.h"

namespace velto::test {
namespace {

struct BuilderRow {
    const char* name;
    void (*build)(TestMeasurement&, OfflineMap&);
    bool gloss;
    bool geometry;
    const camera_model_offline::CameraModel* model;
    const camera_model_offline::CameraModelVersion* version;
    const char* product;
    const char* idMapVer;
    std::int32_t mode;
};

using camera_model_offline::kPavor;
using camera_model_offline::kQuibra;
using camera_model_offline::kRilko;
using camera_model_offline::kVersion1;
using camera_model_offline::kVersion2;
const BuilderRow kBuilders[] = {
    {"Rilko1", BuildOfflineMap_RilkoDevice, true, true, &kRilko, &kVersion1, "Rilko", "1", 0},
    {"Rilko2", BuildOfflineMap_RilkoDevice2, true, true, &kRilko, &kVersion2, "Rilko", "2", 0},
    {"Quibra1", BuildOfflineMap_QuibraDevice, false, true, &kQuibra, &kVersion1, "Quibra", "1", 1},
    {"Quibra2", BuildOfflineMap_QuibraDevice2, false, true, &kQuibra, &kVersion2, "Quibra", "2", 1},
    {"Pavor1", BuildOfflineMap_PavorDevice, false, false, &kPavor, &kVersion1, "Pavor", "1", 1},
    {"Pavor2", BuildOfflineMap_PavorDevice2, false, false, &kPavor, &kVersion2, "Pavor", "2", 1},
};

// The keys the builder's rows name for one model and version (keys only:
// the values are held below): the simulator's reset, the shared blocks and
// the model's and the version's own.
OfflineMap KeysOfTheRows(const BuilderRow& row) {
    using namespace camera_model_offline;
    const auto traceability = OfflineTraceabilityDefaults("");
    OfflineMap keys = WithBlocks(
        ResetOnlyMap(row.gloss, true, row.geometry, false),
        {OfflineIdentityDefaults({}), kCounts, row.model->hasGeometry ? kGeometry : std::span<const DefaultEntry>{},
         kOfflineConditionDefaults, std::span<const DefaultEntry>(traceability).subspan(1), kOfflineStoredDefaults,
         row.version->calibrationInterval, kOfflineWhiteCalTraceDefaults, row.model->glossCalTrace, kCameraId,
         row.model->positions, row.version->camera});
    keys["MCN_4_MeasCondMode"];
    return keys;
}

class CameraModelMap : public ::testing::TestWithParam<BuilderRow> {};

TEST_P(CameraModelMap, WritesItsKeysBesideTheResetAndLeavesTheSimulatorSet) {
    const BuilderRow& row = GetParam();
    TestMeasurement sim;
    OfflineMap map;
    row.build(sim, map);
    // Exactly the reset's keys and those of the builder's rows.
    ExpectSameKeys(map, KeysOfTheRows(row));
    EXPECT_EQ(map.at("INI_0_ProductName"), row.product);
    EXPECT_EQ(map.at("INI_9_IDMapVer"), row.idMapVer);
    EXPECT_EQ(sim.HasGloss, row.gloss);
    EXPECT_TRUE(sim.HasUserCalibration);
    EXPECT_EQ(sim.HasSpecularComponent, row.geometry);
    EXPECT_EQ(sim.Geometry, 2);
    EXPECT_EQ(sim.MeasurementMode, row.mode);
    EXPECT_EQ(map.count("MCN_3_MeasCondGeometry"), row.geometry ? 1u : 0u);
    const bool version2 = std::string(row.idMapVer) == "2";
    for (const char* key : {"CLS_5_CalInterval", "CLS_12_CalibrationSkipAfterCalIntervalEnd", "CAI_9_ExposureTime"})
        EXPECT_EQ(map.count(key), version2 ? 1u : 0u) << key;
    EXPECT_EQ(map.count("CLS_12_EnableClearUsingCalibrationInterval"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Builders, CameraModelMap, ::testing::ValuesIn(kBuilders), velto::test::CaseName{});

TEST(CameraModelMap, HoldsTheValuesThatTellTheModelsApart) {
    TestMeasurement sim;
    OfflineMap rilko, quibra, pavor, rilko2;
    BuildOfflineMap_RilkoDevice(sim, rilko);
    BuildOfflineMap_QuibraDevice(sim, quibra);
    BuildOfflineMap_PavorDevice(sim, pavor);
    BuildOfflineMap_RilkoDevice2(sim, rilko2);
    const struct {
        const OfflineMap& map;
        const char* key;
        const char* value;
    } rows[] = {
        {rilko, "INI_2_ProductCode", "AD2X"},
        {rilko, "INI_3_VariationCode", "100"},
        {rilko, "INI_4_VerMinor", "00"},
        {rilko, "INI_0_SerialNo", "99999999"},
        {rilko, "GEO_1_DataCount", "39"},
        {rilko, "MCN_3_MeasCondGeometry", "2"},
        {rilko, "MCN_4_MeasCondMode", "0"},
        {rilko, "MCN_2_MeasCondArea", "0"},
        {rilko, "MSC_15_TraceabilityGcalTable", "0"},
        {rilko, "CDT_13_Year", "00"},
        {rilko, "CDT_13_Montth", "10"},
        {rilko, "CDT_13_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
        {rilko, "CDT_23_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2"},
        {rilko, "MTR_10_Second", "0"},
        {rilko, "MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
        {rilko, "CLS_3_AnnualCalInterval", "1"},
        {rilko, "CAI_4_CameraID", "CAMERA"},
        {rilko, "CAI_6_MaskMarkingPosX", "250@445@250@45"},
        {rilko, "CAI_6_MaskMarkingPosY", "65@245@430@245"},
        {rilko, "CAI_7_ImageCorrectionPosX", "100@380@100@380"},
        {rilko, "CAI_7_ImageCorrectionPosY", "100@100@380@380"},
        {rilko2, "CLS_5_CalInterval", "24"},
        {rilko2, "CLS_12_CalibrationSkipAfterCalIntervalEnd", "1"},
        {rilko2, "CAI_9_ExposureTime", "200"},
        {quibra, "INI_3_VariationCode", "200"},
        {quibra, "MCN_4_MeasCondMode", "1"},
        {quibra, "MSC_15_TraceabilityGcalTable", "-1"},
        {quibra, "CAI_6_MaskMarkingPosX", "250@0@250@45"},
        {quibra, "CAI_6_MaskMarkingPosY", "65@0@430@245"},
        {pavor, "INI_2_ProductCode", "1869"},
        {pavor, "INI_3_VariationCode", "500"},
        {pavor, "MSC_15_TraceabilityGcalTable", "-1"},
    };
    for (const auto& r : rows) {
        const auto it = r.map.find(r.key);
        ASSERT_NE(it, r.map.end()) << r.key;
        EXPECT_EQ(it->second, r.value) << r.key;
    }
    for (const char* key : {"CDT_23_Year", "LMT_106_IndexNo", "CDT_13_Year0", "CDT_13_Month"})
        EXPECT_EQ(quibra.count(key), 0u) << key;
    for (const char* key : {"MCN_3_MeasCondGeometry", "CAI_6_MaskMarkingPosX", "CAI_7_ImageCorrectionPosY", "CDT_23_uuid"})
        EXPECT_EQ(pavor.count(key), 0u) << key;
}

}  // namespace
}  // namespace velto::test
