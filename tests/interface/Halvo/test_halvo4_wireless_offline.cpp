// A simulated Halvo of protocol version 4 through the exported functions:
// the Bluetooth settings, the wireless LAN settings and the diagnostics,
// their text and number rules and the map keys they keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/WirelessRecords.h"

namespace halvo4_wireless_offline {

using velto::test::AdHoc;
using velto::test::Bluetooth;
using velto::test::Infra;

// Null pointers, bad arguments and bad map texts all give this one code, so a test cannot see
// which rule refused. The cases therefore spoil one thing at a time.
constexpr int kRefused = 25;  // -9992 and -9953 at the interface

// Connects to the simulated "Halvo_4" through the base class, whose handle and map helpers are
// used to look behind the exported functions and to plant values they should refuse.
class Halvo4WirelessOffline : public velto::test::HalvoApiTest {
protected:
    Halvo4WirelessOffline() : HalvoApiTest("Halvo_4") {}
};

// ---------------------------------------------------------------- Bluetooth

TEST_F(Halvo4WirelessOffline, PrinterPairingIsStoredUpperCasedAndReadBack) {
    // The address is given in lower case so that the upper-casing shows in the map, while the
    // caller's own text has to keep its case.
    VeltoBluetoothInfo in = Bluetooth("0123456789ab", "1234");
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &in), VELTO_RET_OK);
    EXPECT_STREQ(in.addr, "0123456789ab") << "the caller's record is not changed";
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "0123456789AB");
    EXPECT_EQ(MapValue("BLT_2_PrinterPIN"), "1234");  // the map entry shows the text up to its NULs

    VeltoBluetoothInfo out;
    // Filling the record with 'x' makes every byte the getter leaves alone visible.
    std::memset(&out, 'x', sizeof out);
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &out), VELTO_RET_OK);
    // The address comes back as exactly 12 characters with no terminator, so it is compared by
    // length and not as a C string.
    EXPECT_EQ(std::string(out.addr, 12), "0123456789AB");
    EXPECT_EQ(out.addr[12], 'x') << "byte 13 of addr is not written";
    // A PIN shorter than eight digits is padded with NULs to the full eight bytes.
    EXPECT_EQ(std::string(out.pin, 8), std::string("1234\0\0\0\0", 8));
    EXPECT_EQ(out.pin[8], 'x') << "byte 9 of pin is not written";

    // The scanner has keys of its own.
    VeltoBluetoothInfo scanner = Bluetooth("FFFFFFFFFFFF", "87654321");
    ASSERT_EQ(VeltoSDK_SetBluetoothForScanner(no, &scanner), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_3_ScannerAddress"), "FFFFFFFFFFFF");
    EXPECT_EQ(MapValue("BLT_4_ScannerPIN"), "87654321");
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "0123456789AB");
}

TEST_F(Halvo4WirelessOffline, FreshGettersWriteZerosAndOverlongMapTextIsRefused) {
    VeltoBluetoothInfo out;
    std::memset(&out, 'x', sizeof out);
    // With nothing stored, the getter still succeeds and reports zeros, unlike a getter that
    // answers with no data.
    ASSERT_EQ(VeltoSDK_GetBluetoothForScanner(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.addr, 12), std::string(12, '\0'));
    EXPECT_EQ(std::string(out.pin, 8), std::string(8, '\0'));

    // The refill is needed to show that the instrument's getter writes the PIN alone. After the
    // scanner read, addr would hold zeros.
    std::memset(&out, 'x', sizeof out);
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.pin, 8), std::string(8, '\0'));
    EXPECT_EQ(std::string(out.addr, sizeof out.addr), std::string(sizeof out.addr, 'x')) << "addr untouched";

    SetMapValue("BLT_0_BluetoothPIN", "123");
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.pin, 8), std::string("123\0\0\0\0\0", 8));
    // Nine characters are one more than the eight a PIN can hold, and below, 13 are one more than
    // an address can hold. Such text is refused, not cut.
    SetMapValue("BLT_0_BluetoothPIN", "123456789");
    EXPECT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &out), kRefused);
    SetMapValue("BLT_3_ScannerAddress", "0123456789ABC");
    EXPECT_EQ(VeltoSDK_GetBluetoothForScanner(no, &out), kRefused);
    EXPECT_EQ(VeltoSDK_GetBluetoothForPrinter(no, nullptr), kRefused);
    EXPECT_EQ(VeltoSDK_SetBluetoothForPrinter(no, nullptr), kRefused);
}

TEST_F(Halvo4WirelessOffline, PinAndAddressRules) {
    struct Case {
        const char* label;
        const char* addr;
        const char* pin;
        bool accepted;
    };
    // Apart from the two accepted rows, each row spoils either the PIN or the address and keeps
    // the other valid, so a refusal points to one rule. PINs take 4 to 8 digits, addresses exactly
    // 12 hexadecimal characters of either case.
    const Case cases[] = {
        {"4-digit PIN", "0123456789AB", "1234", true},
        {"8-digit PIN", "abcdefABCDEF", "12345678", true},
        {"3-digit PIN", "0123456789AB", "123", false},
        {"9-digit PIN", "0123456789AB", "123456789", false},
        {"empty PIN", "0123456789AB", "", false},
        {"PIN with a letter", "0123456789AB", "12a4", false},
        {"11-character address", "0123456789A", "1234", false},
        {"13-character address", "0123456789ABC", "1234", false},
        {"address with G", "0123456789AG", "1234", false},
        {"empty address", "", "1234", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both keys are reset for every row, so a value stored by an earlier accepted row cannot
        // hide a write made by a refused one.
        SetMapValue("BLT_1_PrinterAddress", "untouched");
        SetMapValue("BLT_2_PrinterPIN", "untouched");
        VeltoBluetoothInfo in = Bluetooth(c.addr, c.pin);
        EXPECT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &in), c.accepted ? VELTO_RET_OK : kRefused);
        if (!c.accepted) {
            // A bad PIN must also leave the address alone, and a bad address the PIN, so both are
            // checked before either is stored.
            EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "untouched") << "nothing is sent";
            EXPECT_EQ(MapValue("BLT_2_PrinterPIN"), "untouched") << "not even the PIN";
        }
    }
    // The instrument's own PIN ignores the address, even an unusable one.
    VeltoBluetoothInfo own = Bluetooth("not hex", "5678");
    EXPECT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &own), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_0_BluetoothPIN"), "5678");
    // The address is ignored here, so the letter in the PIN is the only reason left for the
    // refusal.
    VeltoBluetoothInfo bad = Bluetooth("", "56x8");
    EXPECT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &bad), kRefused);
}

// ----------------------------------------------------- wireless LAN settings

TEST_F(Halvo4WirelessOffline, ModeAndPortKeys) {
    int32_t value = -1;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0) << "no wireless key in the default map";
    // Ports run from 1024 to 49151, and these calls try the first number outside either end. 1024
    // + 65536 = 66560 would become the valid 1024 if it were cut to 16 bits.
    EXPECT_EQ(VeltoSDK_SetWLANPort(no, 1023), kRefused);
    EXPECT_EQ(VeltoSDK_SetWLANPort(no, 49152), kRefused);
    EXPECT_EQ(VeltoSDK_SetWLANPort(no, 1024 + 65536), kRefused) << "taken whole, not narrowed";
    // None of the three refused ports may have left a key behind.
    EXPECT_EQ(MapValue("LAN_1_LanPort"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 49151), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_1_LanPort"), "49151");
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 49151);

    // 6 is the highest mode and 7 the first one refused.
    EXPECT_EQ(VeltoSDK_SetWireless(no, 7), kRefused);
    EXPECT_EQ(MapValue("LAN_0_LanEnable"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetWireless(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_0_LanEnable"), "6");
    ASSERT_EQ(VeltoSDK_GetWireless(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 6);
    // The getter applies the same limit to stored text, and it also refuses text that is not a
    // number.
    SetMapValue("LAN_0_LanEnable", "7");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &value), kRefused);
    SetMapValue("LAN_0_LanEnable", "two");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &value), kRefused);
    EXPECT_EQ(VeltoSDK_GetWireless(no, nullptr), kRefused);
}

TEST_F(Halvo4WirelessOffline, TextRuleForPassKeysAndSsids) {
    // The text is a std::string because some rows need generated lengths and are copied by size
    // into a fixed array.
    struct Case {
        const char* label;
        std::string text;
        bool accepted;
    };
    // Pass keys take 8 to 63 characters. The literal with byte 0x80 is split in two because a
    // hexadecimal escape would otherwise swallow the "ef" that follows it.
    const Case passKeys[] = {
        {"8 characters", "abcdefgh", true},
        {"63 characters", std::string(63, 'k'), true},
        {"7 characters", "abcdefg", false},
        {"64 characters, no terminator", std::string(64, 'k'), false},
        {"a comma", "abcd,efgh", false},
        {"a double quote", "abcd\"efgh", false},
        {"a byte 0x80", "abcd\x80" "efgh", false},
        {"a control character", "abcd\tefgh", false},
        {"empty", "", false},
    };
    for (const Case& c : passKeys) {
        SCOPED_TRACE(c.label);
        VeltoWlanAdHocInfo in = AdHoc("");
        // The copy brings no terminator of its own, so 64 characters fill the array to its last
        // byte and leave no NUL for the length check to find.
        std::memcpy(in.PassKey, c.text.data(), c.text.size());
        EXPECT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &in), c.accepted ? VELTO_RET_OK : kRefused);
    }
    // An SSID takes 1 to 32 characters. Unlike a pass key, a single character is enough.
    const Case ssids[] = {
        {"1 character", "s", true},
        {"32 characters", std::string(32, 's'), true},
        {"empty", "", false},
        {"33 characters, no terminator", std::string(33, 's'), false},
        {"a comma", "net,work", false},
    };
    for (const Case& c : ssids) {
        SCOPED_TRACE(c.label);
        // The four numbers are values the call accepts, so the SSID alone decides. Its array
        // starts zeroed, which terminates the shorter texts.
        VeltoWlanAdHocPlusInfo in{6, 100, 3, 1, {}};
        std::memcpy(in.Ssid, c.text.data(), c.text.size());
        EXPECT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &in), c.accepted ? VELTO_RET_OK : kRefused);
    }
}

TEST_F(Halvo4WirelessOffline, AdHocSettingsRoundTripWithoutStaleBytes) {
    VeltoWlanAdHocInfo in = AdHoc("secret12");
    // "secret12" takes bytes 0 to 7 and its NUL byte 8, so byte 9 is the first one that must not
    // travel.
    std::memcpy(in.PassKey + 9, "STALE", 5);  // caller memory behind the terminator
    // From here each wrong field is tried alone and corrected before the next one, until the
    // record is accepted. The infrastructure settings do take security type 2.
    in.SecurityType = 2;
    EXPECT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &in), kRefused) << "security type 2 has no code";
    in.SecurityType = 1;
    // 256 is one more than an address part can hold.
    in.SubnetMask[2] = 256;
    EXPECT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &in), kRefused);
    // The IP address itself was valid, so its missing key shows that the whole record is checked
    // before any part is stored.
    EXPECT_EQ(MapValue("LAN_2_IpAddress"), "<absent>") << "nothing sent";
    in.SubnetMask[2] = 255;
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &in), VELTO_RET_OK);
    // The four parts are joined with '@' into one map text.
    EXPECT_EQ(MapValue("LAN_2_IpAddress"), "192@168@0@10");
    EXPECT_EQ(MapValue("LAN_2_SubnetMask"), "255@255@255@0");
    EXPECT_EQ(MapValue("LAN_2_SecurityTypeA"), "1");
    EXPECT_EQ(MapValue("LAN_2_Passkey"), "secret12");

    VeltoWlanAdHocInfo out;
    std::memset(&out, 'x', sizeof out);
    ASSERT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(out.IpAddress, out.IpAddress + 4), (std::vector<int32_t>{192, 168, 0, 10}));
    EXPECT_EQ(out.SecurityType, 1);
    // The getter writes 63 bytes, the 8 characters and 55 zeros, and leaves the last byte of the
    // array to the caller.
    EXPECT_EQ(std::string(out.PassKey, 63), "secret12" + std::string(55, '\0')) << "no stale bytes came back";
    EXPECT_EQ(out.PassKey[63], 'x');

    // Three parts are too few, and in the next text 256 is too large for one part. Both stored
    // texts are refused on reading.
    SetMapValue("LAN_2_IpAddress", "1@2@3");
    EXPECT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &out), kRefused);
    SetMapValue("LAN_2_IpAddress", "1@2@3@256");
    EXPECT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &out), kRefused);
}

TEST_F(Halvo4WirelessOffline, ExtendedAdHocChecks) {
    struct Case {
        const char* label;
        VeltoWlanAdHocPlusInfo in;
        int expected;
    };
    // The one accepted row holds a beacon interval of 1000 and a DTIM period of 255, which the
    // getter must report after the loop. Another accepted row behind it would replace these
    // values. Channel 257 would pass as 1 if it were cut to a byte.
    const Case cases[] = {
        {"accepted", {0, 1000, 255, 0, "net"}, VELTO_RET_OK},
        {"beacon interval 150", {6, 150, 3, 1, "net"}, kRefused},
        {"DTIM period 0", {6, 100, 0, 1, "net"}, kRefused},
        {"channel 15", {15, 100, 3, 1, "net"}, kRefused},
        {"channel 256 + 1", {257, 100, 3, 1, "net"}, kRefused},
        {"high-throughput function 2", {6, 100, 3, 2, "net"}, kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &c.in), c.expected);
    }
    VeltoWlanAdHocPlusInfo out{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.BeaconInterval, 1000);
    EXPECT_EQ(out.DtimPeriod, 255);
    EXPECT_STREQ(out.Ssid, "net");
    // A channel the setter refuses is refused on reading too, even though the application planted
    // it in the map.
    SetMapValue("LAN_3_ControlChannel", "15");
    EXPECT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &out), kRefused);
}

TEST_F(Halvo4WirelessOffline, InfrastructureSettingsHaveKeysPerSettingNumber) {
    VeltoWlanInfraInfo in = Infra("HomeNet", "passkey-two");
    // Setting numbers start at 1 and end at 4, so 0 and 5 are the nearest ones outside.
    EXPECT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &in), kRefused);
    EXPECT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &in), kRefused);
    EXPECT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 258, &in), kRefused) << "not narrowed to 2";
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 2, &in), VELTO_RET_OK);
    // One copy of the map serves all the lookups below. Each key gets the setting number as its
    // suffix, so setting 2 writes "LAN_4_Ssid2" and neither "LAN_4_Ssid1" nor a key without a
    // number.
    const auto map = Map();
    for (const char* key : {"LAN_4_DHCP", "LAN_4_SecurityTypeI", "LAN_4_IpAddress", "LAN_4_SubnetMask",
                            "LAN_4_DefaultGateway", "LAN_4_Ssid", "LAN_4_Passkey"}) {
        EXPECT_EQ(map.count(std::string(key) + "2"), 1u) << key;
        EXPECT_EQ(map.count(std::string(key) + "1"), 0u) << key;
        EXPECT_EQ(map.count(key), 0u) << key;
    }
    EXPECT_EQ(map.count("LAN_4_SettingNo2"), 0u) << "the setting number is no value";
    EXPECT_EQ(map.at("LAN_4_DefaultGateway2"), "10@0@0@1");

    VeltoWlanInfraInfo out;
    std::memset(&out, 'x', sizeof out);
    // Setting 1 was never written. Reading it succeeds with zeros, which also shows that setting 2
    // did not leak into it.
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 1, &out), VELTO_RET_OK);
    EXPECT_EQ(out.DHCP, 0);
    EXPECT_EQ(out.IpAddress[0], 0);
    EXPECT_EQ(std::string(out.Ssid, 32), std::string(32, '\0')) << "setting 1 reads zeros";
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 2, &out), VELTO_RET_OK);
    EXPECT_EQ(out.DHCP, 1);
    EXPECT_EQ(out.SecurityType, 2);
    EXPECT_STREQ(out.Ssid, "HomeNet");
    EXPECT_STREQ(out.PassKey, "passkey-two");
    EXPECT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 0, &out), kRefused);
    EXPECT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 5, &out), kRefused);
}

TEST_F(Halvo4WirelessOffline, PowerControlIsCheckedWholeBeforeAnythingIsSent) {
    VeltoWlanPowerControl out{{-1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(out.group, out.group + 4), (std::vector<int32_t>{0, 0, 0, 0}));

    // Each record differs from the valid {2, 2, 20, 1} in one value: the last is 0 or 15, the
    // first 3, the third 21, or the third 276, which would become 20 if it were cut to a byte.
    for (const VeltoWlanPowerControl& bad : {VeltoWlanPowerControl{{2, 2, 20, 0}}, VeltoWlanPowerControl{{3, 2, 20, 1}},
                                             VeltoWlanPowerControl{{2, 2, 21, 1}}, VeltoWlanPowerControl{{2, 2, 20, 15}},
                                             VeltoWlanPowerControl{{2, 2, 256 + 20, 1}}}) {
        EXPECT_EQ(VeltoSDK_SetWLANPowerControl(no, &bad), kRefused);
    }
    // The four values are stored under two groups of keys, LAN_5 and LAN_7. A bad last value
    // belongs to LAN_7, yet it must also keep LAN_5 from being written.
    EXPECT_EQ(MapValue("LAN_5_TransRate"), "<absent>") << "neither command was sent";
    EXPECT_EQ(MapValue("LAN_7_BluetoothPowerLevel"), "<absent>");
    // The four values all differ, so a swapped pair would show in the keys or in the record read
    // back.
    const VeltoWlanPowerControl in{{1, 2, 20, 14}};
    ASSERT_EQ(VeltoSDK_SetWLANPowerControl(no, &in), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_5_PowerLevel5GHz"), "2");
    EXPECT_EQ(MapValue("LAN_7_BluetoothPowerLevel"), "14");
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(out.group, out.group + 4), (std::vector<int32_t>{1, 2, 20, 14}));
}

TEST_F(Halvo4WirelessOffline, VersionAndDiagnosticsAnswerZeros) {
    // The -1 values show that the zeros below come from the call.
    VeltoVersion version{-1, -1, -1};
    ASSERT_EQ(VeltoSDK_GetWirelessVersion(no, &version), VELTO_RET_OK);
    EXPECT_EQ(version.major, 0);
    EXPECT_EQ(version.free, 0);
    SetMapValue("LAN_6_DeviceVerMajor", "3");
    SetMapValue("LAN_6_DeviceVerMinor", "14");
    ASSERT_EQ(VeltoSDK_GetWirelessVersion(no, &version), VELTO_RET_OK);
    EXPECT_EQ(version.major, 3);
    EXPECT_EQ(version.minor, 14);

    // The count is taken after the version keys were planted, so at the end of the test it
    // measures the diagnostics alone.
    const std::size_t before = Map().size();
    auto data = std::make_unique<VeltoWlanTestData>();
    data->mode = 0;
    // 0x1FF does not fit in a byte, but mode 0 accepts it.
    data->data[0] = 0x1FF;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, data.get()), VELTO_RET_OK);
    data->mode = 1;
    // In mode 1 the value is checked: 1001 is refused and -1000 accepted.
    data->value = 1001;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, data.get()), kRefused);
    data->value = -1000;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, data.get()), VELTO_RET_OK);
    data->mode = 2;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, data.get()), VELTO_RET_OK);
    // Receiving takes a mode of up to 255, so 256 is the first one refused.
    data->mode = 256;
    EXPECT_EQ(VeltoSDK_RecvWLANTestData(no, data.get()), kRefused);
    data->mode = 255;
    // Entry 5 lies inside the part that is overwritten, and entry 1024 is the first one behind it.
    data->data[5] = 77;
    data->data[1024] = 99;
    ASSERT_EQ(VeltoSDK_RecvWLANTestData(no, data.get()), VELTO_RET_OK);
    EXPECT_EQ(data->data[5], 0);
    EXPECT_EQ(data->data[1024], 99) << "only the first 1024 entries are written";
    EXPECT_EQ(data->mode, 255);

    int32_t rssi = 5;
    EXPECT_EQ(VeltoSDK_SetWLANRssi(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWLANRssi(no, &rssi), VELTO_RET_OK);
    EXPECT_EQ(rssi, 0);

    // With entry number -1 and no memo, only the first value is written and the other 7s stay.
    // Entry 0 needs a memo, so the same null pointer is refused there.
    VeltoWlanLog log{{7, 7, 7, 7, 7}};
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, -1, &log, nullptr), VELTO_RET_OK);
    EXPECT_EQ(log.value[0], 0);
    EXPECT_EQ(log.value[1], 7);
    EXPECT_EQ(VeltoSDK_GetWLANLog(no, 0, &log, nullptr), kRefused);
    VeltoWlanLogMemo memo;
    std::memset(&memo, 'm', sizeof memo);
    // Entries run from 0 to 9, so 10 is refused. Entry 9 then overwrites all five values,
    // including the 7s left from before.
    EXPECT_EQ(VeltoSDK_GetWLANLog(no, 10, &log, &memo), kRefused);
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, 9, &log, &memo), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int32_t>(log.value, log.value + 5), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    // The memo texts are 6 and 11 bytes long and get no terminator, so each is compared by length
    // and the byte behind it must still be 'm'.
    EXPECT_EQ(std::string(memo.text1, 6), std::string(6, '\0'));
    EXPECT_EQ(memo.text1[6], 'm');
    EXPECT_EQ(std::string(memo.text2, 11), std::string(11, '\0'));
    EXPECT_EQ(memo.text2[11], 'm');
    EXPECT_EQ(Map().size(), before) << "the diagnostics keep no keys";
}

}  // namespace halvo4_wireless_offline
