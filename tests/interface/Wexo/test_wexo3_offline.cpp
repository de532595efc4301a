// Simulated multi-angle instruments of protocol version 3 and later through
// the exported functions: which port names give the protocol-3 class, its
// map and capability records, wake on communication, the operation mode with
// its per-device screen-direction step, the shutdown switch, and the
// wireless LAN and Bluetooth settings with their refusals and map keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/WirelessRecords.h"
#include "support/ParamNames.h"
#include "support/SimulatedModels.h"

namespace wexo3_offline {

using velto::test::AdHoc;
using velto::test::Bluetooth;
using velto::test::Infra;

constexpr int kRefused = 25;       // -9992 and -9953 at the interface
constexpr int kNotSupported = 30;  // -9956

class Wexo3Offline : public velto::test::HalvoApiTest {
protected:
    Wexo3Offline() : HalvoApiTest("Wexo_3") {}

    static VeltoWlanAdHocPlusInfo AdHocPlus(int channel, int beacon, int dtim, const std::string& ssid) {
        VeltoWlanAdHocPlusInfo info{channel, beacon, dtim, 1, {}};
        std::memcpy(info.Ssid, ssid.data(), std::min(ssid.size(), sizeof info.Ssid));
        return info;
    }
    // The keys the protocol-3 operations keep, with their values.
    std::map<std::string, std::string> Protocol3Keys() {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : Map())
            for (const char* prefix : {"COM_5_", "DEV_23_", "LAN_", "BLT_"})
                if (key.rfind(prefix, 0) == 0) out[key] = value;
        return out;
    }
};

// ------------------------------------------------------ class and capabilities

class WexoLaterPorts : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    WexoLaterPorts() : HalvoApiTest(GetParam()) {}
};

TEST_P(WexoLaterPorts, ServedByTheProtocol3Class) {
    const std::string port = GetParam();
    if (port != "Wexo_3") {
        // A version above the newest, or none, is the newest model: its map,
        // its capability records and its refusals.
        const auto map = Map();
        const auto wake = Capability(VeltoSDK_GetCapabilityOfWakeOnCommunication);
        const auto wireless = Capability(VeltoSDK_GetCapabilityOfWireless);
        VeltoCapability functions{};
        const int function = VeltoSDK_GetCapabilityOfFunction(no, &functions);
        VeltoBluetoothInfo info{};
        const int scanner = VeltoSDK_GetBluetoothForScanner(no, &info);
        ASSERT_NO_FATAL_FAILURE(Become(velto::test::NewestModel("Wexo")));
        const auto newest = Map();
        EXPECT_EQ(map.size(), newest.size());
        for (const char* key : {"INI_9_IDMapVer", "INI_4_VerMinor", "MTR_2_Year", "CLS_2_Year"})
            EXPECT_EQ(map.at(key), newest.at(key)) << key;
        EXPECT_EQ(newest.at("INI_9_IDMapVer"), std::to_string(VELTO_SIMULATED_WEXO));
        EXPECT_EQ(wake, Capability(VeltoSDK_GetCapabilityOfWakeOnCommunication));
        EXPECT_EQ(wireless, Capability(VeltoSDK_GetCapabilityOfWireless));
        EXPECT_EQ(function, VeltoSDK_GetCapabilityOfFunction(no, &functions));
        EXPECT_EQ(scanner, VeltoSDK_GetBluetoothForScanner(no, &info));
        return;
    }
    const auto map = Map();
    EXPECT_EQ(map.at("INI_4_VerMinor"), "20");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "3");
    for (const char* year : {"MTR_2_Year", "MTR_9_Year", "MTR_10_Year", "CLS_2_Year"}) EXPECT_EQ(map.at(year), "23");
    for (const auto& [key, value] : map)
        for (const char* prefix : {"COM_5_", "DEV_23_", "LAN_", "BLT_"}) EXPECT_NE(key.rfind(prefix, 0), 0u) << key;

    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfWireless), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    VeltoCapability functions{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfFunction(no, &functions), kNotSupported) << "no function code is added";

    VeltoBluetoothInfo info{};
    EXPECT_EQ(VeltoSDK_SetBluetoothForScanner(no, &info), kNotSupported);
    EXPECT_EQ(VeltoSDK_GetBluetoothForScanner(no, &info), kNotSupported);
}
INSTANTIATE_TEST_SUITE_P(Ports, WexoLaterPorts, ::testing::Values("Wexo_3", "Wexo_7", "Wexo"), velto::test::CaseName{});

class Wexo2Port : public velto::test::HalvoApiTest {
protected:
    Wexo2Port() : HalvoApiTest("Wexo_2") {}
};

TEST_F(Wexo2Port, HasNoWirelessOrWakeOn) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfWireless(no, &cap), kNotSupported);
    EXPECT_EQ(VeltoSDK_GetCapabilityOfWakeOnCommunication(no, &cap), kNotSupported);
    EXPECT_EQ(VeltoSDK_SetWireless(no, 1), kNotSupported);
    EXPECT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), kNotSupported);
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "2");
}

// ------------------------------------- wake on, shutdown switch, operation mode

TEST_F(Wexo3Offline, WakeOnAndShutdownSwitch) {
    int v = -1;
    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0) << "no key: the field stays 0";
    for (int bad : {2, -1, 65537}) EXPECT_EQ(VeltoSDK_SetWakeOnCommunication(no, bad), kRefused) << bad;
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "1");
    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 1);
    for (const char* stored : {"2", "abc", "1x", ""}) {
        SetMapValue("DEV_23_WakeOnModeOnOff", stored);
        EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &v), kRefused) << '"' << stored << '"';
    }
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, nullptr), kRefused);

    ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(VeltoSDK_SetShutdownEnable(no, 2), kRefused);
    ASSERT_EQ(VeltoSDK_SetShutdownEnable(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(VeltoSDK_GetShutdownEnable(no, nullptr), kRefused);
}

TEST_F(Wexo3Offline, OperationModeTravelsAsItsOwnCommand) {
    for (const auto& [mode, stored] : std::vector<std::pair<int, const char*>>{{0, "1"}, {1, "0"}, {5, "1"}, {-3, "1"}}) {
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, mode), VELTO_RET_OK) << mode;
        EXPECT_EQ(MapValue("COM_5_OperationMode"), stored) << mode;
    }
    EXPECT_EQ(MapValue("COM_1_RemoteMode"), "1") << "the remote mode is left as the connect set it";
}

TEST_F(Wexo3Offline, OperationModeTurnsTheScreenDirectionPerDevice) {
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Wexo_4");
    int second = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &second), VELTO_RET_OK);
    const auto direction = [](int n) {
        int d = -1;
        EXPECT_EQ(VeltoSDK_GetScreenDirection(n, &d), VELTO_RET_OK);
        return d;
    };
    ASSERT_EQ(VeltoSDK_SetScreenDirection(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetScreenDirection(second, 1), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(direction(no), 0) << "local operation turns direction 1 away";
    ASSERT_EQ(VeltoSDK_SetOperationMode(second, 1), VELTO_RET_OK);
    EXPECT_EQ(direction(no), 0) << "the second device has its own flag";
    EXPECT_EQ(direction(second), 1);

    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(direction(no), 1) << "mode 1 restores it";
    ASSERT_EQ(VeltoSDK_SetScreenDirection(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(direction(no), 0) << "a second mode 1 leaves it alone";

    // A direction the map cannot give drops the step, not the mode change.
    SetMapValue("DEV_9_ScreenDirection", "x");
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "1");
    EXPECT_EQ(VeltoSDK_Disconnect(second), VELTO_RET_OK);
}

// -------------------------------------------------------- wireless refusals

// Every refused call returns 25 and leaves the map as it was.
TEST_F(Wexo3Offline, RefusedSettingsWriteNoKey) {
    const VeltoWlanAdHocPlusInfo channel12 = AdHocPlus(12, 100, 3, "net");
    const VeltoWlanAdHocPlusInfo beacon150 = AdHocPlus(11, 150, 3, "net");
    const VeltoWlanAdHocPlusInfo dtim0 = AdHocPlus(11, 100, 0, "net");
    const VeltoWlanAdHocPlusInfo noSsid = AdHocPlus(11, 100, 3, "");
    const VeltoWlanAdHocPlusInfo longSsid = AdHocPlus(11, 100, 3, std::string(33, 's'));
    const VeltoWlanAdHocInfo key7 = AdHoc("abcdefg");
    const VeltoWlanAdHocInfo keyComma = AdHoc("abcd,efg");
    const VeltoWlanAdHocInfo key64 = AdHoc(std::string(64, 'k'));
    VeltoWlanAdHocInfo address256 = AdHoc("abcdefgh");
    address256.IpAddress[3] = 256;
    const VeltoWlanInfraInfo infra = Infra("HomeNet", "passkey-two");
    const VeltoBluetoothInfo pin3 = Bluetooth("00a0b1c2d3e4", "123");
    const VeltoBluetoothInfo pin9 = Bluetooth("00a0b1c2d3e4", "123456789");
    const VeltoBluetoothInfo addressG = Bluetooth("00a0b1c2d3eG", "1234");
    const VeltoWlanPowerControl bluetooth0{{2, 2, 20, 0}};
    const VeltoWlanPowerControl bluetooth15{{2, 2, 20, 15}};
    struct Case {
        const char* label;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"channel 12", [&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &channel12); }},
        {"beacon 150", [&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &beacon150); }},
        {"DTIM 0", [&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &dtim0); }},
        {"empty SSID", [&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &noSsid); }},
        {"SSID of 33", [&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &longSsid); }},
        {"pass key of 7", [&] { return VeltoSDK_SetWLANInfoForAdHoc(no, &key7); }},
        {"pass key with a comma", [&] { return VeltoSDK_SetWLANInfoForAdHoc(no, &keyComma); }},
        {"pass key of 64", [&] { return VeltoSDK_SetWLANInfoForAdHoc(no, &key64); }},
        {"address element 256", [&] { return VeltoSDK_SetWLANInfoForAdHoc(no, &address256); }},
        {"infrastructure 0", [&] { return VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &infra); }},
        {"infrastructure 5", [&] { return VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &infra); }},
        {"wireless 7", [&] { return VeltoSDK_SetWireless(no, 7); }},
        {"port 1023", [&] { return VeltoSDK_SetWLANPort(no, 1023); }},
        {"port 49152", [&] { return VeltoSDK_SetWLANPort(no, 49152); }},
        {"Bluetooth power 0", [&] { return VeltoSDK_SetWLANPowerControl(no, &bluetooth0); }},
        {"Bluetooth power 15", [&] { return VeltoSDK_SetWLANPowerControl(no, &bluetooth15); }},
        {"printer PIN of 3", [&] { return VeltoSDK_SetBluetoothForPrinter(no, &pin3); }},
        {"printer PIN of 9", [&] { return VeltoSDK_SetBluetoothForPrinter(no, &pin9); }},
        {"printer address with G", [&] { return VeltoSDK_SetBluetoothForPrinter(no, &addressG); }},
        {"instrument PIN of 3", [&] { return VeltoSDK_SetBluetoothForInstrument(no, &pin3); }},
        {"instrument PIN of 9", [&] { return VeltoSDK_SetBluetoothForInstrument(no, &pin9); }},
        {"null ad-hoc record", [&] { return VeltoSDK_SetWLANInfoForAdHoc(no, nullptr); }},
        {"null printer record", [&] { return VeltoSDK_SetBluetoothForPrinter(no, nullptr); }},
        {"null power record", [&] { return VeltoSDK_SetWLANPowerControl(no, nullptr); }},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.call(), kRefused);
        EXPECT_EQ(Snapshot(), before);
    }
}

// --------------------------------------------------- wireless round trips

TEST_F(Wexo3Offline, FreshGettersGiveZerosAndEmptyTexts) {
    int32_t value = -1;
    ASSERT_EQ(VeltoSDK_GetWireless(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    value = -1;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    VeltoWlanAdHocInfo adHoc;
    std::memset(&adHoc, 'x', sizeof adHoc);
    ASSERT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &adHoc), VELTO_RET_OK);
    EXPECT_EQ(adHoc.IpAddress[0], 0);
    EXPECT_EQ(adHoc.SecurityType, 0);
    EXPECT_EQ(std::string(adHoc.PassKey, 63), std::string(63, '\0'));
    VeltoWlanAdHocPlusInfo plus;
    std::memset(&plus, 'x', sizeof plus);
    ASSERT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &plus), VELTO_RET_OK);
    EXPECT_EQ(plus.OperationCh, 0);
    EXPECT_EQ(plus.BeaconInterval, 0);
    EXPECT_EQ(std::string(plus.Ssid, 32), std::string(32, '\0'));
    VeltoWlanInfraInfo infra;
    std::memset(&infra, 'x', sizeof infra);
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 4, &infra), VELTO_RET_OK);
    EXPECT_EQ(infra.DHCP, 0);
    EXPECT_EQ(infra.DefaultGateway[3], 0);
    EXPECT_EQ(std::string(infra.Ssid, 32), std::string(32, '\0'));
    EXPECT_EQ(std::string(infra.PassKey, 63), std::string(63, '\0'));
    VeltoWlanPowerControl power{{-1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(power.group, power.group + 4), (std::vector<int32_t>{0, 0, 0, 0}));
    VeltoVersion version{-1, -1, -1};
    ASSERT_EQ(VeltoSDK_GetWirelessVersion(no, &version), VELTO_RET_OK);
    EXPECT_EQ(version.major + version.minor + version.free, 0);
    VeltoBluetoothInfo bt;
    std::memset(&bt, 'x', sizeof bt);
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &bt), VELTO_RET_OK);
    EXPECT_EQ(std::string(bt.addr, 12), std::string(12, '\0'));
    EXPECT_EQ(std::string(bt.pin, 8), std::string(8, '\0'));
    std::memset(&bt, 'x', sizeof bt);
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &bt), VELTO_RET_OK);
    EXPECT_EQ(std::string(bt.pin, 8), std::string(8, '\0'));
    EXPECT_EQ(bt.addr[0], 'x') << "the instrument's own record has no address";
    EXPECT_TRUE(Protocol3Keys().empty()) << "reads store nothing";
}

TEST_F(Wexo3Offline, AcceptedSettingsAreStoredAndReadBack) {
    const VeltoWlanAdHocPlusInfo plus = AdHocPlus(11, 1000, 255, std::string(32, 's'));
    ASSERT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &plus), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_3_ControlChannel"), "11");
    VeltoWlanAdHocPlusInfo plusOut{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &plusOut), VELTO_RET_OK);
    EXPECT_EQ(plusOut.OperationCh, 11);
    EXPECT_EQ(plusOut.BeaconInterval, 1000);
    EXPECT_EQ(std::string(plusOut.Ssid), std::string(32, 's'));
    SetMapValue("LAN_3_ControlChannel", "12");
    EXPECT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &plusOut), kRefused) << "the stored channel stops at 11";

    const VeltoWlanAdHocInfo key63 = AdHoc(std::string(63, 'k'));
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &key63), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_2_Passkey"), std::string(63, 'k'));
    const VeltoWlanInfraInfo infra = Infra("HomeNet", "passkey-two");
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 4, &infra), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_4_Ssid4"), "HomeNet");
    VeltoWlanInfraInfo infraOut{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 4, &infraOut), VELTO_RET_OK);
    EXPECT_STREQ(infraOut.PassKey, "passkey-two");
    EXPECT_EQ(infraOut.SecurityType, 2);

    ASSERT_EQ(VeltoSDK_SetWireless(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_0_LanEnable"), "6");
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 1024), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_1_LanPort"), "1024");

    const VeltoWlanPowerControl power{{2, 2, 20, 14}};
    ASSERT_EQ(VeltoSDK_SetWLANPowerControl(no, &power), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_5_TransRate"), "20");
    EXPECT_EQ(MapValue("LAN_7_BluetoothPowerLevel"), "14");
    VeltoWlanPowerControl powerOut{};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &powerOut), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(powerOut.group, powerOut.group + 4), (std::vector<int32_t>{2, 2, 20, 14}));

    VeltoBluetoothInfo printer = Bluetooth("00a0b1c2d3e4", "24680");
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &printer), VELTO_RET_OK);
    EXPECT_STREQ(printer.addr, "00a0b1c2d3e4") << "the caller's record is not changed";
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "00A0B1C2D3E4");
    EXPECT_EQ(MapValue("BLT_2_PrinterPIN"), "24680");
    VeltoBluetoothInfo printerOut;
    std::memset(&printerOut, 'x', sizeof printerOut);
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &printerOut), VELTO_RET_OK);
    EXPECT_EQ(std::string(printerOut.addr, 12), "00A0B1C2D3E4");
    EXPECT_EQ(std::string(printerOut.pin, 8), std::string("24680\0\0\0", 8));
    const VeltoBluetoothInfo own = Bluetooth("", "12345678");
    ASSERT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &own), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_0_BluetoothPIN"), "12345678");
}

// Text that holds no number under a wireless key is refused, never read as 0.
TEST_F(Wexo3Offline, StoredNumbersAreReadStrictly) {
    int32_t value = 0;
    VeltoWlanPowerControl power{};
    for (const char* text : {"abc", "3x", "7"}) {
        SetMapValue("LAN_0_LanEnable", text);
        EXPECT_EQ(VeltoSDK_GetWireless(no, &value), kRefused) << text;
    }
    for (const char* text : {"abc", "0", "15"}) {
        SetMapValue("LAN_7_BluetoothPowerLevel", text);
        EXPECT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), kRefused) << text;
    }
    for (const char* text : {"port", "1023"}) {
        SetMapValue("LAN_1_LanPort", text);
        EXPECT_EQ(VeltoSDK_GetWLANPort(no, &value), kRefused) << text;
    }
}

// -------------------------------------------------------------- diagnostics

TEST_F(Wexo3Offline, DiagnosticsKeepNoKeys) {
    const std::string before = Snapshot();
    VeltoWlanLog log{{7, 7, 7, 7, 7}};
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, -1, &log, nullptr), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(log.value, log.value + 5), (std::vector<int32_t>{0, 7, 7, 7, 7}))
        << "only the count is written";
    VeltoWlanLogMemo memo{};
    EXPECT_EQ(VeltoSDK_GetWLANLog(no, 10, &log, &memo), kRefused);
    EXPECT_EQ(VeltoSDK_GetWLANLog(no, 3, &log, nullptr), kRefused);

    auto data = std::make_unique<VeltoWlanTestData>();
    data->mode = 1;
    data->value = 5000;  // the test value is no part of this instrument's diagnostics
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, data.get()), VELTO_RET_OK);
    data->mode = 0;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, data.get()), VELTO_RET_OK);
    std::fill(std::begin(data->data), std::end(data->data), 9);
    data->mode = 255;
    ASSERT_EQ(VeltoSDK_RecvWLANTestData(no, data.get()), VELTO_RET_OK);
    EXPECT_EQ(std::count(data->data, data->data + 1024, 0), 1024);
    EXPECT_EQ(std::count(data->data + 1024, std::end(data->data), 9), 153600 - 1024) << "the rest is untouched";
    data->mode = 256;
    EXPECT_EQ(VeltoSDK_RecvWLANTestData(no, data.get()), kRefused);

    int32_t rssi = 5;
    EXPECT_EQ(VeltoSDK_SetWLANRssi(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWLANRssi(no, &rssi), VELTO_RET_OK);
    EXPECT_EQ(rssi, 0);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace wexo3_offline
