// A simulated Lodrix of protocol version 3 through the exported functions:
// the capability records of the class, the tolerance-item views, the
// injected error, the four-way UV setting, the latest data as one table of
// data types, the auto target and the usage counters per function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Lodrix3Offline : public velto::test::HalvoApiTest {
protected:
    Lodrix3Offline() : HalvoApiTest("Lodrix_3") {}

    void Measure() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
};

TEST_F(Lodrix3Offline, CapabilitiesOfTheClass) {
    VeltoCapability target{};
    ASSERT_EQ(VeltoSDK_GetCapabilityOfTarget(no, &target), VELTO_RET_OK);
    EXPECT_EQ(target.cap_type, 2);
    EXPECT_EQ(std::vector<int>(target.list, target.list + target.cap_size), (std::vector<int>{1, 1100}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUv), (std::vector<int>{0, 1, 7, 9}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfEquation), (std::vector<int>{0, 1, 2, 3, 4, 7, 8}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTarget), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTargetThreshold), (std::vector<int>{1, 999}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSample), (std::vector<int>{1, 5100}));
    const auto custom = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
    ASSERT_EQ(custom.size(), 73u);
    EXPECT_EQ(custom[22], 22);
    EXPECT_EQ(custom[23], 24);
    EXPECT_EQ(custom[50], -19);
    EXPECT_EQ(custom[51], -21);
    EXPECT_EQ(custom.back(), -42);
    const auto items = Capability(VeltoSDK_GetCapabilityOfToleranceItem);
    ASSERT_EQ(items.size(), 42u);
    EXPECT_EQ(items[18], -19);
    EXPECT_EQ(items[19], -21);
    EXPECT_EQ(items[25], -30);
    EXPECT_EQ(items.back(), -52);
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    ASSERT_EQ(functions.size(), 77u);
    EXPECT_EQ(std::vector<int>(functions.begin(), functions.begin() + 4), (std::vector<int>{1000, 1010, 1030, 1070}));
    EXPECT_EQ(functions.back(), 1558);
    // Not supported by this class or its bases.
    Capability(VeltoSDK_GetCapabilityOfMeasType, VELTO_RET_NOT_SUPPORTED);
    Capability(VeltoSDK_GetCapabilityOfDirection, VELTO_RET_NOT_SUPPORTED);
    Capability(VeltoSDK_GetCapabilityOfWireless, VELTO_RET_NOT_SUPPORTED);
    VeltoCapability observer{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfObserver(no, 2, &observer), VELTO_RET_BAD_PARAM);
}

TEST_F(Lodrix3Offline, InjectedErrorFailsOneCommandOnly) {
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    int32_t uv = -1;
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), 210);
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 0);
    // A pending error thrown by the first of the two auto-target commands
    // leaves both keys unwritten.
    const std::string before = Snapshot();
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 1.5f), 210);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Lodrix3Offline, UvSettingTravelsByTheProtocolThreeTable) {
    const struct {
        int uv;
        const char* code;
    } rows[] = {{0, "0"}, {1, "1"}, {7, "3"}, {9, "2"}};
    for (const auto& r : rows) {
        ASSERT_EQ(VeltoSDK_SetUv(no, r.uv), VELTO_RET_OK) << r.uv;
        EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), r.code);
        int32_t uv = -1;
        ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
        EXPECT_EQ(uv, r.uv);
    }
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetUv(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    int32_t uv = -1;
    for (const char* bad : {"4", "x", "3x"}) {
        SetMapValue("MCN_19_MeasCondUV", bad);
        EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_BAD_PARAM) << bad;
    }
    EXPECT_EQ(VeltoSDK_GetUv(no, nullptr), VELTO_RET_BAD_PARAM);
    // Full UV and UV cut conflict with geometry 2 and measurement mode 1.
    ASSERT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_OK);
    SetMapValue("MCN_3_MeasCondGeometry", "2");
    EXPECT_EQ(VeltoSDK_SetUv(no, 7), 170);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "0");
}

TEST_F(Lodrix3Offline, LatestDataFollowTheUvSettingTable) {
    std::vector<double> out(39, -1.0);
    // Before any load there is no entry.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 10, out.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    ASSERT_NO_FATAL_FAILURE(Measure());
    // Types without a row, at any UV setting.
    for (int type : {0, 3, 4, 7, 16, -1})
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, out.data()), VELTO_RET_BAD_PARAM) << type;
    // UV setting 9: types 1 and 2 are refused, 10 to 15 answered.
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    for (int type : {10, 11, 12, 13, 14, 15}) {
        std::fill(out.begin(), out.end(), -1.0);
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, out.data()), VELTO_RET_OK) << type;
        EXPECT_GT(out[20], 0.0) << type;
    }
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 5, out.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 14, out.data()), VELTO_RET_OK);
    // UV setting 0: 12 is requested and then refused.
    ASSERT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 12, out.data()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_OK);
    // Colour with illuminant 14 is refused by the colour computation.
    VeltoColorCond cond{};
    cond.obs = 0;
    cond.illl = 14;
    cond.colorSpace = 0;
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, &cond, out.data()), VELTO_RET_BAD_PARAM);
    cond.illl = 1;
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, &cond, out.data()), VELTO_RET_OK);
    cond.colorSpace = 5;
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, &cond, out.data()), VELTO_RET_BAD_PARAM);
}

TEST_F(Lodrix3Offline, LatestDataUnderUvSevenFollowTheSpecularComponent) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetUv(no, 7), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 11, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[20], 0.0);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, out.data()), VELTO_RET_NO_DATA);
    for (int type : {1, 2, 14, 15})
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, out.data()), VELTO_RET_NO_DATA) << type;
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(LatestSpec(5), LatestSpec(11));
    EXPECT_EQ(LatestSpec(6), LatestSpec(13));
    EXPECT_NE(LatestSpec(11), LatestSpec(13));
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 10, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    // A specular component above 1 under UV 7: no data, a load conflicts.
    ASSERT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    SetMapValue("MCN_19_MeasCondUV", "3");
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 11, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_LoadLatestData(no), 170);
    // Types 5 and 6 need UV 7 now, whatever the cache holds.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    SetMapValue("MCN_19_MeasCondUV", "0");
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 5, out.data()), VELTO_RET_NO_DATA);
}

TEST_F(Lodrix3Offline, AutoTargetIsCheckedWholeBeforeAnythingIsWritten) {
    int32_t on = -1;
    float threshold = -1.0f;
    ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_OK);
    EXPECT_EQ(on, 0);
    if (MapValue("OCN_15_AutoTargetThreshold") == "<absent>") {
        EXPECT_EQ(threshold, 0.0f);
    }
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 2, 1.0f), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 10.0f), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 0.0f), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(VeltoSDK_SetAutoTarget(no, 1, 2.5f), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_14_AutoTarget"), "1");
    ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_OK);
    EXPECT_EQ(on, 1);
    EXPECT_FLOAT_EQ(threshold, 2.5f);
    SetMapValue("OCN_14_AutoTarget", "2");
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, nullptr, &threshold), VELTO_RET_BAD_PARAM);
}

TEST_F(Lodrix3Offline, MetricsByFunctionCodeAndByCounter) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1216, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes89"), "3");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1216, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1000, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes0"), "7");
    const std::string before = Snapshot();
    for (int code : {1079, 1206, 1020, 1075, 9999})
        EXPECT_EQ(VeltoSDK_SetMetrics(no, code, 1), VELTO_RET_BAD_PARAM) << code;
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1206, &value), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1000, -5), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    // The counters of the earlier versions go through the MTR_4 keys.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 104, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForSAV"), "12");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 104, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1216, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 104, nullptr), VELTO_RET_BAD_PARAM);
}

}  // namespace
