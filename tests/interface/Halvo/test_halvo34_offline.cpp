// Simulated Halvo instruments of protocol versions 3 and 4 through the
// exported functions: which port name gives which version, the capability
// records, the function usage metrics and the protocol-4 disconnect and
// wake-on setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/LibraryLog.h"
#include "support/ParamNames.h"
#include "support/SimulatedModels.h"

namespace {

class Halvo3Offline : public velto::test::HalvoApiTest {
protected:
    Halvo3Offline() : HalvoApiTest("Halvo_3") {}
};
class Halvo4Offline : public velto::test::HalvoApiTest {
protected:
    Halvo4Offline() : HalvoApiTest("Halvo_4") {}
};

// The port names of the later versions; versions without a class of their
// own, and no version at all, are served by the protocol-4 class.
class HalvoLaterPorts : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    HalvoLaterPorts() : HalvoApiTest(GetParam()) {}
};

TEST_P(HalvoLaterPorts, TheVersionDecidesTheMapAndTheFunctionList) {
    const std::string port = GetParam();
    if (port != "Halvo_3" && port != "Halvo_4") {
        // A version above the newest, or none, is the newest model: its map
        // and function list.
        const auto map = Map();
        const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
        ASSERT_NO_FATAL_FAILURE(Become(velto::test::NewestModel("Halvo")));
        const auto newest = Map();
        EXPECT_EQ(map.size(), newest.size());
        EXPECT_EQ(map.at("INI_9_IDMapVer"), newest.at("INI_9_IDMapVer"));
        EXPECT_EQ(map.at("INI_4_VerMinor"), newest.at("INI_4_VerMinor"));
        EXPECT_EQ(functions, Capability(VeltoSDK_GetCapabilityOfFunction));
        EXPECT_EQ(newest.at("INI_9_IDMapVer"), std::to_string(VELTO_SIMULATED_HALVO));
        return;
    }
    const bool three = port == "Halvo_3";
    const auto map = Map();
    EXPECT_EQ(map.at("INI_9_IDMapVer"), three ? "3" : "4");
    EXPECT_EQ(map.at("INI_4_VerMinor"), three ? "20" : "30");
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    ASSERT_EQ(functions.size(), three ? 78u : 79u);
    EXPECT_EQ(functions.front(), 1000);
    EXPECT_EQ(functions.back(), three ? 1558 : 1559);
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfWakeOnCommunication(no, &cap), three ? 30 : VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetCapabilityOfWireless(no, &cap), three ? 30 : VELTO_RET_OK);
    // Versions 3 and 4 share the builder: the same keys (the builder's and
    // the connect's remote mode), whatever their number.
    ASSERT_NO_FATAL_FAILURE(Become(three ? "Halvo_4" : "Halvo_3"));
    const auto other = Map();
    std::vector<std::string> keys, otherKeys;
    for (const auto& entry : map) keys.push_back(entry.first);
    for (const auto& entry : other) otherKeys.push_back(entry.first);
    EXPECT_EQ(keys, otherKeys);
    EXPECT_EQ(map.at("COM_1_RemoteMode"), "1");
}
INSTANTIATE_TEST_SUITE_P(Ports, HalvoLaterPorts, ::testing::Values("Halvo_3", "Halvo_4", "Halvo_7", "Halvo"),
                         velto::test::CaseName{});

TEST_F(Halvo3Offline, CapabilityRecordsOfProtocol3) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfSmcThreshold(no, &cap), 30);
    int kind = -1;
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSmcTimes, &kind), (std::vector<int>{3, 10}));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfTarget, &kind), (std::vector<int>{1, 2600}));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSmcEnable), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfAutoTargetThreshold), (std::vector<int>{1, 999}));
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction, &kind);
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(std::is_sorted(functions.begin(), functions.end()));
    for (int code : {1079, 1206, 1110, 1557})
        EXPECT_NE(std::find(functions.begin(), functions.end(), code), functions.end()) << code;
}

TEST_F(Halvo3Offline, FunctionUsageCounts) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1110, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes85"), "7");
    int v = -1;
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1110, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 7);
    const std::string before = Snapshot();
    for (int id : {1079, 1206, 102, 1559}) {
        EXPECT_EQ(VeltoSDK_SetMetrics(no, id, 1), 25) << id;
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &v), 25) << id;
    }
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1110, -1), 25);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, nullptr), 25);
    EXPECT_EQ(Snapshot(), before);
    // Protocol-2 counters keep their keys.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 101, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "3");
}

TEST_F(Halvo4Offline, TheVersion4FunctionCount) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes88"), "4");
    int v = 0;
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1559, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 4);
}

TEST_F(Halvo4Offline, WakeOnAndShutdownSwitch) {
    int v = -1;
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0);
    for (int bad : {2, -1, 65536}) EXPECT_EQ(VeltoSDK_SetWakeOnCommunication(no, bad), 25) << bad;
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "1");
    SetMapValue("DEV_23_WakeOnModeOnOff", "2");
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &v), 25);
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, nullptr), 25);

    EXPECT_EQ(VeltoSDK_GetShutdownEnable(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(VeltoSDK_SetShutdownEnable(no, 2), 25);
    EXPECT_EQ(VeltoSDK_GetShutdownEnable(no, nullptr), 25);
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "0");
}

bool HasMessage(const velto::test::LibraryLog& log, const std::string& text) {
    for (const std::string& m : log.Messages())
        if (m.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(Halvo4Offline, DisconnectShutsDownOnlyWithWakeOn) {
    {
        velto::test::LibraryLog log;
        ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        EXPECT_FALSE(HasMessage(log, "Shutdown"));
    }
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "Halvo_4");
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    velto::test::LibraryLog log;
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    no = -1;
    EXPECT_TRUE(HasMessage(log, "Shutdown"));
}

}  // namespace
