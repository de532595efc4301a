// A simulated protocol-1 Wexo driven through the exported C functions, as an
// application drives it: offline switch, connect "Wexo_1", the default map,
// the capability list, identity, calibration, measurement, the eighteen
// latest spectra and their host copy, white-calibration data, dates and an
// injected error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"

namespace {

// The offline fixture of the interface tests, on the port of a protocol-1
// multi-angle instrument.
class WexoOfflineApi : public velto::test::HalvoApiTest {
protected:
    WexoOfflineApi() : HalvoApiTest("Wexo_1") {}

    void CalibrateAndMeasure() {
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
        int32_t status = -1;
        ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
        ASSERT_EQ(status, 0);
    }
    std::vector<int32_t> Values(const VeltoCapability& cap) {
        return std::vector<int32_t>(cap.list, cap.list + cap.cap_size);
    }
};

constexpr double kUntouched = -7.25;

TEST_F(WexoOfflineApi, DefaultMapHoldsTheFactoryState) {
    const auto map = Map();
    EXPECT_EQ(map.at("INI_0_ProductName"), "Wexo");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "1");
    EXPECT_EQ(map.at("INI_4_VerMinor"), "00");
    EXPECT_EQ(map.at("GEO_1_DataCount"), "31");
    EXPECT_EQ(map.at("MCN_3_MeasCondGeometry"), "63");
    EXPECT_EQ(map.at("LMT_1_Parametric5"), "1@1");
    EXPECT_EQ(map.at("LMT_3_Parametric0"), "1@1@1");
    EXPECT_EQ(map.count("LMT_1_Parametric6"), 0u);
    EXPECT_EQ(map.at("LMT_26_UpperValue3-1"), "1");
    EXPECT_EQ(map.at("LMT_38_LowerEnable5-1"), "0");
    EXPECT_EQ(map.at("LMT_10_UpperEnable0-0"), "0");
    EXPECT_EQ(map.count("LMT_10_UpperEnable0-2"), 0u);
    EXPECT_EQ(map.at("MTR_10_Uuid").size(), 31u);
    EXPECT_EQ(map.at("COM_1_RemoteMode"), "1");  // written by the connect
    for (const auto& [key, value] : map) {
        EXPECT_NE(key.rfind("LMT_15_", 0), 0u) << key;
        EXPECT_FALSE(key.size() >= 3 && key.compare(key.size() - 3, 3, "-1-") == 0) << key;
        EXPECT_NE(key.back(), '-') << key;
    }
    std::size_t tolerance = 0, parametric = 0;
    for (const auto& [key, value] : map) {
        if (key.rfind("LMT_", 0) != 0) continue;
        (key.find("_Parametric") != std::string::npos ? parametric : tolerance) += 1;
    }
    EXPECT_EQ(parametric, 18u);
    EXPECT_EQ(tolerance, 624u);
    // No stored target or sample record.
    EXPECT_EQ(std::count_if(map.begin(), map.end(), [](const auto& e) { return e.first.rfind("STV_2_InputAttr", 0) == 0; }), 0);
}

TEST_F(WexoOfflineApi, CapabilityList) {
    VeltoCapability cap{};
    ASSERT_EQ(VeltoSDK_GetCapabilityOfMeasAngle(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(cap.cap_type, 1);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{1, 2, 4, 8, 16, 32}));
    EXPECT_EQ(VeltoSDK_GetCapabilityOfMeasMode(no, &cap), VELTO_RET_NOT_SUPPORTED);
    ASSERT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, 1, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, 0, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, 2, &cap), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_GetCapabilityOfLanguage(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfToleranceItem(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{-1, -2, -3, -4, -5, -21, -22, -23, -24, -25, -27, -28, -29}));
}

TEST_F(WexoOfflineApi, IdentityAndDates) {
    VeltoInstrumentInfo info{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(info.DataSize, 31);
    EXPECT_EQ(info.WaveLengthStart, 400);
    EXPECT_EQ(info.WaveLengthEnd, 700);
    EXPECT_EQ(info.WaveLengthPitch, 10);
    EXPECT_EQ(info.SerialNo, 99999999);
    EXPECT_EQ(info.VersionMajor, 1);
    EXPECT_EQ(info.VersionMinor, 0);
    EXPECT_EQ(info.VersionFree, 9999);
    EXPECT_STREQ(info.InstrumentName, "Wexo");

    VeltoInstrumentInfoEx ex{};
    std::memset(&ex, 0x5A, sizeof ex);
    ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &ex), VELTO_RET_OK);
    EXPECT_EQ(ex.VariationCode, 100);
    EXPECT_EQ(std::string(ex.ProductCode, 4), "A9DT");
    EXPECT_TRUE(std::all_of(ex.ProductCode + 4, ex.ProductCode + 32, [](char ch) { return ch == 0; }));
    EXPECT_EQ(std::string(ex.CustomCode, 2), std::string("0\0", 2));
    EXPECT_STREQ(ex.InstrumentName, "Wexo");

    // A name of 32 characters: the whole field in the plain record, a
    // terminated text of 31 in the extended one.
    const std::string name32(32, 'N');
    SetMapValue("INI_0_ProductName", name32);
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(std::string(info.InstrumentName, 32), name32);
    ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &ex), VELTO_RET_OK);
    EXPECT_EQ(std::string(ex.InstrumentName), std::string(31, 'N'));
    SetMapValue("INI_0_ProductName", name32 + "N");
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_BAD_PARAM);

    // The stored dates with their raw year byte.
    VeltoDateTime date{};
    SetMapValue("MTR_2_Year", "23");
    ASSERT_EQ(VeltoSDK_GetOptionalDate(no, 1, &date), VELTO_RET_OK);
    EXPECT_EQ(date.year, 23);
    EXPECT_EQ(date.month, 10);
    ASSERT_EQ(VeltoSDK_GetOptionalDate(no, 0, &date), VELTO_RET_OK);
    EXPECT_EQ(date.hour, 13);
    ASSERT_EQ(VeltoSDK_GetOptionalDate(no, 2, &date), VELTO_RET_OK);
    EXPECT_EQ(date.second, 20);
    EXPECT_EQ(VeltoSDK_GetOptionalDate(no, 3, &date), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetOptionalDate(no, 1, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoOfflineApi, StrictMapNumbers) {
    VeltoInstrumentInfo info{};
    SetMapValue("GEO_1_WavelengthPitch", "266");
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_BAD_PARAM);
    SetMapValue("GEO_1_WavelengthPitch", "10");
    SetMapValue("GEO_1_DataCount", "30");
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_BAD_PARAM);
    SetMapValue("GEO_1_DataCount", "31");
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);

    int32_t trigger = -1;
    SetMapValue("COM_2_TriggerMode", "abc");
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_BAD_PARAM);
    SetMapValue("COM_2_TriggerMode", "-1");
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetTriggerMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_2_TriggerMode"), "1");
    ASSERT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_OK);
    EXPECT_EQ(trigger, 1);
    EXPECT_EQ(VeltoSDK_SetTriggerMode(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTriggerMode(no, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("COM_2_TriggerMode"), "1");
}

TEST_F(WexoOfflineApi, CalibrationStatusFollowsTheSimulator) {
    int32_t status = -1;
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 1);  // white calibration missing
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoOfflineApi, PollingNeedsAWhiteCalibration) {
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t status = -1;
    EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_NOT_CALIBRATED);
    double data[39];
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, data), VELTO_RET_NO_DATA);  // nothing measured yet
    EXPECT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_NO_DATA);
}

TEST_F(WexoOfflineApi, MeasurementRoad) {
    CalibrateAndMeasure();
    EXPECT_EQ(MapValue("MEA_0_MeasControl"), "1");

    double data[39];
    std::fill(std::begin(data), std::end(data), kUntouched);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 13, data), VELTO_RET_OK);
    EXPECT_TRUE(std::all_of(data, data + 31, [](double v) { return v > 0.0 && v <= 1000.0; }));
    EXPECT_TRUE(std::all_of(data + 31, data + 39, [](double v) { return v == kUntouched; }));
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 18, data), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, -1, data), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, nullptr), VELTO_RET_BAD_PARAM);

    // The host copy: empty before the load, then 31 values and 8 zeros.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 13, data), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    for (int t = 0; t < 18; ++t) {
        std::fill(std::begin(data), std::end(data), kUntouched);
        ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, t, data), VELTO_RET_OK) << t;
        EXPECT_TRUE(std::all_of(data, data + 31, [](double v) { return v > 0.0; })) << t;
        EXPECT_TRUE(std::all_of(data + 31, data + 39, [](double v) { return v == 0.0; })) << t;
    }
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 18, data), VELTO_RET_BAD_PARAM);

    // Colour values from the instrument's spectrum and from the host copy.
    VeltoColorCond cond{};
    cond.obs = 0;
    cond.illl = 1;
    cond.colorSpace = 0;
    double direct[39] = {};
    double cached[39] = {};
    ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 2, &cond, direct), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 2, &cond, cached), VELTO_RET_OK);
    EXPECT_GT(cached[0], 0.0);
    EXPECT_NEAR(direct[0], cached[0], 0.5);
    cond.colorSpace = 5;
    EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, 2, &cond, cached), VELTO_RET_BAD_PARAM);
    cond.colorSpace = 3;  // the engine's range, not the capability list's
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 2, &cond, direct), VELTO_RET_OK);
}

TEST_F(WexoOfflineApi, WhiteCalibrationData) {
    double values[39];
    std::fill(std::begin(values), std::end(values), 100.0);
    values[0] = 150.0;
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 11, 4242, values), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_0_WhiteCalId"), "4242");
    const std::string stored = MapValue("CDT_1_WhiteCalData1-5");
    EXPECT_EQ(stored.rfind("150.000000@100.000000@", 0), 0u) << stored;
    int32_t status = -1;
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 1);  // new white data: the white calibration is to be redone

    int32_t id = 0;
    double back[39];
    std::fill(std::begin(back), std::end(back), kUntouched);
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 11, &id, back), VELTO_RET_OK);
    EXPECT_EQ(id, 4242);
    EXPECT_EQ(back[0], 150.0);
    EXPECT_EQ(back[30], 100.0);
    EXPECT_EQ(back[31], kUntouched);
    // A record never written reads as 31 zeros.
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 0, &id, back), VELTO_RET_OK);
    EXPECT_EQ(back[0], 0.0);

    // Refused values send nothing.
    const std::string before = Snapshot();
    values[3] = 150.5;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 4, 7, values), VELTO_RET_BAD_PARAM);
    values[3] = 100.0;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 4, 10000000, values), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 12, 7, values), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, -1, 7, values), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 4, 7, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // A stored list of 30 values, or a value out of range, is refused.
    std::string thirty = "100";
    for (int i = 1; i < 30; ++i) thirty += "@100";
    SetMapValue("CDT_1_WhiteCalData0-2", thirty);
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back), VELTO_RET_BAD_PARAM);
    SetMapValue("CDT_1_WhiteCalData0-2", thirty + "@49.999");
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back), VELTO_RET_BAD_PARAM);
    SetMapValue("CDT_1_WhiteCalData0-2", "50" + thirty.substr(3) + "@150");
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back), VELTO_RET_OK);
}

TEST_F(WexoOfflineApi, CalibrationDates) {
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &date), VELTO_RET_OK);  // stamped at the build
    EXPECT_GE(date.year, 2000);
    EXPECT_LT(date.year, 2100);  // the stored year counted from 2000 once
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, &date), VELTO_RET_NOT_CALIBRATED);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, &date), VELTO_RET_OK);
    EXPECT_GE(date.year, 2000);
    EXPECT_LT(date.year, 2100);
    EXPECT_GE(date.month, 1);
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoOfflineApi, InjectedErrorIsThrownByTheNextCommandOnly) {
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ClearTriggerData(no), VELTO_RET_TIMEOUT);
    EXPECT_EQ(VeltoSDK_ClearTriggerData(no), VELTO_RET_OK);

    // Inside an operation: the first command throws, nothing later runs.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_TIMEOUT);
    EXPECT_EQ(MapValue("MEA_0_MeasControl"), "<absent>");
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MEA_0_MeasControl"), "1");
}

}  // namespace
