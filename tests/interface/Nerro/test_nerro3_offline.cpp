// A simulated Nerro of protocol version 3 through the exported functions:
// its default map, the capability records of the class, the four-way UV
// setting and its interlock, and the latest data under UV setting 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro3Offline : public velto::test::HalvoApiTest {
protected:
    Nerro3Offline() : HalvoApiTest("Nerro_3") {}

    void Measure() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
};

TEST_F(Nerro3Offline, DefaultMapIsTheVersionThreeInstrument) {
    const auto map = Map();
    velto::test::ExpectMapEntries(map, {
        {"INI_0_ProductName", "Nerro"},
        {"INI_9_IDMapVer", "3"},
        {"INI_4_VerMinor", "20"},
        {"MCN_19_MeasCondUV", "0"},
        {"OCN_15_AutoTargetThreshold", "0.01"},
        {"LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
        {"MSC_15_TraceabilityDiagTable", "0"},
        {"CDT_13_Year0", "00"},
        {"CDT_13_Montth1", "10"},
        {"CDT_13_uuid1", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
        {"CDT_23_uuid0", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2"},
        {"LMT_102_UpperValueTintG_21", "1"},
    });
    // Every key of version 2's map is kept; beyond them version 3 holds only
    // its own kinds: the UV setting, the auto-target threshold, the
    // selection, the traceability and the calibration records (the
    // builder's exact keys are held by the offline unit's test).
    ASSERT_NO_FATAL_FAILURE(Become("Nerro_2"));
    const auto two = Map();
    for (const auto& entry : two) EXPECT_EQ(map.count(entry.first), 1u) << entry.first;
    const std::vector<std::string> own = {"MCN_19_", "OCN_15_", "LMT_106_", "MSC_15_", "CDT_13_", "CDT_23_"};
    for (const auto& entry : map) {
        const std::string& key = entry.first;
        EXPECT_TRUE(two.count(key) || std::any_of(own.begin(), own.end(), [&](const std::string& prefix) {
                        return key.rfind(prefix, 0) == 0;
                    }))
            << key;
    }
}

TEST_F(Nerro3Offline, CapabilitiesOfTheClass) {
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUv), (std::vector<int>{0, 1, 7, 9}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfEquation), (std::vector<int>{0, 1, 2, 3, 4, 7, 8}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfTarget), (std::vector<int>{1, 1100}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTarget), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTargetThreshold), (std::vector<int>{1, 999}));
    const auto custom = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
    ASSERT_EQ(custom.size(), 74u);
    EXPECT_EQ(custom[30], 31);
    EXPECT_EQ(custom[32], -1);
    EXPECT_EQ(custom.back(), -42);
    const auto items = Capability(VeltoSDK_GetCapabilityOfToleranceItem);
    ASSERT_EQ(items.size(), 43u);
    EXPECT_EQ(items[26], -30);
    EXPECT_EQ(items[27], -37);
    EXPECT_EQ(items.back(), -52);
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    ASSERT_EQ(functions.size(), 80u);
    EXPECT_EQ(functions.front(), 1000);
    EXPECT_EQ(functions.back(), 1558);
}

TEST_F(Nerro3Offline, UvSettingSevenTravelsAsThreeAndKeepsItsInterlock) {
    ASSERT_EQ(VeltoSDK_SetUv(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "3");
    int32_t uv = -1;
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 7);
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "2");
    SetMapValue("MCN_3_MeasCondGeometry", "2");
    EXPECT_EQ(VeltoSDK_SetUv(no, 7), 170);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "2");
    EXPECT_EQ(VeltoSDK_SetUv(no, 2), VELTO_RET_BAD_PARAM);
    SetMapValue("MCN_19_MeasCondUV", "5");
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro3Offline, LatestDataUnderUvSevenFollowTheSpecularComponent) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    std::vector<double> out(39, -1.0);
    // Specular component 1: data type 11 is Ref1, 10 is refused.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetUv(no, 7), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 11, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[20], 0.0);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    std::vector<double> full(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 5, full.data()), VELTO_RET_OK);
    EXPECT_GT(full[20], 0.0);
    // Specular component 2 (which UV 7 refuses to be set under it): nothing.
    EXPECT_NE(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    SetMapValue("MCN_19_MeasCondUV", "3");
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 11, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_LoadLatestData(no), 170);

    // Specular component 0: data types 5 and 6 are records 10 and 12.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(LatestSpec(5), LatestSpec(10));
    EXPECT_EQ(LatestSpec(6), LatestSpec(12));
    EXPECT_NE(LatestSpec(10), LatestSpec(12));
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 11, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[0], 0.0);
    // Under any other UV setting 5 and 6 have no data.
    ASSERT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 5, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 5, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 3, out.data()), VELTO_RET_BAD_PARAM);
}

}  // namespace
