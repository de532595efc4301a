// A simulated Halvo of protocol version 2 through the exported functions:
// the version-2 default map, the equation and power-saving settings, the
// capability records of the class and the metrics, with refused calls that
// leave the map as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Halvo2Offline : public velto::test::HalvoApiTest {
protected:
    Halvo2Offline() : HalvoApiTest("Halvo_2") {}
};

TEST_F(Halvo2Offline, DefaultMapIsTheVersionTwoInstrument) {
    const auto map = Map();
    // The builder's keys (Halvo2OfflineMap counts them) and the remote mode
    // the connect has set.
    EXPECT_EQ(map.at("COM_1_RemoteMode"), "1");
    EXPECT_EQ(map.at("INI_4_VerMinor"), "10");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "2");
    EXPECT_EQ(map.at("INI_0_ProductName"), "Halvo");
    EXPECT_EQ(map.at("CLS_3_AnnualCalInterval"), "1");
    EXPECT_EQ(map.at("LMT_101_ParametricCMC"), "1@1");
    EXPECT_EQ(map.at("LMT_101_ParametricDE94"), "1@1@1");
    EXPECT_EQ(map.at("LMT_101_ParametricDE00"), "1@1@1");
    EXPECT_EQ(map.at("LMT_102_UpperEnableL"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperValueHL_2"), "1");
    EXPECT_EQ(map.at("LMT_102_UpperValueE99o_2"), "1");
    EXPECT_EQ(map.at("LMT_102_LowerEnableMI_2"), "0");
    EXPECT_EQ(map.at("LMT_102_LowerValueE99o"), "0");
    EXPECT_EQ(map.count("MTR_3_PowerOnTimes"), 0u);

    int tolerance = 0;
    for (const auto& [key, value] : map) {
        if (key.rfind("LMT_102_", 0) == 0) ++tolerance;
        // No custom items, group names, jobs; targets and samples only by
        // their limits; no protocol-1 tolerance or parametric key.
        for (const char* family : {"CDP_", "DAT_", "JOB_", "LMT_1_", "LMT_10_", "OCN_6_", "BAT_"})
            EXPECT_NE(key.rfind(family, 0), 0u) << key;
        if (key.rfind("STV_", 0) == 0) {
            EXPECT_EQ(key, "STV_1_SavedCountLimit");
        }
        if (key.rfind("VAL_", 0) == 0) {
            EXPECT_EQ(key, "VAL_1_SavedCountLimit");
        }
    }
    EXPECT_EQ(tolerance, 216);
}

TEST_F(Halvo2Offline, DefaultMapIsTheProtocolOneMapButForTheVersionTextsAndTheTables) {
    const auto two = Map();
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "Halvo_1");
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    const auto one = Map();
    for (const auto& [key, value] : one) {
        if (key.rfind("LMT_", 0) == 0 || key.rfind("STS_6_", 0) == 0) continue;  // tables; the connect time
        ASSERT_EQ(two.count(key), 1u) << key;
        if (key == "INI_4_VerMinor" || key == "INI_9_IDMapVer") continue;
        EXPECT_EQ(two.at(key), value) << key;
    }
    EXPECT_EQ(one.at("INI_4_VerMinor"), "00");
    EXPECT_EQ(one.at("INI_9_IDMapVer"), "1");
}

TEST_F(Halvo2Offline, PowerSavingIsStoredAndReadBack) {
    int v = -1;
    ASSERT_EQ(VeltoSDK_GetPowerSaving(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0) << "no key yet";
    ASSERT_EQ(VeltoSDK_SetPowerSaving(no, 30), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BAT_1_AutoPowerOff"), "30");
    ASSERT_EQ(VeltoSDK_GetPowerSaving(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 30);
    for (int edge : {0, 60}) {
        ASSERT_EQ(VeltoSDK_SetPowerSaving(no, edge), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetPowerSaving(no, &v), VELTO_RET_OK);
        EXPECT_EQ(v, edge);
    }
    const std::string before = Snapshot();
    for (int bad : {61, -1, 65536 + 30}) EXPECT_EQ(VeltoSDK_SetPowerSaving(no, bad), VELTO_RET_BAD_PARAM) << bad;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_GetPowerSaving(no, nullptr), VELTO_RET_BAD_PARAM);

    SetMapValue("BAT_1_AutoPowerOff", "61");
    EXPECT_EQ(VeltoSDK_GetPowerSaving(no, &v), VELTO_RET_BAD_PARAM);
}

TEST_F(Halvo2Offline, EquationSevenTravelsAsCodeFive) {
    int v = -1;
    ASSERT_EQ(VeltoSDK_GetEquation(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0) << "no key yet";
    ASSERT_EQ(VeltoSDK_SetEquation(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "5");
    ASSERT_EQ(VeltoSDK_GetEquation(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 7);
    for (int e : {0, 1, 2, 3, 4}) {
        ASSERT_EQ(VeltoSDK_SetEquation(no, e), VELTO_RET_OK);
        EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), std::to_string(e));
        ASSERT_EQ(VeltoSDK_GetEquation(no, &v), VELTO_RET_OK);
        EXPECT_EQ(v, e);
    }
    const std::string before = Snapshot();
    for (int bad : {5, 6, 8, -1}) EXPECT_EQ(VeltoSDK_SetEquation(no, bad), VELTO_RET_BAD_PARAM) << bad;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_GetEquation(no, nullptr), VELTO_RET_BAD_PARAM);

    // A stored code outside 0 to 5, or text that is no number, is refused.
    for (const char* stored : {"6", "abc", "5x", ""}) {
        SetMapValue("OCN_6_DispCondEquation", stored);
        EXPECT_EQ(VeltoSDK_GetEquation(no, &v), VELTO_RET_BAD_PARAM) << '"' << stored << '"';
    }
}

TEST_F(Halvo2Offline, CapabilitiesOfTheVersionTwoClass) {
    int kind = -1;
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfPowerSaving, &kind), (std::vector<int>{0, 60}));
    EXPECT_EQ(kind, VELTO_CAPABILITY_RANGE);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfEquation), (std::vector<int>{0, 1, 2, 3, 4, 7}));

    std::vector<int> custom;
    for (int i = 0; i <= 29; ++i) custom.push_back(i);
    for (int i = -1; i >= -27; --i) custom.push_back(i);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfCustomIndex), custom);
    EXPECT_EQ(custom.size(), 57u);

    std::vector<int> items;
    for (int i = -1; i >= -26; --i) items.push_back(i);
    items.push_back(-30);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfToleranceItem), items);

    // Untouched records keep protocol 1's values.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 1}));
}

TEST_F(Halvo2Offline, MetricsWriteTheirKeys) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_3_PowerOnTimes"), "7");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1030, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes3"), "12");
    // The row protocol 2 adds to the function table.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1555, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes71"), "3");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 305, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForGloss"), "9");
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor"), "0");

    int v = -1;
    const std::pair<int, int> reads[] = {{1, 7}, {1030, 12}, {1555, 3}, {305, 9}, {301, 0}, {1000, 0}};
    for (const auto& [id, want] : reads) {
        ASSERT_EQ(VeltoSDK_GetMetrics(no, id, &v), VELTO_RET_OK) << id;
        EXPECT_EQ(v, want) << id;
    }
    const std::string before = Snapshot();
    for (int id : {102, 302, 411, 1556 + 1}) {
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &v), VELTO_RET_BAD_PARAM) << id;
        EXPECT_EQ(VeltoSDK_SetMetrics(no, id, -1), VELTO_RET_BAD_PARAM) << id;
    }
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 201, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // A stored counter above 2147483647 is refused when read, and when it
    // would be carried along with another counter of its group.
    SetMapValue("MTR_5_TimesForFinder", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 202, &v), VELTO_RET_BAD_PARAM);
    const std::string carried = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 201, 5), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), carried);
}

TEST_F(Halvo2Offline, AnInjectedErrorFailsOneCallAndWritesNothing) {
    int v = 0;
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"SetMetrics", [&] { return VeltoSDK_SetMetrics(no, 201, 5); }},
        {"GetMetrics", [&] { return VeltoSDK_GetMetrics(no, 1030, &v); }},
        {"SetEquation", [&] { return VeltoSDK_SetEquation(no, 7); }},
        {"GetEquation", [&] { return VeltoSDK_GetEquation(no, &v); }},
        {"SetPowerSaving", [&] { return VeltoSDK_SetPowerSaving(no, 30); }},
        {"GetPowerSaving", [&] { return VeltoSDK_GetPowerSaving(no, &v); }},
    };
    for (const auto& [name, call] : calls) {
        const std::string before = Snapshot();
        ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
        EXPECT_EQ(call(), VELTO_RET_NOT_CALIBRATED) << name;
        EXPECT_EQ(Snapshot(), before) << name;
        EXPECT_EQ(call(), VELTO_RET_OK) << name << ": the error is raised once";
    }
    EXPECT_EQ(MapValue("MTR_5_TimesForArea"), "5");
}

}  // namespace
