// A simulated Jekra of protocol version 1 through the exported functions:
// the instrument information and its map edits, the default map, the
// capabilities, the latest data, the calibration data and the usage
// counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Jekra1Offline : public velto::test::HalvoApiTest {
protected:
    Jekra1Offline() : HalvoApiTest("Jekra_1") {}

    void Measure() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
    int Metric(int id) {
        int value = -1;
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &value), VELTO_RET_OK) << id;
        return value;
    }
};

TEST_F(Jekra1Offline, InstrumentInformationFromTheDefaultMap) {
    VeltoInstrumentInfo info{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(info.SerialNo, 99999999);
    char name[32] = "Jekra";  // 27 zero bytes after the name
    EXPECT_EQ(std::memcmp(info.InstrumentName, name, sizeof name), 0);
    EXPECT_EQ(info.VersionMajor, 1);
    EXPECT_EQ(info.VersionMinor, 0);
    EXPECT_EQ(info.VersionFree, 9999);
    EXPECT_EQ(info.DataSize, 31);
    EXPECT_EQ(info.WaveLengthStart, 400);
    EXPECT_EQ(info.WaveLengthEnd, 700);
    EXPECT_EQ(info.WaveLengthPitch, 10);
}

TEST_F(Jekra1Offline, MapEditsOfTheInformation) {
    const std::string name32(32, 'J');
    const struct {
        const char* key;
        std::string text;
        int code;
    } cases[] = {
        {"INI_0_SerialNo", "100000000", VELTO_RET_BAD_PARAM},
        {"INI_0_SerialNo", "-1", VELTO_RET_BAD_PARAM},
        {"INI_0_SerialNo", "abc", VELTO_RET_BAD_PARAM},
        {"INI_0_SerialNo", "99999999", VELTO_RET_OK},
        {"INI_0_ReceiveBufUpper", "23", VELTO_RET_BAD_PARAM},
        {"INI_0_ReceiveBufUpper", "8193", VELTO_RET_BAD_PARAM},
        {"INI_0_ReceiveBufUpper", "24", VELTO_RET_OK},
        {"INI_0_ReceiveBufUpper", "8192", VELTO_RET_OK},
        {"INI_0_PacketBufUpper", "0", VELTO_RET_BAD_PARAM},
        {"INI_0_PacketBufUpper", "10000", VELTO_RET_BAD_PARAM},
        {"INI_0_PacketBufUpper", "9999", VELTO_RET_OK},
        {"INI_0_ResponseTime", "100001", VELTO_RET_BAD_PARAM},
        {"INI_0_ResponseTime", "100000", VELTO_RET_OK},
        {"INI_0_ProductName", name32 + "J", VELTO_RET_BAD_PARAM},
        {"INI_4_VerMinor", "100", VELTO_RET_BAD_PARAM},
        {"GEO_1_WavelengthLower", "380", VELTO_RET_BAD_PARAM},
        {"GEO_1_WavelengthUpper", "740", VELTO_RET_BAD_PARAM},
        {"GEO_1_WavelengthPitch", "5", VELTO_RET_BAD_PARAM},
        {"GEO_1_DataCount", "39", VELTO_RET_BAD_PARAM},
        {"GEO_1_DataCount", "31", VELTO_RET_OK},
    };
    for (const auto& c : cases) {
        const std::string before = MapValue(c.key);
        SetMapValue(c.key, c.text);
        VeltoInstrumentInfo info{};
        info.SerialNo = -7;
        EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), c.code) << c.key << "=" << c.text;
        // A refused reply leaves the record as it was.
        if (c.code != VELTO_RET_OK) {
            EXPECT_EQ(info.SerialNo, -7) << c.key;
        }
        SetMapValue(c.key, before);
    }

    // A 32-character name fills the record without a terminator.
    SetMapValue("INI_0_ProductName", name32);
    VeltoInstrumentInfo info{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(std::string(info.InstrumentName, sizeof info.InstrumentName), name32);
}

TEST_F(Jekra1Offline, PendingErrorComesOnceFromTheFirstStep) {
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    VeltoInstrumentInfo info{};
    info.DataSize = -3;
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_TIMEOUT);
    EXPECT_EQ(info.DataSize, -3);
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(info.DataSize, 31);
}

TEST_F(Jekra1Offline, DefaultMap) {
    const auto map = Map();
    velto::test::ExpectMapEntries(map, {
        {"INI_0_ProductName", "Jekra"},
        {"INI_2_ProductCode", "AC5J"},
        {"INI_3_VariationCode", "300"},
        {"INI_4_VerMinor", "00"},
        {"INI_9_IDMapVer", "1"},
        {"GEO_1_WavelengthLower", "400"},
        {"GEO_1_DataCount", "31"},
        {"MCN_3_MeasCondGeometry", "0"},
        {"MCN_4_MeasCondMode", "0"},
        {"CDT_0_WhiteCalId", "12345678"},
        {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
        {"CLS_3_AnnualCalInterval", "1"},
        {"LMT_101_ParametricDE940", "1@1@1"},
        {"LMT_101_ParametricCMC1", "1@1"},
        {"LMT_102_UpperValueL0", "1"},
        {"LMT_102_UpperValueGreyScale_21", "1"},
        {"LMT_102_UpperEnableE001", "0"},
        {"LMT_102_LowerValueMI_20", "0"},
        {"CLS_6_UserCalEnable", "0"},
        {"COM_2_TriggerMode", "0"},
    });
    EXPECT_EQ(map.count("OCN_15_AutoTargetThreshold"), 0u);
    EXPECT_EQ(map.count("MCN_19_MeasCondUV"), 0u);
    std::size_t limits = 0;
    for (const auto& [key, value] : map) {
        EXPECT_NE(key.rfind("LMT_122_", 0), 0u) << key;
        limits += key.rfind("LMT_", 0) == 0;
    }
    EXPECT_EQ(limits, 518u);
    // Beside the tolerance keys, version 2 holds the same keys (the offline
    // unit's tests hold the builder's).
    ASSERT_NO_FATAL_FAILURE(Become("Jekra_2"));
    EXPECT_EQ(velto::test::KeysWithout(map, "LMT_"), velto::test::KeysWithout(Map(), "LMT_"));
}

TEST_F(Jekra1Offline, CapabilitiesOfTheClass) {
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasMode), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Capability(VeltoSDK_GetCapabilityOfMeasArea, VELTO_RET_NOT_SUPPORTED).empty());
    EXPECT_TRUE(Capability(VeltoSDK_GetCapabilityOfUv, VELTO_RET_NOT_SUPPORTED).empty());
    EXPECT_TRUE(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond, VELTO_RET_NOT_SUPPORTED).empty());
    const auto custom = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
    EXPECT_EQ(custom.size(), 61u);
    EXPECT_EQ(custom.front(), 0);
    EXPECT_EQ(custom.back(), -32);
    EXPECT_EQ(std::count(custom.begin(), custom.end(), 23), 0);
    EXPECT_EQ(std::count(custom.begin(), custom.end(), -20), 0);
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    EXPECT_EQ(functions.size(), 70u);
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 1106), 0);
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 1079), 1);
    EXPECT_EQ(functions.back(), 1558);

    int32_t value = 0;
    EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetUv(no, &value), VELTO_RET_NOT_SUPPORTED);
}

TEST_F(Jekra1Offline, LatestData) {
    std::vector<double> out(39, 0.0);
    VeltoColorCond cond{};
    // Type 0 is refused before the pointers are looked at.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 3, &cond, nullptr), VELTO_RET_BAD_PARAM);
    // No measurement yet.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA);

    ASSERT_NO_FATAL_FAILURE(Measure());
    std::fill(out.begin(), out.end(), -5.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_OK);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 31, [](double v) { return v > 0.0 && v <= 300.0; }));
    EXPECT_TRUE(std::all_of(out.begin() + 31, out.end(), [](double v) { return v == -5.0; }));
    // Geometry 0: the SCE spectrum is all zero.
    std::fill(out.begin(), out.end(), 0.0);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 2, out.data()), VELTO_RET_NO_DATA);

    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    std::fill(out.begin(), out.end(), -5.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[30], 0.0);
    EXPECT_TRUE(std::all_of(out.begin() + 31, out.end(), [](double v) { return v == 0.0; }));
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, out.data()), VELTO_RET_NO_DATA);
}

TEST_F(Jekra1Offline, CalibrationDataRefusalsWriteNothing) {
    std::vector<double> good(39, 100.0);
    auto with = [](std::size_t place, double value) {
        std::vector<double> v(39, 100.0);
        v[place] = value;
        return v;
    };
    const std::vector<double> low = with(30, 49.999), high = with(0, 150.001), edges = [&] {
        std::vector<double> v(39, 50.0);
        v[5] = 150.0;
        v[35] = 0.0;  // past the 31 values: never read
        v[36] = std::numeric_limits<double>::quiet_NaN();
        return v;
    }();
    int32_t id = 0;
    char userId[16] = {};
    std::vector<double> out(39, 0.0);
    const struct {
        const char* what;
        std::function<int()> call;
        int code;
    } cases[] = {
        {"white id 100000000", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 0, 100000000, good.data()); }, VELTO_RET_BAD_PARAM},
        {"white id -1", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 0, -1, good.data()); }, VELTO_RET_BAD_PARAM},
        {"white type 2", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 2, 1, good.data()); }, VELTO_RET_BAD_PARAM},
        {"white null data", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 2, 1, nullptr); }, VELTO_RET_BAD_PARAM},
        {"white 49.999", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 0, 1, low.data()); }, VELTO_RET_BAD_PARAM},
        {"white 150.001", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 1, 1, high.data()); }, VELTO_RET_BAD_PARAM},
        {"user id of 9", [&] { return VeltoSDK_SetUserCalibrationData(no, 0, "ABCDEFGHI", good.data()); }, VELTO_RET_BAD_PARAM},
        {"user null id", [&] { return VeltoSDK_SetUserCalibrationData(no, 0, nullptr, good.data()); }, VELTO_RET_BAD_PARAM},
        {"user type -1", [&] { return VeltoSDK_SetUserCalibrationData(no, -1, "AB", good.data()); }, VELTO_RET_BAD_PARAM},
        {"user 150.001", [&] { return VeltoSDK_SetUserCalibrationData(no, 0, "AB", high.data()); }, VELTO_RET_BAD_PARAM},
        {"get white null id", [&] { return VeltoSDK_GetWhiteCalibrationData(no, 0, nullptr, out.data()); }, VELTO_RET_BAD_PARAM},
        {"get white type 2", [&] { return VeltoSDK_GetWhiteCalibrationData(no, 2, &id, out.data()); }, VELTO_RET_BAD_PARAM},
        {"get user null data", [&] { return VeltoSDK_GetUserCalibrationData(no, 0, userId, nullptr); }, VELTO_RET_BAD_PARAM},
        {"white 99999999, edges", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 1, 99999999, edges.data()); }, VELTO_RET_OK},
        {"user id of 8", [&] { return VeltoSDK_SetUserCalibrationData(no, 1, "ABCDEFGH", edges.data()); }, VELTO_RET_OK},
    };
    for (const auto& c : cases) {
        const std::string before = Snapshot();
        EXPECT_EQ(c.call(), c.code) << c.what;
        if (c.code != VELTO_RET_OK) {
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }
    EXPECT_EQ(MapValue("CDT_0_WhiteCalId"), "99999999");
    EXPECT_EQ(MapValue("UDT_2_UserCalId"), "ABCDEFGH");
    EXPECT_EQ(MapValue("CDT_1_WhiteCalData0"), "<absent>");
}

TEST_F(Jekra1Offline, CalibrationDataRoundTripAndStatus) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    int32_t status = -1;
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    ASSERT_EQ(status, 3);

    std::vector<double> data(39, 100.0);
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 4321, data.data()), VELTO_RET_OK);
    std::string expected = "100.000000";
    for (int i = 1; i < 31; ++i) expected += "@100.000000";
    // (An entry read through the interface is cut to 199 characters.)
    EXPECT_EQ(MapValue("CDT_1_WhiteCalData1"), expected.substr(0, 199));
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 1);  // the white calibration is to be redone

    std::vector<double> out(39, -1.0);
    int32_t id = 0;
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 1, &id, out.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 4321);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 31, [](double v) { return v == 100.0; }));
    EXPECT_TRUE(std::all_of(out.begin() + 31, out.end(), [](double v) { return v == -1.0; }));
    // Type 0 has no stored list: its values stay as a fresh reply holds them.
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 0, &id, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out[0], 0.0);

    // Stored lists the responder refuses.
    std::string thirty = "100";
    for (int i = 1; i < 30; ++i) thirty += "@100";
    for (const std::string& bad : {thirty, thirty + "@150.5", thirty + "@abc"}) {
        SetMapValue("CDT_1_WhiteCalData1", bad);
        EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 1, &id, out.data()), VELTO_RET_BAD_PARAM) << bad;
    }
    SetMapValue("CDT_1_WhiteCalData1", thirty + "@150");
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 1, &id, out.data()), VELTO_RET_OK);

    // User data: the identifier's bytes without a terminator, the status
    // reset of the user calibration.
    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "AB", data.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UDT_2_UserCalId"), "AB");
    EXPECT_EQ(MapValue("UDT_3_UserCalData0"), expected.substr(0, 199));
    char userId[16];
    std::memset(userId, 'x', sizeof userId);
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 0, userId, out.data()), VELTO_RET_OK);
    EXPECT_EQ(std::string(userId, 9), std::string("AB\0\0\0\0\0\0x", 9));
}

TEST_F(Jekra1Offline, Counters) {
    // Fresh map: 0, and no key is created by a read.
    EXPECT_EQ(Metric(101), 0);
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "<absent>");

    // One group written back whole.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 101, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "5");
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForSCE"), "0");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 105, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "7");
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "5");

    // Keys: the 14 other counters unchanged.
    const char* const keys[] = {"Power", "Meas", "Menu", "Esc", "Save", "Info", "Color", "BackLight",
                                "Up", "Down", "Left", "Right", "Enter", "MeasSurface", "ST"};
    for (int i = 0; i < 15; ++i) SetMapValue(std::string("MTR_8_KeyTimesFor") + keys[i], std::to_string(100 + i));
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 405, 7), VELTO_RET_OK);
    EXPECT_EQ(Metric(405), 7);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(MapValue(std::string("MTR_8_KeyTimesFor") + keys[i]), i == 8 ? "7" : std::to_string(100 + i)) << keys[i];
    EXPECT_EQ(Metric(410), 114);

    // Flashes: only the Xe2 counter changes.
    SetMapValue("MTR_6_FlashTimesForColor", "11");
    SetMapValue("MTR_6_FlashTimesForGloss", "12");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 302, 13), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor"), "11");
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor_Xe2"), "13");
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForGloss"), "12");

    // Finder and light trap through the MTRS_5 sender.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 204, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_5_TimesForFinder"), "0");
    EXPECT_EQ(MapValue("MTR_5_TimesForLightTrap"), "3");

    // Power-on and functions.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_3_PowerOnTimes"), "9");
    EXPECT_EQ(Metric(1), 9);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1102, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes23"), "5");
    EXPECT_EQ(Metric(1102), 5);

    // Refusals change no key.
    const std::string before = Snapshot();
    int value = 0;
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 302, -1), VELTO_RET_BAD_PARAM);
    for (int id : {0, -1, 102, 104, 201, 301, 1079, 1106, 1206}) {
        EXPECT_EQ(VeltoSDK_SetMetrics(no, id, 1), VELTO_RET_BAD_PARAM) << id;
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &value), VELTO_RET_BAD_PARAM) << id;
    }
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // One unreadable counter fails every id of its group.
    SetMapValue("MTR_4_MeasTimesForMAV", "2147483647");
    EXPECT_EQ(Metric(103), 2147483647);
    SetMapValue("MTR_4_MeasTimesForMAV", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 103, &value), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &value), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "5");
    SetMapValue("MTR_5_TimesForFinder", "abc");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 202, &value), VELTO_RET_BAD_PARAM);
}

TEST_F(Jekra1Offline, LampCheck) {
    float r1 = -1.0f, r2 = -1.0f, r3 = -1.0f;
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, nullptr, &r3), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_EQ(r1, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    EXPECT_GT(r2, 0.0f);
}

}  // namespace
