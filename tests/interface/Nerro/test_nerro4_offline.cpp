// A simulated Nerro of protocol version 4 through the exported functions:
// its default map and the wireless LAN and Bluetooth rules over the shared
// keys (the capabilities its row adds, wake on communication and the
// wireless function's counter: the protocol-4/5 suite, with the Jekra and
// Lodrix families).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace nerro4_offline {

constexpr int kRefused = 25;  // -9992 and -9953 at the interface

// The port name given to the base class is what makes the simulated instrument a version 4 one.
class Nerro4Offline : public velto::test::HalvoApiTest {
protected:
    Nerro4Offline() : HalvoApiTest("Nerro_4") {}
};

TEST_F(Nerro4Offline, DefaultMapIsTheVersionFourInstrumentWithoutWirelessKeys) {
    // The map is copied once for all checks. For a missing key at() throws and the test fails,
    // where MapValue would return the text "<absent>".
    const auto map = Map();
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "4");
    EXPECT_EQ(map.at("INI_4_VerMinor"), "30");
    EXPECT_EQ(map.at("MCN_19_MeasCondUV"), "0") << "the version-3 defaults stay";
    EXPECT_EQ(map.at("CDT_23_uuid0"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2");
    // Keys of these two groups enter the map when a setter writes them, as LAN_0_LanEnable does in
    // the next test, so a new instrument must have none.
    for (const auto& [key, value] : map) {
        EXPECT_NE(key.rfind("LAN_", 0), 0u) << key;
        EXPECT_NE(key.rfind("BLT_", 0), 0u) << key;
    }
}

TEST_F(Nerro4Offline, WirelessNumbersAndTexts) {
    ASSERT_EQ(VeltoSDK_SetWireless(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_0_LanEnable"), "6");
    EXPECT_EQ(VeltoSDK_SetWireless(no, 7), kRefused);
    // These are the neighbours of the registered port range, 1024 to 49151; its upper end is
    // accepted below.
    for (int port : {1023, 49152}) EXPECT_EQ(VeltoSDK_SetWLANPort(no, port), kRefused) << port;
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 49151), VELTO_RET_OK);
    int32_t port = 0;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &port), VELTO_RET_OK);
    EXPECT_EQ(port, 49151);

    // The values go by member order, so reordering the struct would move them, possibly without a
    // compile error. The second value, 2, is the SecurityType read back below.
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    std::strcpy(infra.Ssid, "Lab,Net");
    std::strcpy(infra.PassKey, "secret-key-9");
    EXPECT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 2, &infra), kRefused) << "a comma in the SSID";
    std::strcpy(infra.Ssid, "LabNet");
    // Each fault is repaired before the next is made: the SSID is valid again here, and the octet
    // is tried with setting 2. Every refusal therefore has a single cause.
    EXPECT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &infra), kRefused) << "setting 5";
    infra.IpAddress[3] = 256;
    EXPECT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 2, &infra), kRefused) << "octet 256";
    infra.IpAddress[3] = 7;
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 2, &infra), VELTO_RET_OK);
    VeltoWlanInfraInfo back{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 2, &back), VELTO_RET_OK);
    EXPECT_STREQ(back.Ssid, "LabNet");
    EXPECT_STREQ(back.PassKey, "secret-key-9");
    EXPECT_EQ(back.IpAddress[0], 10);
    EXPECT_EQ(back.SecurityType, 2);

    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, nullptr), kRefused);
}

TEST_F(Nerro4Offline, BluetoothPinAndAddress) {
    VeltoBluetoothInfo in{};
    std::strcpy(in.addr, "a1b2c3d4e5f6");
    std::strcpy(in.pin, "12a");
    // The address is valid and only the letter in the PIN is wrong. Both texts must be checked
    // before the first is written, or the address would already be in the map.
    EXPECT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &in), kRefused);
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "<absent>") << "nothing is written";
    std::strcpy(in.pin, "2468");
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &in), VELTO_RET_OK);
    // The hex digits are stored in upper case, so a caller who reads the address back gets a text
    // that differs from the one passed in.
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "A1B2C3D4E5F6");
    EXPECT_EQ(MapValue("BLT_2_PrinterPIN"), "2468");
    // The scanner has an address key of its own, so the same record can serve both devices without
    // one replacing the other.
    ASSERT_EQ(VeltoSDK_SetBluetoothForScanner(no, &in), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_3_ScannerAddress"), "A1B2C3D4E5F6");
    VeltoBluetoothInfo out{};
    ASSERT_EQ(VeltoSDK_GetBluetoothForScanner(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.addr), "A1B2C3D4E5F6");
    EXPECT_EQ(std::string(out.pin), "2468");
}

}  // namespace nerro4_offline
