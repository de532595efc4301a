// A simulated Nerro of protocol version 2 through the exported functions:
// its default map, the capability records of the class, the three-way UV
// setting in the map, the latest data of a simulated measurement per UV
// setting, and the injected error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro2Offline : public velto::test::HalvoApiTest {
protected:
    Nerro2Offline() : HalvoApiTest("Nerro_2") {}

    void Measure() {
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
};

TEST_F(Nerro2Offline, DefaultMapIsTheVersionTwoInstrument) {
    const auto map = Map();
    velto::test::ExpectMapEntries(map, {
        {"INI_0_ProductName", "Nerro"},
        {"INI_9_IDMapVer", "2"},
        {"INI_4_VerMinor", "10"},
        {"STV_1_SavedCountLimit", "1000"},
        {"MCN_3_MeasCondGeometry", "0"},
        {"MCN_21_SMCThreshold", "0.01"},
        {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
        {"LMT_101_ParametricCMC1", "1@1"},
        {"LMT_101_ParametricDE001", "1@1@1"},
        {"LMT_102_UpperValueL0", "1"},
        {"LMT_102_UpperEnableL0", "0"},
        {"LMT_102_LowerEnableL0", "0"},
        {"LMT_102_LowerValueL0", "0"},
        {"LMT_102_UpperValueGreyScale_21", "1"},
        {"LMT_102_UpperValueWIG0", "1"},
        {"LMT_102_LowerEnableTintG1", "0"},
        {"LMT_102_UpperValueWIG_20", "1"},
        {"LMT_102_UpperValueTintG_21", "1"},
    });
    EXPECT_EQ(map.count("MCN_19_MeasCondUV"), 0u);
    // The builder's tolerance keys (every item of both condition sets and
    // the whiteness and tint items, per data type).
    std::size_t tolerance = 0;
    for (const auto& [key, value] : map) tolerance += key.rfind("LMT_", 0) == 0;
    EXPECT_EQ(tolerance, 566u);
    int count = -1;
    ASSERT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), VELTO_RET_OK);
    EXPECT_EQ(count, static_cast<int>(map.size()));
    // Beside them, exactly version 1's keys (the offline unit's tests hold
    // the builder's).
    ASSERT_NO_FATAL_FAILURE(Become("Nerro_1"));
    EXPECT_EQ(velto::test::KeysWithout(map, "LMT_"), velto::test::KeysWithout(Map(), "LMT_"));
}

TEST_F(Nerro2Offline, CapabilitiesOfTheClass) {
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUv), (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond), (std::vector<int>{0, 1, 3, 4, 5}));
    const auto custom = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
    ASSERT_EQ(custom.size(), 66u);
    EXPECT_EQ(std::count(custom.begin(), custom.end(), 30), 0);
    EXPECT_EQ(custom[29], 29);
    EXPECT_EQ(custom[30], 31);
    EXPECT_EQ(custom[31], 32);
    EXPECT_EQ(custom.back(), -34);
    const auto items = Capability(VeltoSDK_GetCapabilityOfToleranceItem);
    ASSERT_EQ(items.size(), 35u);
    EXPECT_EQ(items[25], -26);
    EXPECT_EQ(std::vector<int>(items.end() - 9, items.end()),
              (std::vector<int>{-30, -37, -38, -39, -40, -41, -42, -43, -44}));
    // Unchanged from the protocol-1 class.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasMode), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Nerro2Offline, UvSettingAndInjectedError) {
    int32_t uv = -1;
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 0);
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "2");
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 9);
    EXPECT_EQ(VeltoSDK_SetUv(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "2");
    SetMapValue("MCN_19_MeasCondUV", "3");
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_BAD_PARAM);
    SetMapValue("MCN_19_MeasCondUV", "1");

    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    uv = -1;
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_TIMEOUT);
    EXPECT_EQ(uv, -1);
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 1);
}

TEST_F(Nerro2Offline, LatestDataPerUvSetting) {
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, out.data()), VELTO_RET_NO_DATA);
    ASSERT_NO_FATAL_FAILURE(Measure());

    // Setting 0: data types 1 and 10 are the same spectrum; 12 is refused.
    std::vector<double> sci(39, -1.0);
    std::vector<double> sci0(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, sci.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, sci0.data()), VELTO_RET_OK);
    // (Equal up to the simulator's one variation factor per spectrum.)
    ASSERT_GT(sci0[20], 0.0);
    for (int i = 0; i < 39; ++i) EXPECT_NEAR(sci[i] / sci[20], sci0[i] / sci0[20], 1e-5) << i;
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 12, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 3, out.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 16, out.data()), VELTO_RET_BAD_PARAM);

    // Setting 9: the three UV conditions, no plain SCI or SCE.
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    std::vector<double> uvCut(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 14, uvCut.data()), VELTO_RET_OK);
    EXPECT_GT(uvCut[20], 0.0);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    for (int type : {0, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, type, out.data()), VELTO_RET_OK) << type;
    const VeltoColorCond lab{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    std::vector<double> color(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 15, &lab, color.data()), VELTO_RET_OK);
    EXPECT_GT(color[0], 0.0);
    EXPECT_LT(color[0], 100.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 12, &lab, color.data()), VELTO_RET_OK);
    EXPECT_GT(color[0], 0.0);
}

}  // namespace
