// A simulated Dorvo of protocol version 3 through the exported functions:
// the class every version from 3 on makes, wake on communication and the
// shutdown switch, the wireless function's counter, the wireless LAN and
// Bluetooth rules as one table, the settings the shared handlers store, and
// a DEBUG log without the wireless secrets.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/LibraryLog.h"
#include "interface/WirelessRecords.h"

namespace {

using velto::test::AdHoc;
using velto::test::Bluetooth;
using velto::test::Infra;
constexpr int kRefused = 25;

class Dorvo3Offline : public velto::test::HalvoApiTest {
protected:
    Dorvo3Offline() : HalvoApiTest("Dorvo_3") {}
};

std::vector<int> Span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// ------------------------------------------------------- class and counters

TEST(Dorvo3Connects, VersionThreeAndEveryLaterOneMakeTheProtocolFourClass) {
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    for (const char* name : {"Dorvo_3", "Dorvo_9"}) {
        SCOPED_TRACE(name);
        VeltoPortInfo port{};
        std::strcpy(port.port_name, name);
        int no = -1;
        ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
        const auto list = [&](int (*query)(int32_t, VeltoCapability*)) {
            VeltoCapability cap{};
            EXPECT_EQ(query(no, &cap), VELTO_RET_OK);
            return std::vector<int>(cap.list, cap.list + cap.cap_size);
        };
        EXPECT_EQ(list(VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
        EXPECT_EQ(list(VeltoSDK_GetCapabilityOfWireless), Span(0, 6));
        const auto functions = list(VeltoSDK_GetCapabilityOfFunction);
        ASSERT_EQ(functions.size(), 71u) << "the 70 codes of version 2 and 1559";
        EXPECT_NE(functions[69], 1559);
        EXPECT_EQ(functions.back(), 1559);

        std::string idMapVer;
        ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
        VeltoOfflineMapEntry e{};
        while (VeltoSDK_GetOfflineMapEach(no, &e) == VELTO_RET_OK)
            if (std::string(e.Key) == "INI_9_IDMapVer") idMapVer = e.Value;
        EXPECT_EQ(idMapVer, "3");
        ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), VELTO_RET_OK);
        int count = -1;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, 1559, &count), VELTO_RET_OK);
        EXPECT_EQ(count, 4);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

TEST_F(Dorvo3Offline, DefaultMapAndTheWirelessCounter) {
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "3");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes77"), "4");
}

// ---------------------------------------- wake on communication, shutdown

TEST_F(Dorvo3Offline, WakeOnAndTheShutdownSwitch) {
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 1) << "a new device has the switch on";
    EXPECT_EQ(VeltoSDK_SetShutdownEnable(no, 2), kRefused);
    EXPECT_EQ(VeltoSDK_SetShutdownEnable(no, -1), kRefused);
    ASSERT_EQ(VeltoSDK_GetShutdownEnable(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 1);

    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "1");
    SetMapValue("DEV_23_WakeOnModeOnOff", "2");
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &value), kRefused);
    SetMapValue("DEV_23_WakeOnModeOnOff", "0");
}

TEST(Dorvo3Disconnect, ShutdownOnlyWithWakeOn) {
    velto::test::LibraryLog log;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Dorvo_3");
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(log.Count("Shutdown"), 0);
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(log.Count("Shutdown"), 1);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

// ------------------------------------------------- wireless and Bluetooth

// Valid records the refusal table breaks one field at a time.
struct Records {
    VeltoWlanAdHocInfo adhoc = AdHoc("k3yW0rd!");
    VeltoWlanAdHocPlusInfo plus{14, 1000, 3, 1, "Quiet"};
    VeltoWlanInfraInfo infra = Infra("LabNet", "secret-key-9");
    VeltoWlanPowerControl power{{2, 2, 20, 14}};
    VeltoBluetoothInfo bt = Bluetooth("A1B2C3D4E5F6", "2468");
};

TEST_F(Dorvo3Offline, RefusalsWriteNothing) {
    using Call = std::function<int(Records&)>;
    auto test = std::make_unique<VeltoWlanTestData>();
    const struct {
        const char* what;
        Call call;
    } cases[] = {
        {"mode 7", [&](Records&) { return VeltoSDK_SetWireless(no, 7); }},
        {"port 1023", [&](Records&) { return VeltoSDK_SetWLANPort(no, 1023); }},
        {"port 49152", [&](Records&) { return VeltoSDK_SetWLANPort(no, 49152); }},
        {"pass key of 7", [&](Records& r) {
             r.adhoc = AdHoc("1234567");
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"pass key of 64", [&](Records& r) {
             r.adhoc = AdHoc(std::string(64, 'p'));
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"pass key with a comma", [&](Records& r) {
             r.infra = Infra("LabNet", "secret,key");
             return VeltoSDK_SetWLANInfoForInfrastructure(no, 1, &r.infra);
         }},
        {"pass key with a double quote", [&](Records& r) {
             r.adhoc = AdHoc("secret\"key");
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"address element 256", [&](Records& r) {
             r.adhoc.IpAddress[3] = 256;
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"address element 65536", [&](Records& r) {
             r.adhoc.IpAddress[0] = 65536;
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"beacon 150", [&](Records& r) {
             r.plus.BeaconInterval = 150;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"beacon 1100", [&](Records& r) {
             r.plus.BeaconInterval = 1100;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"channel 15", [&](Records& r) {
             r.plus.OperationCh = 15;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"DTIM 0", [&](Records& r) {
             r.plus.DtimPeriod = 0;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"SSID of 0", [&](Records& r) {
             r.plus.Ssid[0] = '\0';
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"SSID of 33", [&](Records& r) {
             std::memset(r.plus.Ssid, 's', sizeof r.plus.Ssid);
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"setting 0", [&](Records& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &r.infra); }},
        {"setting 5", [&](Records& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &r.infra); }},
        {"security type 3 before the setting", [&](Records& r) {
             r.infra.SecurityType = 3;
             return VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &r.infra);
         }},
        {"Bluetooth level 0", [&](Records& r) {
             r.power.group[3] = 0;
             return VeltoSDK_SetWLANPowerControl(no, &r.power);
         }},
        {"Bluetooth level 15", [&](Records& r) {
             r.power.group[3] = 15;
             return VeltoSDK_SetWLANPowerControl(no, &r.power);
         }},
        {"test value 1001", [&](Records&) {
             test->mode = 1;
             test->value = 1001;
             return VeltoSDK_SendWLANTestData(no, test.get());
         }},
        {"PIN of 3", [&](Records& r) {
             r.bt = Bluetooth("A1B2C3D4E5F6", "123");
             return VeltoSDK_SetBluetoothForPrinter(no, &r.bt);
         }},
        {"PIN of 9", [&](Records& r) {
             r.bt = Bluetooth("A1B2C3D4E5F6", "123456789");
             return VeltoSDK_SetBluetoothForInstrument(no, &r.bt);
         }},
        {"PIN with a letter", [&](Records& r) {
             r.bt = Bluetooth("A1B2C3D4E5F6", "12a4");
             return VeltoSDK_SetBluetoothForScanner(no, &r.bt);
         }},
        {"address of 11", [&](Records& r) {
             r.bt = Bluetooth("A1B2C3D4E5F", "2468");
             return VeltoSDK_SetBluetoothForPrinter(no, &r.bt);
         }},
        {"address with a G", [&](Records& r) {
             r.bt = Bluetooth("A1B2C3D4E5G6", "2468");
             return VeltoSDK_SetBluetoothForScanner(no, &r.bt);
         }},
        {"null Bluetooth record", [&](Records&) { return VeltoSDK_SetBluetoothForPrinter(no, nullptr); }},
    };
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        Records records;
        EXPECT_EQ(c.call(records), kRefused) << c.what;
    }
    EXPECT_EQ(Snapshot(), before) << "a refused call writes no key";

    // Test data of kind 2 sends nothing and succeeds.
    test->mode = 2;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, test.get()), VELTO_RET_OK);
    EXPECT_EQ(Snapshot(), before);

    // Log entries 0..9; the whole number counts, -1 reads zeros.
    VeltoWlanLog log{};
    VeltoWlanLogMemo memo{};
    for (int entry : {10, 256, 266}) EXPECT_EQ(VeltoSDK_GetWLANLog(no, entry, &log, &memo), kRefused) << entry;
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, -1, &log, &memo), VELTO_RET_OK);
    EXPECT_EQ(log.value[0], 0);

    // The bounds themselves pass.
    Records ok;
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 1024), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_1_LanPort"), "1024");
    for (std::size_t length : {8u, 63u}) {
        ok.adhoc = AdHoc(std::string(length, '~'));
        EXPECT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &ok.adhoc), VELTO_RET_OK) << length;
    }
    ok.plus.BeaconInterval = 100;
    EXPECT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &ok.plus), VELTO_RET_OK);
}

TEST_F(Dorvo3Offline, AbsentKeysReadZerosAndMapNumbersAreStrict) {
    int32_t mode = -1, port = -1;
    ASSERT_EQ(VeltoSDK_GetWireless(no, &mode), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &port), VELTO_RET_OK);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(port, 0);
    VeltoWlanPowerControl power{{-1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), VELTO_RET_OK);
    EXPECT_EQ(power.group[3], 0);

    SetMapValue("LAN_0_LanEnable", "six");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &mode), kRefused);
    SetMapValue("LAN_7_BluetoothPowerLevel", "x");
    EXPECT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), kRefused);
}

TEST_F(Dorvo3Offline, TheSharedHandlersStoreWholeTextsAndOneSettingsKeys) {
    // A key of 63 characters is stored whole; a shorter one comes back with
    // the rest of the 63 zero.
    VeltoWlanAdHocInfo adhoc = AdHoc(std::string(63, 'K'));
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &adhoc), VELTO_RET_OK);
    int whole = 0;
    for (const auto& [key, value] : Map()) whole += value == std::string(63, 'K');
    EXPECT_EQ(whole, 1);
    VeltoWlanAdHocInfo back{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.PassKey, 63), std::string(63, 'K'));
    adhoc = AdHoc("eightkey");
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &adhoc), VELTO_RET_OK);
    std::memset(back.PassKey, 'x', sizeof back.PassKey);
    ASSERT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.PassKey, 63), "eightkey" + std::string(55, '\0'));

    const auto before = Map();
    VeltoWlanInfraInfo infra = Infra("LabNet", "secret-key-9");
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 2, &infra), VELTO_RET_OK);
    const auto after = Map();
    std::vector<std::string> added;
    for (const auto& [key, value] : after) {
        const auto it = before.find(key);
        if (it == before.end() || it->second != value) added.push_back(key);
    }
    ASSERT_EQ(added.size(), 7u);
    for (const std::string& key : added) EXPECT_EQ(key.back(), '2') << key;
    for (const auto& [key, value] : before) EXPECT_EQ(after.at(key), value) << key;
}

TEST_F(Dorvo3Offline, BluetoothPinsAndAddresses) {
    VeltoBluetoothInfo four = Bluetooth("A1B2C3D4E5F6", "1234");
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &four), VELTO_RET_OK);
    VeltoBluetoothInfo out{};
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.pin, 8), std::string("1234\0\0\0\0", 8));

    VeltoBluetoothInfo tail{"zz", {'1', '2', '3', '4', '\0', '9', '9', '\0'}};
    ASSERT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &tail), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_0_BluetoothPIN"), "1234") << "nothing after the terminator; the address ignored";
    VeltoBluetoothInfo mine{};
    std::memset(mine.pin, 'x', sizeof mine.pin);
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &mine), VELTO_RET_OK);
    EXPECT_EQ(std::string(mine.pin, 8), std::string("1234\0\0\0\0", 8));

    VeltoBluetoothInfo lower = Bluetooth("a1b2c3d4e5f6", "86429731");
    ASSERT_EQ(VeltoSDK_SetBluetoothForScanner(no, &lower), VELTO_RET_OK);
    EXPECT_EQ(std::string(lower.addr, 12), "a1b2c3d4e5f6") << "the caller's record is kept";
    ASSERT_EQ(VeltoSDK_GetBluetoothForScanner(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.addr, 12), "A1B2C3D4E5F6");

    SetMapValue("BLT_0_BluetoothPIN", "123456789");
    EXPECT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &mine), kRefused);
    SetMapValue("BLT_0_BluetoothPIN", "123");
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &mine), VELTO_RET_OK);
    EXPECT_EQ(std::string(mine.pin, 8), std::string("123\0\0\0\0\0", 8));
}

// ------------------------------------------------------------------- log

class Dorvo3DebugLog : public Dorvo3Offline {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velto_d3log_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir_);
        LogLevelChange(0);  // DEBUG
        LogPathChange(dir_.string().c_str());
        Dorvo3Offline::SetUp();
    }
    void TearDown() override {
        Dorvo3Offline::TearDown();
        LogPathChange("");
        LogLevelChange(2);
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);) out.push_back(line);
        }
        return out;
    }
    std::filesystem::path dir_;
};

TEST_F(Dorvo3DebugLog, NoPinOrPassKeyAndTheSsidOnlyInExitLines) {
    const std::string pin = "73519046";
    const std::string passKey = "Qm4&Tz8!Rw2#";
    const std::string ssid = "VaultNetDorvo";
    VeltoBluetoothInfo bt = Bluetooth("a1b2c3d4e5f6", pin.c_str());
    ASSERT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &bt), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &bt), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &bt), VELTO_RET_OK);
    VeltoWlanAdHocInfo adhoc = AdHoc(passKey);
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &adhoc), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &adhoc), VELTO_RET_OK);
    VeltoWlanInfraInfo infra = Infra(ssid.c_str(), passKey.c_str());
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 3, &infra), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 3, &infra), VELTO_RET_OK);
    EXPECT_EQ(std::string(infra.PassKey), passKey);

    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    int ssidLines = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(pin), std::string::npos) << line;
        EXPECT_EQ(line.find(passKey), std::string::npos) << line;
        if (line.find(ssid) != std::string::npos) {
            ++ssidLines;
            EXPECT_NE(line.find("Ssid=" + ssid), std::string::npos) << line;
        }
    }
    EXPECT_GT(ssidLines, 0) << "the exit lines of the infrastructure functions";
}

}  // namespace
