// A simulated Dorvo of protocol version 3 through the exported functions
// (its wireless refusal table and fresh-map cases run in the protocol-4/5
// suite): the class every version from 3 on makes, wake on communication
// and the shutdown switch, the wireless function's counter, the texts the
// shared handlers store, the Bluetooth PINs of an edited map, and a DEBUG
// log without the wireless secrets.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/LibraryLog.h"
#include "interface/Protocol45ApiFixture.h"
#include "interface/WirelessRecords.h"
#include "support/SimulatedModels.h"

namespace dorvo3_offline {

using velto::test::AdHoc;
using velto::test::Bluetooth;
using velto::test::CapabilityList;
using velto::test::Span;
using velto::test::Infra;
constexpr int kRefused = 25;

class Dorvo3Offline : public velto::test::HalvoApiTest {
protected:
    Dorvo3Offline() : HalvoApiTest("Dorvo_3") {}
};

// ------------------------------------------------------- class and counters

// What a connected port shows of its class: its capability lists of the
// wake-on, wireless and function codes and its map's ID-map version.
struct ClassView {
    std::vector<int> wake, wireless, functions;
    std::string idMapVer;
    bool operator==(const ClassView& o) const {
        return wake == o.wake && wireless == o.wireless && functions == o.functions && idMapVer == o.idMapVer;
    }
};
ClassView ViewOf(int no) {
    const auto list = [&](int (*query)(int32_t, VeltoCapability*)) { return CapabilityList(no, query); };
    ClassView view{list(VeltoSDK_GetCapabilityOfWakeOnCommunication), list(VeltoSDK_GetCapabilityOfWireless),
                   list(VeltoSDK_GetCapabilityOfFunction), {}};
    EXPECT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
    VeltoOfflineMapEntry e{};
    while (VeltoSDK_GetOfflineMapEach(no, &e) == VELTO_RET_OK)
        if (std::string(e.Key) == "INI_9_IDMapVer") view.idMapVer = e.Value;
    return view;
}
int ConnectPort(const std::string& name) {
    VeltoPortInfo port{};
    std::strncpy(port.port_name, name.c_str(), sizeof port.port_name - 1);
    int no = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK) << name;
    return no;
}

TEST(Dorvo3Connects, VersionThreeMakesTheProtocolFourClassAndALaterOneTheNewest) {
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    const int no = ConnectPort("Dorvo_3");
    ASSERT_GE(no, 0);
    const ClassView three = ViewOf(no);
    EXPECT_EQ(three.wake, (std::vector<int>{0, 1}));
    EXPECT_EQ(three.wireless, Span(0, 6));
    ASSERT_EQ(three.functions.size(), 71u) << "the 70 codes of version 2 and 1559";
    EXPECT_NE(three.functions[69], 1559);
    EXPECT_EQ(three.functions.back(), 1559);
    EXPECT_EQ(three.idMapVer, "3");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), VELTO_RET_OK);
    int count = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1559, &count), VELTO_RET_OK);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);

    // A version above the newest with a class of its own is served by that
    // newest class, whichever it is.
    const int newest = ConnectPort(velto::test::NewestModel("Dorvo"));
    const int nine = ConnectPort("Dorvo_9");
    ASSERT_GE(newest, 0);
    ASSERT_GE(nine, 0);
    EXPECT_TRUE(ViewOf(nine) == ViewOf(newest)) << "Dorvo_9 and " << velto::test::NewestModel("Dorvo");
    EXPECT_EQ(VeltoSDK_Disconnect(nine), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(newest), VELTO_RET_OK);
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

// ------------------------------------------------- wireless and Bluetooth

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

TEST_F(Dorvo3Offline, BluetoothPinsStopAtTheirEndBothWays) {
    VeltoBluetoothInfo four = Bluetooth("A1B2C3D4E5F6", "1234");
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &four), VELTO_RET_OK);
    VeltoBluetoothInfo out{};
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.pin, 8), std::string("1234\0\0\0\0", 8));

    VeltoBluetoothInfo mine{};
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

}  // namespace dorvo3_offline
