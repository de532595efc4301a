// The Brask offline unit: the default map as a fresh offline connect leaves
// it (before the device's own connect), and the work of the commands read
// and sent at connect and by the camera-support answers: the camera image
// size, the camera power and the trigger request's reset.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Offline/Brask/BraskOfflineDefaults.h"
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "interface/HalvoApiFixture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::CountPrefix;

class BraskOfflineUnit : public ::testing::Test {
protected:
    void SetUp() override { BuildOfflineMap_BraskDevice(sim, map); }

    TestMeasurement sim;
    OfflineMap map;
    HalvoOfflineContext context{map, sim};
};

TEST_F(BraskOfflineUnit, DefaultMapHoldsItsKeysAndValues) {
    // The simulator's reset and the keys of the blocks the builder writes,
    // and nothing else.
    OfflineMap blocks = velto::test::WithBlocks(
        velto::test::ResetOnlyMap(false, true, true, false),
        {BraskIdentityDefaults("Brask", "100"), kBraskGeometryDefaults, kBraskModeDefaults, kOfflineConditionDefaults,
         kOfflineAutoTargetDefaults, kBraskStoredDefaults, kBraskTraceabilityDefaults, kBraskCalCountDateDefaults,
         kBraskCameraDefaults});
    for (int dataType : {0, 1}) {
        WriteJekraDataTypeDefaults(blocks, dataType);
        WriteParametricDefault(blocks, kBraskSpecialParametric, dataType);
    }
    WriteOfflineTraceRecords(blocks, kOfflineWhiteCalTraceDefaults);
    velto::test::ExpectSameKeys(map, blocks);
    velto::test::ExpectMapEntries(std::map<std::string, std::string>(map.begin(), map.end()), {
        {"INI_0_ProductName", "Brask"},
        {"INI_2_ProductCode", "9C6B"},
        {"INI_0_ResponseTime", "5000"},
        {"INI_3_VariationCode", "100"},
        {"INI_4_VerMinor", "0"},
        {"INI_9_IDMapVer", "1"},
        {"GEO_1_WavelengthLower", "400"},
        {"GEO_1_DataCount", "31"},
        {"VAL_1_SavedCountLimit", "5000"},
        {"MCN_3_MeasCondGeometry", "0"},
        {"MCN_4_MeasCondMode", "0"},
        {"MCN_21_SMCThreshold", "0.01"},
        {"OCN_15_AutoTargetThreshold", "0.01"},
        {"CDT_0_WhiteCalId", "12345678"},
        {"CDT_2_GlossCalId", "12345678"},
        {"MTR_2_Year", "23"},
        {"MTR_9_Month", "8"},
        {"MTR_10_Hour", "15"},
        {"CLS_2_Second", "20"},
        {"LMT_101_ParametricCMC1", "1@1"},
        {"LMT_101_ParametricDE000", "1@1@1"},
        {"LMT_101_ParametricDE94_special1", "1@1@1"},
        {"LMT_102_UpperEnableGreyScale_21", "0"},
        {"LMT_102_UpperValueE99o0", "1"},
        {"LMT_102_LowerValueStrengthXYZ_21", "0"},
        {"LMT_102_LowerEnableMI_20", "0"},
        {"LMT_106_IndexNo", "0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
        {"MSC_15_TraceabilityCal", "0"},
        {"MSC_15_TraceabilityGcalTable", "-1"},
        {"MSC_15_TraceabilityDiagTable", "0"},
        {"CDT_13_Year1", "00"},
        {"CDT_13_Montth0", "10"},
        {"CDT_13_uuid1", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
        {"MTR_12_Year00-", "00"},
        {"MTR_12_Month00-", "10"},
        {"MTR_12_Second00-", "10"},
        {"CAI_4_CameraID", "CAMERA"},
        {"CAI_9_ExposureTime", "540"},
        {"CAI_10_CameraGain", "150"},
        {"STS_6_MesCalStatus4_", "1"},
        {"STS_7_MesCalStatus0_", "0"},
        {"COM_2_TriggerMode", "0"},
    });
    for (const char* absent : {"CDT_13_Month0", "CDT_13_Year", "MTR_12_Year01-", "MTR_12_Year0-0", "STS_6_Year1_",
                               "CAI_11_CameraImageDataRow", "CAI_11_CameraImageDataCol", "CAI_3_CameraPower",
                               "LMT_102_UpperValueGU0"})
        EXPECT_EQ(map.count(absent), 0u) << absent;
    // The zero-calibration date of area 0 only.
    EXPECT_EQ(CountPrefix(map, "STS_6_Year"), 1u);
    EXPECT_EQ(map.count("STS_6_Second0_"), 1u);
    // 4 parametric keys and 64 items of 4 fields, per data type.
    EXPECT_EQ(CountPrefix(map, "LMT_101_"), 8u);
    EXPECT_EQ(CountPrefix(map, "LMT_102_"), 512u);
    std::size_t upperValues = 0;
    for (const auto& [key, value] : map)
        if (key.rfind("LMT_102_UpperValue", 0) == 0) {
            ++upperValues;
            EXPECT_EQ(value, "1") << key;
        }
    EXPECT_EQ(upperValues, 128u);
    EXPECT_EQ(sim.Geometry, 0);
    EXPECT_EQ(sim.MeasurementMode, 1);
}

TEST_F(BraskOfflineUnit, CameraImageSizeReadsEachKeyInItsRange) {
    Brask_1_CAIG_11 none;
    HalvoOffline(context, none);
    EXPECT_EQ(none.CameraImageDataRow->value, 0);
    EXPECT_EQ(none.CameraImageDataCol->value, 0);

    const OfflineMap before = map;
    map["CAI_11_CameraImageDataRow"] = "640";
    map["CAI_11_CameraImageDataCol"] = "140";
    Brask_1_CAIG_11 size;
    HalvoOffline(context, size);
    EXPECT_EQ(size.CameraImageDataRow->value, 640);
    EXPECT_EQ(size.CameraImageDataCol->value, 140);

    // A row above 640 fails before the column is read; a bad column keeps
    // the row that was read before it.
    struct Case {
        const char* row;
        const char* col;
        int wantRow;
    };
    for (const Case& k : {Case{"641", "140", 0}, Case{"abc", "140", 0}, Case{"-1", "140", 0}, Case{"12", "641", 12},
                          Case{"12", "1 4", 12}}) {
        SCOPED_TRACE(std::string(k.row) + " / " + k.col);
        map["CAI_11_CameraImageDataRow"] = k.row;
        map["CAI_11_CameraImageDataCol"] = k.col;
        Brask_1_CAIG_11 c;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, c); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(c.CameraImageDataRow->value, k.wantRow);
        EXPECT_EQ(c.CameraImageDataCol->value, 0);
    }
    // The reader never writes the map.
    map.erase("CAI_11_CameraImageDataRow");
    map.erase("CAI_11_CameraImageDataCol");
    EXPECT_EQ(map, before);
}

TEST_F(BraskOfflineUnit, CameraPowerIsZeroOrOne) {
    Brask_1_CAIG_3 absent;
    HalvoOffline(context, absent);
    EXPECT_EQ(absent.CameraPower->value, 0);
    map["CAI_3_CameraPower"] = "1";
    Brask_1_CAIG_3 on;
    HalvoOffline(context, on);
    EXPECT_EQ(on.CameraPower->value, 1);
    for (const char* bad : {"2", "abc", "65537", "1.5"}) {
        SCOPED_TRACE(bad);
        map["CAI_3_CameraPower"] = bad;
        Brask_1_CAIG_3 c;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, c); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(c.CameraPower->value, 0);
    }
}

TEST_F(BraskOfflineUnit, TriggerResetKeepsNoKey) {
    const OfflineMap before = map;
    Brask_1_COMS_4 reset;
    HalvoOffline(context, reset);
    EXPECT_EQ(map, before);
}

}  // namespace
