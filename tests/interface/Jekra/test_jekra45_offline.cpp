// Simulated Jekras of protocol versions 4 and 5 through the exported
// functions, what only this family shows (the cases both families share
// run in the protocol-4/5 suite): the class each version's row makes, the
// version-4 and -5 default maps against version 3, and the target colour
// values of version 5 with the data attribute of each precision.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "support/SimulatedModels.h"
#include "interface/Protocol45ApiFixture.h"

namespace {

// The list, or none where the class does not have the capability.
std::vector<int> ListedOrNone(int no, int (*query)(int32_t, VeltoCapability*)) {
    VeltoCapability cap{};
    if (query(no, &cap) != VELTO_RET_OK) return {};
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}

// What an offline connect to `name` gives: its capabilities and its whole
// default map (the device is disconnected again).
struct Connected {
    std::vector<int> ill1, ill2, wakeOn, wireless, functions;
    std::map<std::string, std::string> map;
};
Connected ConnectOffline(const char* name) {
    Connected c;
    VeltoPortInfo port{};
    std::strcpy(port.port_name, name);
    int no = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    c.ill1 = velto::test::IlluminantList(no, 0);
    c.ill2 = velto::test::IlluminantList(no, 1);
    c.wakeOn = ListedOrNone(no, VeltoSDK_GetCapabilityOfWakeOnCommunication);
    c.wireless = ListedOrNone(no, VeltoSDK_GetCapabilityOfWireless);
    c.functions = velto::test::CapabilityList(no, VeltoSDK_GetCapabilityOfFunction);
    EXPECT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
    VeltoOfflineMapEntry e{};
    while (VeltoSDK_GetOfflineMapEach(no, &e) == VELTO_RET_OK)
        c.map[std::string(e.Key, ::strnlen(e.Key, sizeof e.Key))] =
            std::string(e.Value, ::strnlen(e.Value, sizeof e.Value));
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    return c;
}

// The keys whose values differ between two maps (each map holds the keys
// of the other).  The zero calibration's date ("STS_6_") is left out: each
// connect writes it from the clock, so two connects a second apart differ.
std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : a) {
        if (key.rfind("STS_6_", 0) == 0) continue;
        const auto it = b.find(key);
        if (it == b.end() || it->second != value) keys.push_back(key);
    }
    for (const auto& [key, value] : b)
        if (a.count(key) == 0 && key.rfind("STS_6_", 0) != 0) keys.push_back(key);
    return keys;
}

// ------------------------------------------------------- classes and maps

TEST(Jekra45Versions, RowsCapabilitiesAndDefaultMaps) {
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    std::map<std::string, Connected> devices;
    for (const char* name : {"Jekra_3", "Jekra_4", "Jekra_5", "Jekra"}) devices[name] = ConnectOffline(name);

    // The capabilities of each row: the protocol-4/5 suite.  Here: what
    // version 3 lacks, and versions 5 and 0 list the functions of version 4.
    const auto& v4 = devices["Jekra_4"];
    EXPECT_TRUE(devices["Jekra_3"].wireless.empty()) << "version 3 has no wireless module";
    for (const char* name : {"Jekra_5", "Jekra"}) EXPECT_EQ(devices[name].functions, v4.functions) << name;
    const std::string newest = velto::test::NewestModel("Jekra");
    EXPECT_EQ(devices["Jekra"].map.at("INI_9_IDMapVer"), newest.substr(newest.find('_') + 1))
        << "ID-map 0 gets the newest version's map";

    const auto& m4 = v4.map;
    const auto& m5 = devices["Jekra_5"].map;
    const std::vector<std::string> versionKeys = {"INI_4_VerMinor", "INI_9_IDMapVer"};
    EXPECT_EQ(Differences(m4, m5), versionKeys);
    EXPECT_EQ(Differences(m4, devices["Jekra_3"].map), versionKeys);
    EXPECT_EQ(m4.at("INI_4_VerMinor"), "30");
    EXPECT_EQ(m4.at("INI_9_IDMapVer"), "4");
    EXPECT_EQ(m5.at("INI_4_VerMinor"), "40");
    EXPECT_EQ(m5.at("INI_9_IDMapVer"), "5");
    EXPECT_EQ(m4.at("MCN_3_MeasCondGeometry"), "0");
    EXPECT_EQ(m4.at("MCN_4_MeasCondMode"), "0");
    int toleranceKeys = 0;
    for (const auto& [key, value] : m5) {
        toleranceKeys += key.rfind("LMT_102_", 0) == 0;
        EXPECT_NE(key.rfind("OCN_4_", 0), 0u) << key;
        EXPECT_NE(key.rfind("JOB_", 0), 0u) << key;
    }
    EXPECT_EQ(toleranceKeys, 512);
    EXPECT_EQ(m5.at("LMT_102_UpperValueGreyScale_21"), "1");
    EXPECT_EQ(m5.at("LMT_102_LowerEnableL0"), "0");

    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

// ---------------------------------------------------------------- version 5

class Jekra5Colors : public velto::test::Protocol45ApiTest {
protected:
    Jekra5Colors() : Protocol45ApiTest("Jekra_5") {}
};

TEST_F(Jekra5Colors, TheDataAttributeOfEachPrecision) {
    HoldColorHeader(2);
    const VeltoColorCond cond{1, 23, 4};
    auto wide = ColourValues(50.5);
    wide[10] = 1000.0;  // only the first three values are limited (the refusals: the protocol-4/5 suite)
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, wide.data()), VELTO_RET_OK);
    EXPECT_EQ(DataAttr(), 3);
    const VeltoColorCond second{0, 0, 4};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &second, wide.data()), VELTO_RET_OK) << "index 1, ill 0";
    VeltoColorCond got{};
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &got, out.data()), VELTO_RET_OK);
    EXPECT_EQ(got.obs, 1);
    EXPECT_EQ(got.illl, 23);
    EXPECT_EQ(got.colorSpace, 4);
    EXPECT_EQ(out[10], 1000.0);

    std::vector<float> narrow(39, 1.5f);
    const VeltoColorCond space2{0, 1, 2};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 2, 0, &space2, narrow.data()), VELTO_RET_OK);
    EXPECT_EQ(DataAttr(), 6) << "single precision stores 5 to 7";
}

}  // namespace
