// The Wexo protocol-2 and -3 offline unit over a simulated map: the default
// maps of versions 2 and 3 and the version-3 extended ad-hoc wireless
// responder.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::KeysBeyond;
using velto::test::ResetOnlyMap;

TEST(Wexo2OfflineMap, VersionTwoHoldsTheTablesOfEveryLightTypeAndAngle) {
    OfflineMap map;
    TestMeasurement sim;
    BuildOfflineMap_WexoDevice2(sim, map);
    // Protocol 1's fixed keys, then per data type the three factor lists and
    // the default tolerance of every item, field, light type and condition set.
    OfflineMap fixed;
    TestMeasurement fixedSim;
    WriteWexoFixedDefaults(fixedSim, fixed);
    for (const auto& entry : fixed) EXPECT_EQ(map.count(entry.first), 1u) << entry.first;
    EXPECT_EQ(KeysBeyond(map, fixed), 6 * (3 + 3 * 2 * kWexo2ToleranceItems.size() * std::size(kOfflineToleranceDefaults)));
    EXPECT_TRUE(sim.HasMultiAngle);
    EXPECT_EQ(sim.MeasurementMode, 1);
    EXPECT_EQ(map.at("INI_4_VerMinor"), "10");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "2");
    EXPECT_EQ(map.at("MTR_10_Year"), "19");
    EXPECT_EQ(map.at("LMT_101_ParametricCMC0"), "1@1");
    EXPECT_EQ(map.at("LMT_101_ParametricDE005"), "1@1@1");
    EXPECT_EQ(map.count("LMT_101_ParametricCMC6"), 0u);
    EXPECT_EQ(map.at("LMT_102_UpperValueE99o_21-3"), "1");
    EXPECT_EQ(map.at("LMT_102_UpperEnableL0-0"), "0");
    EXPECT_EQ(map.at("LMT_102_LowerValueEPMAX_AUDI_22-5"), "0");
    EXPECT_EQ(map.count("LMT_102_UpperEnableL3-0"), 0u);
    EXPECT_EQ(map.count("LMT_102_UpperEnableL0-6"), 0u);
    for (const auto& [key, value] : map) {
        EXPECT_NE(key.rfind("LMT_1_Parametric", 0), 0u) << key;
        EXPECT_NE(key.rfind("LMT_10_", 0), 0u) << key;
    }
    // Items that share a prefix keep their own keys.
    map.at("LMT_102_UpperEnableE0-0") = "1";
    EXPECT_EQ(map.at("LMT_102_UpperEnableE_20-0"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperEnableEC_AUDI0-0"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperEnableEC0-0"), "0");
}

TEST(Wexo2OfflineMap, VersionThreeChangesSixValuesOnly) {
    // One instant for both maps: their calibration dates come from the clock.
    OfflineClock::Fix(1700000000);
    OfflineMap v2, v3;
    TestMeasurement sim2, sim3;
    BuildOfflineMap_WexoDevice2(sim2, v2);
    BuildOfflineMap_WexoDevice3(sim3, v3);
    OfflineClock::UseWallClock();
    ASSERT_EQ(v2.size(), v3.size());
    EXPECT_EQ(v3.at("INI_4_VerMinor"), "20");
    EXPECT_EQ(v3.at("INI_9_IDMapVer"), "3");
    std::set<std::string> changed;
    for (const auto& [key, value] : v3)
        if (v2.at(key) != value) changed.insert(key);
    EXPECT_EQ(changed, (std::set<std::string>{"INI_4_VerMinor", "INI_9_IDMapVer", "MTR_2_Year", "MTR_9_Year",
                                              "MTR_10_Year", "CLS_2_Year"}));
    for (const char* year : {"MTR_2_Year", "MTR_9_Year", "MTR_10_Year", "CLS_2_Year"}) EXPECT_EQ(v3.at(year), "23");
    for (const auto& [key, value] : v3) EXPECT_NE(key.rfind("LAN_", 0), 0u) << key;
}

// ----------------------------------------------------- extended ad hoc

class WexoLang3 : public ::testing::Test {
protected:
    WexoLang3() {
        TestMeasurement sim;
        BuildOfflineMap_WexoDevice3(sim, map);
    }
    int Respond() {
        return CodeOf([&] { Offline_LANG_3_Wexo3(map, c); });
    }
    OfflineMap map;
    Wexo_3_LANG_3 c;
};

TEST_F(WexoLang3, AFreshMapLeavesEveryFieldZero) {
    c.Ssid->bytes.assign(32, 0x41);
    c.ControlChannel->value = 9;
    const std::size_t before = map.size();
    ASSERT_EQ(Respond(), 0);
    EXPECT_EQ(map.size(), before);
    EXPECT_EQ(c.ControlChannel->value, 9);  // absent: unchanged
    EXPECT_EQ(c.BeaconInterval->value, 0);
    EXPECT_EQ(c.DTIMperiod->value, 0);
    EXPECT_EQ(c.HighThroughputFunction->value, 0);
}

TEST_F(WexoLang3, EachKeyIsReadInItsRange) {
    const struct {
        const char* key;
        std::string text;
        int code;
    } rows[] = {
        {"LAN_3_ControlChannel", "11", 0},
        {"LAN_3_ControlChannel", "12", -9992},
        {"LAN_3_ControlChannel", "-1", -9992},
        {"LAN_3_ControlChannel", "267", -9992},
        {"LAN_3_ControlChannel", "x", -9992},
        {"LAN_3_BeaconInterval", "100", 0},
        {"LAN_3_BeaconInterval", "1000", 0},
        {"LAN_3_BeaconInterval", "99", -9992},
        {"LAN_3_BeaconInterval", "1001", -9992},
        {"LAN_3_DTIMperiod", "0", -9992},
        {"LAN_3_DTIMperiod", "255", 0},
        {"LAN_3_Ssid", std::string(32, 'a'), 0},
        {"LAN_3_Ssid", std::string(33, 'a'), -9992},
        {"LAN_3_HighThroughputFunction", "255", 0},
        {"LAN_3_HighThroughputFunction", "256", -9992},
        {"LAN_3_HighThroughputFunction", "", -9992},
    };
    for (const auto& row : rows) {
        OfflineMap one = map;
        one[row.key] = row.text;
        Wexo_3_LANG_3 reply;
        EXPECT_EQ(CodeOf([&] { Offline_LANG_3_Wexo3(one, reply); }), row.code) << row.key << " " << row.text;
    }
}

TEST_F(WexoLang3, AFailureKeepsTheFieldsBeforeIt) {
    map["LAN_3_ControlChannel"] = "7";
    map["LAN_3_BeaconInterval"] = "99";
    map["LAN_3_Ssid"] = "net";
    EXPECT_EQ(Respond(), -9992);
    EXPECT_EQ(c.ControlChannel->value, 7);
    EXPECT_EQ(c.Ssid->bytes, std::vector<std::uint8_t>(32, 0));

    map["LAN_3_BeaconInterval"] = "500";
    ASSERT_EQ(Respond(), 0);
    EXPECT_EQ(c.BeaconInterval->value, 500);
    std::vector<std::uint8_t> ssid(32, 0);
    ssid[0] = 'n', ssid[1] = 'e', ssid[2] = 't';
    EXPECT_EQ(c.Ssid->bytes, ssid);
}

}  // namespace
