// Simulated Jekras of protocol versions 4 and 5 through the exported
// functions: the class each version's row makes (capabilities), the
// version-4 and -5 default maps against version 3, the disconnect and wake
// on communication, the wireless function's counter, the wireless LAN and
// Bluetooth rules as one table, the diagnostics' zeros, and the 23 display
// illuminants of version 5 with the job result steps and the target colour
// values they travel with.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/LibraryLog.h"

namespace {

constexpr int kRefused = 25;  // -9992 and -9953 at the interface
constexpr int kUnexpected = 190;

std::vector<int> Capability(int no, int (*query)(int32_t, VeltoCapability*)) {
    VeltoCapability cap{};
    EXPECT_EQ(query(no, &cap), VELTO_RET_OK);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
// The list, or none where the class does not have the capability.
std::vector<int> ListedOrNone(int no, int (*query)(int32_t, VeltoCapability*)) {
    VeltoCapability cap{};
    if (query(no, &cap) != VELTO_RET_OK) return {};
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
std::vector<int> Illuminants(int no, int which) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, which, &cap), VELTO_RET_OK);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
std::vector<int> Span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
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
    c.ill1 = Illuminants(no, 0);
    c.ill2 = Illuminants(no, 1);
    c.wakeOn = ListedOrNone(no, VeltoSDK_GetCapabilityOfWakeOnCommunication);
    c.wireless = ListedOrNone(no, VeltoSDK_GetCapabilityOfWireless);
    c.functions = Capability(no, VeltoSDK_GetCapabilityOfFunction);
    EXPECT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
    VeltoOfflineMapEntry e{};
    while (VeltoSDK_GetOfflineMapEach(no, &e) == VELTO_RET_OK)
        c.map[std::string(e.Key, ::strnlen(e.Key, sizeof e.Key))] =
            std::string(e.Value, ::strnlen(e.Value, sizeof e.Value));
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    return c;
}

// The keys whose values differ between two maps (each map holds the keys
// of the other).
std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : a) {
        const auto it = b.find(key);
        if (it == b.end() || it->second != value) keys.push_back(key);
    }
    for (const auto& [key, value] : b)
        if (a.count(key) == 0) keys.push_back(key);
    return keys;
}

class Jekra4Offline : public velto::test::HalvoApiTest {
protected:
    Jekra4Offline() : HalvoApiTest("Jekra_4") {}
};

class Jekra5Offline : public velto::test::HalvoApiTest {
protected:
    Jekra5Offline() : HalvoApiTest("Jekra_5") {}
};

// ------------------------------------------------------- classes and maps

TEST(Jekra45Versions, RowsCapabilitiesAndDefaultMaps) {
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    std::map<std::string, Connected> devices;
    for (const char* name : {"Jekra_3", "Jekra_4", "Jekra_5", "Jekra"}) devices[name] = ConnectOffline(name);

    const auto& v4 = devices["Jekra_4"];
    EXPECT_EQ(v4.wakeOn, (std::vector<int>{0, 1}));
    EXPECT_EQ(v4.wireless, Span(0, 6));
    const auto& functions = v4.functions;
    ASSERT_EQ(functions.size(), 77u) << "the 76 codes of version 3 and 1559";
    EXPECT_EQ(functions[75], 1558);
    EXPECT_EQ(functions.back(), 1559);
    EXPECT_EQ(v4.ill1, Span(1, 14)) << "version 4 keeps 14 illuminants";
    EXPECT_EQ(v4.ill2, Span(0, 14));
    EXPECT_TRUE(devices["Jekra_3"].wireless.empty()) << "version 3 has no wireless module";

    for (const char* name : {"Jekra_5", "Jekra"}) {
        SCOPED_TRACE(name);
        const auto& d = devices[name];
        EXPECT_EQ(d.ill1, Span(1, 23));
        EXPECT_EQ(d.ill2, Span(0, 23));
        EXPECT_EQ(d.wakeOn, (std::vector<int>{0, 1}));
        EXPECT_EQ(d.wireless, Span(0, 6));
        EXPECT_EQ(d.functions, functions);
    }
    EXPECT_EQ(devices["Jekra"].map.at("INI_9_IDMapVer"), "5") << "ID-map 0 gets the version-5 map";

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

// ------------------------------------------ disconnect, wake-on, counters

TEST(Jekra4OfflineDisconnect, WritesRemoteModeAndShutsDownOnlyWithWakeOn) {
    velto::test::LibraryLog log;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Jekra_4");
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(log.Count("Shutdown"), 0) << "wake on communication reads 0";

    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(log.Count("Shutdown"), 1);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

TEST_F(Jekra4Offline, WakeOnOperationModeAndTheWirelessCounter) {
    int wake = -1;
    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), VELTO_RET_OK);
    EXPECT_EQ(wake, 0);
    EXPECT_EQ(VeltoSDK_SetWakeOnCommunication(no, 2), kRefused);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "<absent>");
    SetMapValue("DEV_23_WakeOnModeOnOff", "2");
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), kRefused);
    SetMapValue("DEV_23_WakeOnModeOnOff", "0");

    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "0");
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, -5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "1");

    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes90"), "4");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1559, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 4);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1552, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes35"), "7") << "the protocol-3 table still serves";
}

// ------------------------------------------------- wireless and Bluetooth

// Valid records the refusal table breaks one field at a time.
struct WirelessRecords {
    VeltoWlanAdHocInfo adhoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, "k3yW0rd!"};
    VeltoWlanAdHocPlusInfo plus{14, 1000, 3, 1, "Quiet"};
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, "LabNet", "secret-key-9"};
    VeltoWlanPowerControl power{{2, 2, 20, 14}};
    VeltoBluetoothInfo bt{"A1B2C3D4E5F6", "2468"};
};

TEST_F(Jekra4Offline, WirelessAndBluetoothRefusalsWriteNothing) {
    using Call = std::function<int(WirelessRecords&)>;
    const auto fill = [](char* text, std::size_t count, char c) { std::memset(text, c, count); };
    const struct {
        const char* what;
        Call call;
    } cases[] = {
        {"wireless mode 7", [&](WirelessRecords&) { return VeltoSDK_SetWireless(no, 7); }},
        {"wireless mode -1", [&](WirelessRecords&) { return VeltoSDK_SetWireless(no, -1); }},
        {"port 1023", [&](WirelessRecords&) { return VeltoSDK_SetWLANPort(no, 1023); }},
        {"port 49152", [&](WirelessRecords&) { return VeltoSDK_SetWLANPort(no, 49152); }},
        {"pass key of 7", [&](WirelessRecords& r) {
             std::strcpy(r.adhoc.PassKey, "1234567");
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"pass key of 64 without a zero", [&](WirelessRecords& r) {
             fill(r.adhoc.PassKey, sizeof r.adhoc.PassKey, 'p');
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"pass key with a comma", [&](WirelessRecords& r) {
             std::strcpy(r.infra.PassKey, "secret,key");
             return VeltoSDK_SetWLANInfoForInfrastructure(no, 1, &r.infra);
         }},
        {"pass key with a double quote", [&](WirelessRecords& r) {
             std::strcpy(r.adhoc.PassKey, "secret\"key");
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"empty SSID", [&](WirelessRecords& r) {
             r.plus.Ssid[0] = '\0';
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"SSID of 33", [&](WirelessRecords& r) {
             fill(r.plus.Ssid, sizeof r.plus.Ssid, 's');
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"beacon 150", [&](WirelessRecords& r) {
             r.plus.BeaconInterval = 150;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"beacon 1100", [&](WirelessRecords& r) {
             r.plus.BeaconInterval = 1100;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"channel 15", [&](WirelessRecords& r) {
             r.plus.OperationCh = 15;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"DTIM 0", [&](WirelessRecords& r) {
             r.plus.DtimPeriod = 0;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"DTIM 256", [&](WirelessRecords& r) {
             r.plus.DtimPeriod = 256;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"setting 5", [&](WirelessRecords& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &r.infra); }},
        {"address element 256", [&](WirelessRecords& r) {
             r.adhoc.IpAddress[3] = 256;
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"address element 65536", [&](WirelessRecords& r) {
             r.infra.DefaultGateway[0] = 65536;
             return VeltoSDK_SetWLANInfoForInfrastructure(no, 1, &r.infra);
         }},
        {"address element -1", [&](WirelessRecords& r) {
             r.adhoc.SubnetMask[1] = -1;
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"Bluetooth level 0", [&](WirelessRecords& r) {
             r.power.group[3] = 0;
             return VeltoSDK_SetWLANPowerControl(no, &r.power);
         }},
        {"Bluetooth level 15", [&](WirelessRecords& r) {
             r.power.group[3] = 15;
             return VeltoSDK_SetWLANPowerControl(no, &r.power);
         }},
        {"PIN with a letter", [&](WirelessRecords& r) {
             std::strcpy(r.bt.pin, "12a4");
             return VeltoSDK_SetBluetoothForPrinter(no, &r.bt);
         }},
        {"PIN of 3", [&](WirelessRecords& r) {
             std::strcpy(r.bt.pin, "123");
             return VeltoSDK_SetBluetoothForScanner(no, &r.bt);
         }},
        {"PIN of 9", [&](WirelessRecords& r) {
             std::strcpy(r.bt.pin, "123456789");
             return VeltoSDK_SetBluetoothForInstrument(no, &r.bt);
         }},
        {"address of 11", [&](WirelessRecords& r) {
             std::strcpy(r.bt.addr, "A1B2C3D4E5F");
             return VeltoSDK_SetBluetoothForPrinter(no, &r.bt);
         }},
        {"address of 13", [&](WirelessRecords& r) {
             std::memcpy(r.bt.addr, "A1B2C3D4E5F67", 13);
             return VeltoSDK_SetBluetoothForScanner(no, &r.bt);
         }},
        {"null Bluetooth record", [&](WirelessRecords&) { return VeltoSDK_SetBluetoothForInstrument(no, nullptr); }},
        {"null signal strength", [&](WirelessRecords&) { return VeltoSDK_GetWLANRssi(no, nullptr); }},
    };
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        WirelessRecords records;
        EXPECT_EQ(c.call(records), kRefused) << c.what;
    }
    EXPECT_EQ(Snapshot(), before) << "a refused call writes no key";

    // The bounds themselves and the records the table starts from pass.
    WirelessRecords ok;
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 1024), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 49151), VELTO_RET_OK);
    std::memset(ok.adhoc.PassKey, 0, sizeof ok.adhoc.PassKey);
    std::memset(ok.adhoc.PassKey, '~', 63);
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &ok.adhoc), VELTO_RET_OK) << "63 printable characters";
    ASSERT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &ok.plus), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 4, &ok.infra), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANPowerControl(no, &ok.power), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_7_BluetoothPowerLevel"), "14");
    VeltoWlanInfraInfo back{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 4, &back), VELTO_RET_OK);
    EXPECT_STREQ(back.Ssid, "LabNet");
    EXPECT_STREQ(back.PassKey, "secret-key-9");
}

TEST_F(Jekra4Offline, StrictMapNumbersAndAFreshMapsZeros) {
    int32_t mode = -1;
    ASSERT_EQ(VeltoSDK_GetWireless(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 0) << "no LAN_0 key";
    VeltoWlanPowerControl power{{-1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), VELTO_RET_OK);
    EXPECT_EQ(power.group[3], 0) << "no LAN_7 key";
    SetMapValue("LAN_0_LanEnable", "7");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &mode), kRefused);
    SetMapValue("LAN_0_LanEnable", "six");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &mode), kRefused);
    SetMapValue("LAN_7_BluetoothPowerLevel", "0");
    EXPECT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), kRefused);

    // The diagnostics keep no state offline: zeros, the version from LAN_6.
    int32_t rssi = -1;
    ASSERT_EQ(VeltoSDK_GetWLANRssi(no, &rssi), VELTO_RET_OK);
    EXPECT_EQ(rssi, 0);
    VeltoWlanLog log{{-1, -1, -1, -1, -1}};
    VeltoWlanLogMemo memo{};
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, 0, &log, &memo), VELTO_RET_OK);
    EXPECT_EQ(log.value[1], 0);
    EXPECT_EQ(log.value[4], 0);
    EXPECT_EQ(VeltoSDK_GetWLANLog(no, 0, nullptr, &memo), kRefused);
    SetMapValue("LAN_6_DeviceVerMajor", "2");
    SetMapValue("LAN_6_DeviceVerMinor", "11");
    SetMapValue("LAN_6_DeviceVerFree", "5");
    VeltoVersion version{};
    ASSERT_EQ(VeltoSDK_GetWirelessVersion(no, &version), VELTO_RET_OK);
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 11);
}

TEST_F(Jekra4Offline, BluetoothAddressesGoUpperCaseAndPinsStopAtTheirEnd) {
    VeltoBluetoothInfo in{"a1b2c3d4e5f6", "86429731"};
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &in), VELTO_RET_OK);
    EXPECT_STREQ(in.addr, "a1b2c3d4e5f6") << "the caller's record is untouched";
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "A1B2C3D4E5F6");
    VeltoBluetoothInfo out{};
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &out), VELTO_RET_OK);
    EXPECT_STREQ(out.addr, "A1B2C3D4E5F6");
    EXPECT_STREQ(out.pin, "86429731");

    // The instrument's own PIN: the address is neither sent nor filled.
    VeltoBluetoothInfo own{"zz", {'1', '2', '3', '4', '\0', '9', '9', '\0'}};
    ASSERT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &own), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_0_BluetoothPIN"), "1234") << "nothing after the terminator";
    VeltoBluetoothInfo mine{"keep", ""};
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &mine), VELTO_RET_OK);
    EXPECT_STREQ(mine.addr, "keep");
    EXPECT_STREQ(mine.pin, "1234");
    EXPECT_EQ(std::string(mine.pin, 8), std::string("1234\0\0\0\0", 8));
}

// ---------------------------------------------------------------- version 5

TEST_F(Jekra5Offline, DisplayConditionsTakeTwentyThreeIlluminants) {
    int32_t obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 0) << "no OCN_4 key";
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 1) << "code 0 is illuminant 1";

    const std::string before = Snapshot();
    for (const auto& [num, o, i] : {std::tuple{0, 0, 0}, {0, 0, 24}, {1, 2, 1}, {2, 0, 1}, {1, 0, 24}})
        EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, num, o, i), kRefused) << num << " " << o << " " << i;
    EXPECT_EQ(Snapshot(), before) << "nothing written";

    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs1"), "1");
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "23");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22") << "the other pair is kept";
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 23);

    SetMapValue("OCN_4_DispCondIll2", "24");
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), kRefused);
}

TEST_F(Jekra4Offline, VersionFourRefusesTheNewIlluminants) {
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 15), kRefused);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 14), VELTO_RET_OK);
}

TEST_F(Jekra5Offline, JobResultStepsTakeTwentyThreeIlluminants) {
    VeltoJobStepResult fresh{};
    fresh.ill1 = -1;
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 3, 7, &fresh), VELTO_RET_OK);
    EXPECT_EQ(fresh.meas_scie, 0);
    EXPECT_EQ(fresh.ill1, 1) << "a never-set step reads code 0";
    EXPECT_EQ(fresh.ill2, 0);
    EXPECT_EQ(fresh.enable_end, 0);

    VeltoJobStepResult r{};
    r.meas_scie = 2;
    r.obs1 = 1;
    r.obs2 = 0;
    r.ill1 = 23;
    r.ill2 = 0;
    for (int i = 0; i < 7; ++i) r.index[i] = i;
    r.enable_end = 1;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_DispCondIll14-19"), "22");
    EXPECT_EQ(MapValue("JOB_3_DispCondIll24-19"), "0");
    EXPECT_EQ(MapValue("JOB_3_MeasCondGeometry4-19"), "2");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0) << "set then get returns the record";

    const std::string before = Snapshot();
    const auto refused = [&](const char* what, auto change, int job = 4, int step = 19) {
        VeltoJobStepResult bad = r;
        change(bad);
        EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, job, step, &bad), kRefused) << what;
    };
    refused("ill1 0", [](VeltoJobStepResult& s) { s.ill1 = 0; });
    refused("ill2 24", [](VeltoJobStepResult& s) { s.ill2 = 24; });
    refused("enable_prev 2", [](VeltoJobStepResult& s) { s.enable_prev = 2; });
    refused("job 5", [](VeltoJobStepResult&) {}, 5, 0);
    refused("step 20", [](VeltoJobStepResult&) {}, 0, 20);
    EXPECT_EQ(Snapshot(), before);
    SetMapValue("JOB_3_DispCondIll14-19", "23");
    EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), kRefused);
}

class Jekra5Colors : public Jekra5Offline {
protected:
    // A colour target header of measurement mode 1 with the components given.
    void HoldColorHeader(int scie) {
        VeltoTargetProperty p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 1;
        p.meas_scie = scie;
        std::strcpy(p.name, "Colour");
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    }
    int DataAttr() {
        VeltoTargetPropertyAll all{};
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &all), VELTO_RET_OK);
        return all.data_attr;
    }
    static std::vector<double> Values(double first) {
        std::vector<double> v(39, 0.0);
        v[0] = first;
        v[1] = -12.25;
        v[2] = 299.0;
        return v;
    }
};

TEST_F(Jekra5Colors, SetterRefusalsAndTheDataAttributeOfEachPrecision) {
    HoldColorHeader(2);
    const VeltoColorCond cond{1, 23, 4};
    auto far = Values(300.5);
    auto wide = Values(50.5);
    wide[10] = 1000.0;  // only the first three values are limited
    const VeltoColorCond ill0{0, 0, 4};
    const VeltoColorCond space1{0, 23, 1};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &ill0, wide.data()), kRefused) << "illuminant 0 first";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &space1, wide.data()), kRefused) << "colour space 1";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 3, 0, &cond, wide.data()), kRefused) << "data type 3";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond, wide.data()), kRefused) << "data type 0";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 2, &cond, wide.data()), kRefused) << "index 2";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, far.data()), kRefused) << "300.5";
    EXPECT_EQ(DataAttr(), 0) << "the cached property is unchanged";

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
