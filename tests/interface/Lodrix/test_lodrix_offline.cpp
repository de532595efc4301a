// Simulated Lodrix instruments of protocol versions 1 and 2 through the
// exported functions: the default maps, the capability records of the two
// classes, calibration status and calibrations, the measurement mode and
// the UV setting in the map, the latest data per UV setting and the usage
// counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

class LodrixOffline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<int> {
protected:
    LodrixOffline() : HalvoApiTest("Lodrix_" + std::to_string(GetParam())) {}

    bool Version2() const { return GetParam() == 2; }
    void Measure() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
};

INSTANTIATE_TEST_SUITE_P(Versions, LodrixOffline, ::testing::Values(1, 2), velto::test::CaseName{"Version"});

TEST_P(LodrixOffline, DefaultMapOfTheVersion) {
    const auto map = Map();
    const struct {
        const char* key;
        const char* value[2];  // version 1, version 2
    } defaults[] = {
        {"INI_0_ProductName", {"Lodrix", "Lodrix"}},
        {"INI_3_VariationCode", {"200", "200"}},
        {"INI_4_VerMinor", {"00", "10"}},
        {"INI_9_IDMapVer", {"1", "2"}},
        {"STV_1_SavedCountLimit", {"1000", "1000"}},
        {"VAL_1_SavedCountLimit", {"5100", "5100"}},
        {"MCN_4_MeasCondMode", {"0", "0"}},
        {"CDT_0_WhiteCalId", {"12345678", "12345678"}},
        {"CLS_3_AnnualCalInterval", {"1", "1"}},
        {"LMT_101_ParametricCMC0", {"1@1", "1@1"}},
        {"LMT_101_ParametricDE941", {"1@1@1", "1@1@1"}},
        {"LMT_102_UpperValueGreyScale_21", {"1", "1"}},
        {"LMT_102_UpperEnableMI_20", {"0", "0"}},
        {"LMT_102_LowerValueL0", {"0", "0"}},
    };
    for (const auto& d : defaults) {
        const auto it = map.find(d.key);
        ASSERT_NE(it, map.end()) << d.key;
        EXPECT_EQ(it->second, d.value[GetParam() - 1]) << d.key;
    }
    EXPECT_EQ(map.count("MCN_19_MeasCondUV"), 0u);
    EXPECT_EQ(map.count("OCN_15_AutoTargetThreshold"), 0u);
    EXPECT_EQ(map.count("LMT_102_UpperValueGU0"), 0u);
    EXPECT_EQ(map.count("LMT_102_UpperValueWIG_21"), Version2() ? 1u : 0u);
    std::size_t limits = 0;
    for (const auto& [key, value] : map) {
        EXPECT_NE(key.rfind("LMT_112", 0), 0u) << key;
        limits += key.rfind("LMT_", 0) == 0;
    }
    EXPECT_EQ(limits, Version2() ? 550u : 518u);
    int count = -1;
    ASSERT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), VELTO_RET_OK);
    EXPECT_EQ(count, static_cast<int>(map.size()));
    // Beside the tolerance keys, both versions hold the same keys (the
    // offline unit's tests hold the builder's).
    ASSERT_NO_FATAL_FAILURE(Become(Version2() ? "Lodrix_1" : "Lodrix_2"));
    EXPECT_EQ(velto::test::KeysWithout(map, "LMT_"), velto::test::KeysWithout(Map(), "LMT_"));
}

TEST_P(LodrixOffline, CapabilitiesOfTheClass) {
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasMode), (std::vector<int>{1, 3}));
    if (Version2())
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond), (std::vector<int>{0, 1, 3, 4, 5}));
    else
        EXPECT_TRUE(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond, VELTO_RET_NOT_SUPPORTED).empty());
    const auto custom = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
    EXPECT_EQ(custom.size(), Version2() ? 65u : 61u);
    EXPECT_EQ(std::count(custom.begin(), custom.end(), 23), 0);
    EXPECT_EQ(std::count(custom.begin(), custom.end(), -20), 0);
    EXPECT_EQ(custom.back(), Version2() ? -34 : -32);
    const auto items = Capability(VeltoSDK_GetCapabilityOfToleranceItem);
    EXPECT_EQ(items.size(), Version2() ? 34u : 32u);
    EXPECT_EQ(std::count(items.begin(), items.end(), -20), 0);
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    EXPECT_EQ(functions.size(), 71u);
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 1020), 0);
    EXPECT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_NOT_SUPPORTED);
    VeltoDateTime date{};
    EXPECT_EQ(VeltoSDK_GetGlossCalibrationDate(no, &date), VELTO_RET_NOT_SUPPORTED);
}

TEST_P(LodrixOffline, CalibrationStatusFollowsTheCalibrations) {
    int32_t status = -1;
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 1);
    SetMapValue("CLS_6_UserCalEnable", "1");
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 5);
    SetMapValue("CLS_6_UserCalEnable", "0");
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 3);
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &date), VELTO_RET_OK);
    EXPECT_GE(date.year, 2000);
}

TEST_P(LodrixOffline, MeasurementModeInTheMap) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    SetMapValue("DEV_19_InstrumentMode", "1");
    EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 3), VELTO_RET_CONDITION_CONFLICT);
    EXPECT_EQ(MapValue("MCN_4_MeasCondMode"), "0");
    SetMapValue("DEV_19_InstrumentMode", "0");
    SetMapValue("MCN_19_MeasCondUV", "3");
    EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, 3), VELTO_RET_CONDITION_CONFLICT);
    EXPECT_EQ(MapValue("MCN_4_MeasCondMode"), "0");
    SetMapValue("MCN_19_MeasCondUV", "0");

    SetMapValue("MCN_20_SMC", "1");
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_4_MeasCondMode"), "1");
    EXPECT_EQ(MapValue("MCN_20_SMC"), "0");
    int32_t mode = -1;
    ASSERT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 3);
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 1);
    SetMapValue("MCN_4_MeasCondMode", "2");
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), VELTO_RET_BAD_PARAM);
}

TEST_P(LodrixOffline, UvSetting) {
    int32_t uv = -1;
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 0);
    if (!Version2()) {
        EXPECT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_BAD_PARAM);
        return;
    }
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "2");
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 9);
    EXPECT_EQ(VeltoSDK_SetUv(no, 7), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "2");
}

TEST_P(LodrixOffline, LatestData) {
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 3, out.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, out.data()), VELTO_RET_BAD_PARAM);
    ASSERT_NO_FATAL_FAILURE(Measure());
    std::vector<double> sci(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, sci.data()), VELTO_RET_OK);
    EXPECT_GT(sci[20], 0.0);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[20], 0.0);
    int32_t count = -1;
    ASSERT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), VELTO_RET_OK);
    EXPECT_EQ(count, 0);
    if (!Version2()) {
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, out.data()), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 10, out.data()), VELTO_RET_BAD_PARAM);
        return;
    }
    // UV 0: type 10 is type 1's spectrum (up to the simulator's variation
    // factor); type 12 is present and zero after a load.
    std::vector<double> sci0(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, sci.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 10, sci0.data()), VELTO_RET_OK);
    EXPECT_EQ(sci, sci0);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 12, out.data()), VELTO_RET_NO_DATA);

    // UV 9: types 1 and 2 refused before the exchange (the injected error
    // stays pending), type 12 answered.
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    int32_t uv = -1;
    EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_TIMEOUT);
    ASSERT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
    ASSERT_EQ(uv, 9);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 12, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[20], 0.0);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    for (int type : {10, 12, 14})
        EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, type, out.data()), VELTO_RET_OK) << type;
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);

    // UV 1: type 10 exchanges, then is refused.
    ASSERT_EQ(VeltoSDK_SetUv(no, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, out.data()), VELTO_RET_NO_DATA);
    const VeltoColorCond lab{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    std::vector<double> color(39, -1.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 12, &lab, color.data()), VELTO_RET_OK);
    EXPECT_GT(color[0], 0.0);
    EXPECT_LT(color[0], 100.0);
}

TEST_P(LodrixOffline, MetricsTable) {
    const std::vector<std::string> measured = {"MeasTimes",        "MeasTimesForTrigger", "MeasTimesForMAV",
                                               "MeasTimesForSAV",  "MeasTimesForSCI",     "MeasTimesForSCE"};
    for (std::size_t i = 0; i < measured.size(); ++i) SetMapValue("MTR_4_" + measured[i], std::to_string(10 + i));
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 103, 7), VELTO_RET_OK);
    for (std::size_t i = 0; i < measured.size(); ++i)
        EXPECT_EQ(MapValue("MTR_4_" + measured[i]), i == 2 ? "7" : std::to_string(10 + i)) << measured[i];
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForSCIE"), Version2() ? "0" : "<absent>");
    if (Version2()) {
        ASSERT_EQ(VeltoSDK_SetMetrics(no, 112, 7), VELTO_RET_OK);
        EXPECT_EQ(MapValue("MTR_4_MeasTimesForSCIE"), "7");
        EXPECT_EQ(MapValue("MTR_4_MeasTimesForMAV"), "7");
        int value = -1;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, 122, &value), VELTO_RET_OK);
        EXPECT_EQ(value, 0);
    } else {
        EXPECT_EQ(VeltoSDK_SetMetrics(no, 112, 7), VELTO_RET_BAD_PARAM);
    }
    int value = -1;
    for (int id : {102, 203, 303, 411, 1079, 1206}) {
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &value), VELTO_RET_BAD_PARAM) << id;
        EXPECT_EQ(VeltoSDK_SetMetrics(no, id, 1), VELTO_RET_BAD_PARAM) << id;
    }
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 405, 3), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 410, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForUp"), "3");
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForST"), "4");
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForMeasSurface"), "0");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1000, 5), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1558, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes0"), "5");
    EXPECT_EQ(MapValue("MTR_7_FuncTimes76"), "6");

    // A negative value is refused before anything is exchanged: the
    // injected error is still pending afterwards.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &value), VELTO_RET_TIMEOUT);

    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1, 42), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_3_PowerOnTimes"), "42");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 42);
    SetMapValue("MTR_4_MeasTimes", "2147483647");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 101, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 2147483647);
    SetMapValue("MTR_4_MeasTimes", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &value), VELTO_RET_BAD_PARAM);
}

}  // namespace
