// Simulated Jekra and Lodrix instruments of protocol versions 4 and 5
// through the exported functions, every case run for both families (the
// version-4 basics for the Nerro too): the capabilities the device-class
// rows add, wake on communication and the disconnect's shutdown, the
// operation mode, the wireless function's counter, the wireless LAN and
// Bluetooth rules as one table, the fresh map's zeros and the strict map
// numbers (these wireless cases for the Dorvo of version 3 too), and the
// 23 display illuminants of version 5 with the job result steps and the
// colour values' refusals.  What only one family does stays
// in that family's file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "VeltoSDK.h"
#include "interface/LibraryLog.h"
#include "interface/Protocol45ApiFixture.h"
#include "support/ParamNames.h"

namespace protocol45_offline {

using velto::test::CapabilityList;
using velto::test::IlluminantList;
using velto::test::Protocol45Family;
using velto::test::Span;
// The fixture's code for a refused call, which the refusal checks below compare with. Most of them
// pair it with a look at the simulated instrument's map of named values, through MapValue() for
// one key or Snapshot() for the whole map, to show that the refusal changed nothing there.
constexpr int kRefused = velto::test::kProtocol45Refused;

// The number is the count of function codes the family lists in version 3. Version 4 adds one
// code, so a Jekra 4 must report 76 + 1 = 77.
constexpr Protocol45Family kJekra{"Jekra", 76};
constexpr Protocol45Family kLodrix{"Lodrix", 77};
constexpr Protocol45Family kNerro{"Nerro", 80};
// The third value is the first version with the wireless module. Protocol4Wireless opens that
// version's port, so the Dorvo runs its cases as version 3.
constexpr Protocol45Family kDorvo{"Dorvo", 70, 3};
// The families with versions 4 and 5, and every family with a version 4.
const Protocol45Family kFamilies[] = {kJekra, kLodrix};
// The Nerro takes part in the Protocol4Offline cases alone. Cases tied to version 5, or to the
// pair of families that has it, use kFamilies.
const Protocol45Family kVersion4Families[] = {kJekra, kLodrix, kNerro};
// The families whose wireless module the shared bodies serve in full.
const Protocol45Family kWirelessFamilies[] = {kJekra, kLodrix, kDorvo};

// A family's instrument of the version given, connected for one test.
template <int Version>
class ProtocolOffline : public velto::test::Protocol45ApiTest,
                        public ::testing::WithParamInterface<Protocol45Family> {
protected:
    // The port is chosen while the base class is being built. That works because GetParam() is
    // static and the framework sets the parameter before it creates the fixture.
    ProtocolOffline() : Protocol45ApiTest(GetParam().Port(Version)) {}
};
// What every version 4 has, and what the families with a version 5 share.
class Protocol4Offline : public ProtocolOffline<4> {};
using Protocol45Version4 = ProtocolOffline<4>;
using Protocol5Offline = ProtocolOffline<5>;

// A family's first version with the wireless module.
class Protocol4Wireless : public velto::test::Protocol45ApiTest,
                          public ::testing::WithParamInterface<Protocol45Family> {
protected:
    // The version comes from the family's row and not from a template argument, so one suite can
    // run instruments of different versions.
    Protocol4Wireless() : Protocol45ApiTest(GetParam().Port(GetParam().wirelessVersion)) {}
};

// The same families where a test connects by itself.
class Protocol45Connects : public ::testing::TestWithParam<Protocol45Family> {};

// ------------------------------------------------------- rows and classes

TEST_P(Protocol4Offline, CapabilitiesOfTheRow) {
    EXPECT_EQ(CapabilityList(no, VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
    // Span() includes both ends: the wireless modes are the seven values 0 to 6.
    EXPECT_EQ(CapabilityList(no, VeltoSDK_GetCapabilityOfWireless), Span(0, 6));
    const auto functions = CapabilityList(no, VeltoSDK_GetCapabilityOfFunction);
    const std::size_t v3 = GetParam().version3Functions;
    // An assertion, not an expectation, because the lines below index the list. For the Lodrix the
    // size is 78, code 1558 sits at index 76 and 1559 at index 77.
    ASSERT_EQ(functions.size(), v3 + 1) << "the codes of version 3 and 1559";
    EXPECT_EQ(functions[v3 - 1], 1558);
    EXPECT_EQ(functions.back(), 1559);
    // The two display conditions have different lists. The first starts at illuminant 1, the
    // second also offers 0, which makes 15 entries for it.
    EXPECT_EQ(IlluminantList(no, 0), Span(1, 14)) << "version 4 keeps 14 illuminants";
    EXPECT_EQ(IlluminantList(no, 1), Span(0, 14));
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "4");
}

// Versions 0, 5 and every later one make the class of version 5: 23
// illuminants, with both changes of the row.
TEST_P(Protocol45Connects, EveryVersionWithoutARowOfItsOwnMakesVersionFive) {
    // This suite's fixture connects nothing, so the test turns the simulation on before its first
    // connect and returns to the online mode at the end.
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    const std::string product = GetParam().product;
    // The three names stand for version 5 itself, a later version without a row of its own, and a
    // port name that carries no version.
    for (const std::string& name : {product + "_5", product + "_9", product}) {
        SCOPED_TRACE(name);
        VeltoPortInfo port{};
        std::strcpy(port.port_name, name.c_str());
        int no = -1;
        ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
        EXPECT_EQ(IlluminantList(no, 0), Span(1, 23));
        EXPECT_EQ(IlluminantList(no, 1), Span(0, 23));
        EXPECT_EQ(CapabilityList(no, VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
        EXPECT_EQ(CapabilityList(no, VeltoSDK_GetCapabilityOfWireless), Span(0, 6));
        const auto functions = CapabilityList(no, VeltoSDK_GetCapabilityOfFunction);
        // Version 5 changes the illuminants but adds no function code: the count stays at that of
        // version 3 plus one, with 1559 last.
        EXPECT_EQ(functions.size(), GetParam().version3Functions + 1) << "the functions of version 4";
        EXPECT_EQ(functions.back(), 1559);
        // Each name's connection is closed before the next one opens, so every turn starts from
        // its own connect.
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

// ------------------------------------------ disconnect, wake-on, counters

// The disconnect logs "Shutdown" only once wake on communication is on.
TEST_P(Protocol45Connects, VersionFourShutsDownOnlyWithWakeOn) {
    // Set up before the first connect so that one count spans both disconnects. It reads 0 after
    // the first and 1 after the second, so the single line belongs to the connection that had the
    // switch set.
    velto::test::LibraryLog log;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::strcpy(port.port_name, GetParam().Port(4).c_str());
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

TEST_P(Protocol4Offline, WakeOnOperationModeAndShutdownSwitch) {
    // Starting from -1 shows that the 0 read back was written by the call and is not left over
    // from the declaration.
    int wake = -1;
    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), VELTO_RET_OK);
    EXPECT_EQ(wake, 0) << "a fresh map has no key";
    // The switch takes 0 and 1. The refused 2 must not even create the key, which MapValue()
    // reports as "<absent>".
    EXPECT_EQ(VeltoSDK_SetWakeOnCommunication(no, 2), kRefused);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "1");
    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), VELTO_RET_OK);
    EXPECT_EQ(wake, 1);
    // Writing the map directly imitates an instrument that reports a value the setter would
    // refuse. The getter checks what it reads and refuses it too.
    SetMapValue("DEV_23_WakeOnModeOnOff", "2");
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), kRefused);
    // Back to a valid value, since the disconnect also depends on this switch.
    SetMapValue("DEV_23_WakeOnModeOnOff", "0");

    // The stored number is not the argument: mode 1 is kept as "0", and the other values tried
    // here are kept as "1".
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "0");
    for (int other : {5, -5, 7}) {
        // Reset on each turn, so that the "1" below comes from this call and not from the one
        // before. Negative and odd values are accepted here, not refused.
        SetMapValue("COM_5_OperationMode", "0");
        ASSERT_EQ(VeltoSDK_SetOperationMode(no, other), VELTO_RET_OK);
        EXPECT_EQ(MapValue("COM_5_OperationMode"), "1") << other;
    }
    EXPECT_EQ(VeltoSDK_SetShutdownEnable(no, 2), kRefused);
    ASSERT_EQ(VeltoSDK_SetShutdownEnable(no, 0), VELTO_RET_OK);
}

TEST_P(Protocol4Offline, TheWirelessFunctionCountsUnderNumberNinety) {
    // Two counts in a row show that a set replaces the counter: after 4 and then 5 the key holds
    // "5", not 9.
    for (int count : {4, 5}) {
        ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, count), VELTO_RET_OK);
        // The key's number is not derived from the function code by a fixed offset: 1559 is kept
        // under 90, while 1552 below is kept under 35.
        EXPECT_EQ(MapValue("MTR_7_FuncTimes90"), std::to_string(count));
        int value = -1;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, 1559, &value), VELTO_RET_OK);
        EXPECT_EQ(value, count);
    }
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1552, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes35"), "7") << "the protocol-3 table still serves";
}

// ------------------------------------------------- wireless and Bluetooth

// Valid records the refusal table breaks one field at a time.
struct WirelessRecords {
    // Eight characters are the shortest pass key accepted; the table below refuses seven.
    VeltoWlanAdHocInfo adhoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, "k3yW0rd!"};
    // Channel 14 and beacon interval 1000 are both upper ends, so the table's 15 and 1100 go just
    // past what this record proves valid.
    VeltoWlanAdHocPlusInfo plus{14, 1000, 3, 1, "Quiet"};
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, "LabNet", "secret-key-9"};
    // The last group is the Bluetooth level, here at its upper end of 14. Unlike the other three
    // groups it does not take 0.
    VeltoWlanPowerControl power{{2, 2, 20, 14}};
    // The PIN has four digits, the shortest accepted, and the address twelve hexadecimal digits in
    // upper case.
    VeltoBluetoothInfo bt{"A1B2C3D4E5F6", "2468"};
};

// Each row changes a valid record in one place and makes one call. All rows run first against a
// single snapshot; the accepted calls come after it, because they do write keys.
TEST_P(Protocol4Wireless, WirelessAndBluetoothRefusalsWriteNothing) {
    using Call = std::function<int(WirelessRecords&)>;
    // Fills a text field to its last byte, leaving no terminator. The setter has to find the
    // missing end within the field and must not read on past it.
    const auto fill = [](char* text, std::size_t count, char c) { std::memset(text, c, count); };
    // One test record is shared by the calls that send test data. Its mode and value therefore
    // carry over from one call to the next, which the check after the table relies on.
    auto test = std::make_unique<VeltoWlanTestData>();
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
             // Ten characters are a valid length, so it is the comma that gets this key refused.
             // The double quote below is tried at the same length.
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
             // 150 lies between the accepted 100 and 1000, so it fails on the step and not on the
             // range. The 1100 below is a whole hundred but past the upper end.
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
        {"channel 270 (14 in its low byte)", [&](WirelessRecords& r) {
             // 270 is 256 + 14. Cut to a byte it would become the valid channel 14, so the range
             // has to be checked on the whole number.
             r.plus.OperationCh = 270;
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
        {"setting 0", [&](WirelessRecords& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &r.infra); }},
        {"setting 5", [&](WirelessRecords& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &r.infra); }},
        {"address element 256", [&](WirelessRecords& r) {
             // Address parts are checked as whole numbers too: 256 and the 65536 below would both
             // become 0 in a byte, and -1 would become 255.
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
        {"security type 3 before the setting", [&](WirelessRecords& r) {
             // Two fields are wrong at once, the type and setting number 0, and the call must
             // still end in the one refusal code.
             r.infra.SecurityType = 3;
             return VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &r.infra);
         }},
        {"test value 1001", [&](WirelessRecords&) {
             test->mode = 1;
             test->value = 1001;
             return VeltoSDK_SendWLANTestData(no, test.get());
         }},
        {"log entry 256 (0 in its low byte)", [&](WirelessRecords&) {
             // Entries run from 0, and 10 is already too high. Cut to a byte, 256 would pass as
             // entry 0.
             VeltoWlanLog log{};
             VeltoWlanLogMemo memo{};
             return VeltoSDK_GetWLANLog(no, 256, &log, &memo);
         }},
        {"log entry 266", [&](WirelessRecords&) {
             VeltoWlanLog log{};
             VeltoWlanLogMemo memo{};
             return VeltoSDK_GetWLANLog(no, 266, &log, &memo);
         }},
        {"log entry 10", [&](WirelessRecords&) {
             VeltoWlanLog log{};
             VeltoWlanLogMemo memo{};
             return VeltoSDK_GetWLANLog(no, 10, &log, &memo);
         }},
        {"PIN with a letter", [&](WirelessRecords& r) {
             // Four characters are enough for a PIN, so the letter alone causes this refusal. The
             // two rows that follow fail on length: three digits and nine, where four to eight are
             // accepted.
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
             // Thirteen characters fill the address field completely. They are copied with memcpy
             // because strcpy would put its terminator into the PIN that follows.
             std::memcpy(r.bt.addr, "A1B2C3D4E5F67", 13);
             return VeltoSDK_SetBluetoothForScanner(no, &r.bt);
         }},
        {"null Bluetooth record", [&](WirelessRecords&) { return VeltoSDK_SetBluetoothForInstrument(no, nullptr); }},
        {"null signal strength", [&](WirelessRecords&) { return VeltoSDK_GetWLANRssi(no, nullptr); }},
    };
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        // A fresh set of records for each row, so that a field broken by one case cannot cause the
        // refusal expected from the next.
        WirelessRecords records;
        EXPECT_EQ(c.call(records), kRefused) << c.what;
    }
    EXPECT_EQ(Snapshot(), before) << "a refused call writes no key";
    // The value is still 1001 from the table's row. The call succeeds all the same, which shows
    // that kind 2 does not look at the value.
    test->mode = 2;
    EXPECT_EQ(VeltoSDK_SendWLANTestData(no, test.get()), VELTO_RET_OK) << "test data of kind 2";
    EXPECT_EQ(Snapshot(), before) << "test data of kind 2 sends nothing";
    // Filled with -1 so that a zero in the result must have been written by the call.
    VeltoWlanLog entry{{-1, -1, -1, -1, -1}};
    VeltoWlanLogMemo memo{};
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, -1, &entry, &memo), VELTO_RET_OK);
    EXPECT_EQ(entry.value[0], 0) << "entry -1 reads zeros";

    // The bounds themselves and the records the table starts from pass.
    WirelessRecords ok;
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 1024), VELTO_RET_OK);
    // The later of the two accepted ports is the one the LAN_1 check below expects to find.
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 49151), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &ok.adhoc), VELTO_RET_OK);
    // The whole field is cleared first, so that after 63 characters the last byte remains as the
    // terminator. '~' is the highest printable ASCII character, which tests that end of the
    // character range as well.
    std::memset(ok.adhoc.PassKey, 0, sizeof ok.adhoc.PassKey);
    std::memset(ok.adhoc.PassKey, '~', 63);
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &ok.adhoc), VELTO_RET_OK) << "63 printable characters";
    ASSERT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &ok.plus), VELTO_RET_OK);
    ok.plus.BeaconInterval = 100;
    ASSERT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &ok.plus), VELTO_RET_OK) << "beacon 100";
    EXPECT_EQ(MapValue("LAN_1_LanPort"), "49151");
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 4, &ok.infra), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANPowerControl(no, &ok.power), VELTO_RET_OK);
    // The two values of 14 come from different records: this one is the channel of the ad hoc
    // record, the next the last group of the power record.
    EXPECT_EQ(MapValue("LAN_3_ControlChannel"), "14");
    EXPECT_EQ(MapValue("LAN_7_BluetoothPowerLevel"), "14");
    VeltoWlanInfraInfo back{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 4, &back), VELTO_RET_OK);
    EXPECT_STREQ(back.Ssid, "LabNet");
    EXPECT_STREQ(back.PassKey, "secret-key-9");
}

TEST_P(Protocol4Wireless, AFreshMapReadsZerosAndTheDiagnosticsKeepNoState) {
    // The zeros read below mean "no such key" only if no wireless or Bluetooth key exists yet.
    // rfind() from position 0 returns 0 exactly when the key starts with the prefix.
    for (const auto& [key, value] : Map()) {
        EXPECT_NE(key.rfind("LAN_", 0), 0u) << key;
        EXPECT_NE(key.rfind("BLT_", 0), 0u) << key;
    }
    int32_t mode = -1;
    ASSERT_EQ(VeltoSDK_GetWireless(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 0) << "no LAN_0 key";
    int32_t port = -1;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &port), VELTO_RET_OK);
    // A missing key reads as 0, although the setter would refuse 0 as a port. A caller can get
    // back a value that it cannot set.
    EXPECT_EQ(port, 0);
    VeltoWlanPowerControl power{{-1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), VELTO_RET_OK);
    // The level reads 0 because its key is missing. The same 0 present in the map is refused, as
    // the strict map test shows.
    EXPECT_EQ(power.group[3], 0) << "no LAN_7 key";

    // The diagnostics keep no state offline: zeros.
    int32_t rssi = -1;
    ASSERT_EQ(VeltoSDK_GetWLANRssi(no, &rssi), VELTO_RET_OK);
    EXPECT_EQ(rssi, 0);
    VeltoWlanLog log{{-1, -1, -1, -1, -1}};
    VeltoWlanLogMemo memo{};
    // Entry 0 is checked on value[1] and value[4], whereas the request with entry -1 in the
    // refusal test fills value[0].
    ASSERT_EQ(VeltoSDK_GetWLANLog(no, 0, &log, &memo), VELTO_RET_OK);
    EXPECT_EQ(log.value[1], 0);
    EXPECT_EQ(log.value[4], 0);
    EXPECT_EQ(VeltoSDK_GetWLANLog(no, 0, nullptr, &memo), kRefused);
}

TEST_P(Protocol4Wireless, StrictMapNumbersAndTheModuleVersion) {
    int32_t mode = -1;
    VeltoWlanPowerControl power{{-1, -1, -1, -1}};
    // The two refusals differ in kind: "7" is a number past the last mode, "six" is no number at
    // all. Neither falls back to the zero of a missing key.
    SetMapValue("LAN_0_LanEnable", "7");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &mode), kRefused);
    SetMapValue("LAN_0_LanEnable", "six");
    EXPECT_EQ(VeltoSDK_GetWireless(no, &mode), kRefused);
    // Levels start at 1, so a stored "0" is out of range, whereas a missing key is read as 0
    // without an error.
    SetMapValue("LAN_7_BluetoothPowerLevel", "0");
    EXPECT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), kRefused);

    // The version from LAN_6.
    SetMapValue("LAN_6_DeviceVerMajor", "2");
    SetMapValue("LAN_6_DeviceVerMinor", "11");
    SetMapValue("LAN_6_DeviceVerFree", "5");
    VeltoVersion version{};
    ASSERT_EQ(VeltoSDK_GetWirelessVersion(no, &version), VELTO_RET_OK);
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 11);
}

TEST_P(Protocol4Wireless, WirelessSettingsRoundTrip) {
    ASSERT_EQ(VeltoSDK_SetWireless(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_0_LanEnable"), "6");
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 1024), VELTO_RET_OK);
    int32_t port = 0;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &port), VELTO_RET_OK);
    EXPECT_EQ(port, 1024);
}

TEST_P(Protocol4Wireless, BluetoothAddressesGoUpperCaseAndPinsStopAtTheirEnd) {
    // Eight digits are the longest PIN. The address is given in lower case, and the upper-case
    // form goes to the map, not back into this record.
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
    // "keep" marks the address field: the getter for the instrument's own PIN has to leave it
    // alone.
    VeltoBluetoothInfo mine{"keep", ""};
    ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &mine), VELTO_RET_OK);
    EXPECT_STREQ(mine.addr, "keep");
    EXPECT_STREQ(mine.pin, "1234");
    // The comparison takes a length of 8 so that it sees past the first zero: the unused places of
    // the PIN must be zeros.
    EXPECT_EQ(std::string(mine.pin, 8), std::string("1234\0\0\0\0", 8));
}

// ------------------------------------------------ illuminants 14 and 23

TEST_P(Protocol45Version4, VersionFourRefusesTheNewIlluminants) {
    // The arguments after the instrument are the condition, the observer and the illuminant.
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 15), kRefused);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 14), VELTO_RET_OK);
}

TEST_P(Protocol45Version4, VersionFourResultStepsKeepFourteenIlluminants) {
    VeltoJobStepResult r{};
    r.ill1 = 15;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), kRefused);
    r.ill1 = 14;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), VELTO_RET_OK);
    // The key ends in the condition, the job, a dash and the step: condition 1, job 0, step 0. The
    // first illuminant is stored one lower, so 14 becomes "13".
    EXPECT_EQ(MapValue("JOB_3_DispCondIll10-0"), "13");
}

TEST_P(Protocol5Offline, DisplayConditionsTakeTwentyThreeIlluminants) {
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "5");
    int32_t obs = -1, ill = -1;
    // Neither condition has a key yet, and both read code 0. For the second condition that is
    // illuminant 0, for the first it is illuminant 1, because the first condition's codes are one
    // lower than its illuminants.
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 0) << "no OCN_4 key";
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 1) << "code 0 is illuminant 1";

    const std::string before = Snapshot();
    // Each triple is condition, observer, illuminant. The faults are illuminant 0 for the first
    // condition, illuminant 24 for either, observer 2 for either, and condition 2.
    for (const auto& [num, o, i] : {std::tuple{0, 0, 0}, {0, 0, 24}, {1, 2, 1}, {0, 2, 1}, {2, 0, 1}, {1, 0, 24}})
        EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, num, o, i), kRefused) << num << " " << o << " " << i;
    EXPECT_EQ(Snapshot(), before) << "nothing written; the first condition has no illuminant 0";

    // The same illuminant gets a different code in each condition: 23 is stored as "22" here, but
    // as "23" for the second condition further down.
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22");
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 23);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs1"), "1");
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 1, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "0");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs2"), "1");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22") << "the other pair is kept";
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "23");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22") << "the other pair is kept";
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 23);

    // Illuminant codes the instrument cannot have: 24 for the second, 23
    // for the first.
    SetMapValue("OCN_4_DispCondIll2", "24");
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), kRefused);
    // Code 23 is valid for the second condition and one too high for the first, where it would
    // mean illuminant 24. Putting it in both keys shows that each condition has its own limit.
    SetMapValue("OCN_4_DispCondIll2", "23");
    SetMapValue("OCN_4_DispCondIll1", "23");
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), kRefused);
}

TEST_P(Protocol5Offline, JobResultStepsTakeTwentyThreeIlluminants) {
    VeltoJobStepResult fresh{};
    // Set to -1 so that the 1 read back is known to come from the call: stored code 0 plus one.
    fresh.ill1 = -1;
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 3, 7, &fresh), VELTO_RET_OK);
    EXPECT_EQ(fresh.meas_scie, 0);
    EXPECT_EQ(fresh.ill1, 1) << "a never-set step reads code 0";
    EXPECT_EQ(fresh.ill2, 0);
    EXPECT_EQ(fresh.enable_end, 0);

    // Both illuminants 23 (the item codes each family maps: its own file).
    const VeltoJobStepResult both = velto::test::ResultStep(23, 23);
    // Job 4 and step 19 are the last valid ones; the table below refuses job 5 and step 20.
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &both), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_DispCondIll14-19"), "22");
    EXPECT_EQ(MapValue("JOB_3_DispCondIll24-19"), "23");
    EXPECT_EQ(MapValue("JOB_5_enable_end4-19"), "1");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(back.ill1, 23);
    EXPECT_EQ(back.ill2, 23);
    EXPECT_EQ(back.obs1, 1);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.enable_end, 1);

    const VeltoJobStepResult r = velto::test::ResultStep(23, 0);
    // Written over the step stored just before, so the second illuminant must go from "23" to "0"
    // and not keep its old value.
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_DispCondIll14-19"), "22");
    EXPECT_EQ(MapValue("JOB_3_DispCondIll24-19"), "0");
    EXPECT_EQ(MapValue("JOB_3_MeasCondGeometry4-19"), "2");
    back = {};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), VELTO_RET_OK);
    // Comparing all bytes also covers the fields that the checks above do not name.
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0) << "set then get returns the record";

    const std::string before = Snapshot();
    // Each fault is tried on a record with a second illuminant and on one without, so a refusal
    // cannot depend on that field. Job and step default to the stored step, where an unwanted
    // write would show in the snapshot.
    const auto refused = [&](const char* what, auto change, int job = 4, int step = 19) {
        for (const VeltoJobStepResult& base : {r, both}) {
            VeltoJobStepResult bad = base;
            change(bad);
            EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, job, step, &bad), kRefused) << what << ", ill2 " << base.ill2;
        }
    };
    refused("ill1 0", [](VeltoJobStepResult& s) { s.ill1 = 0; });
    refused("ill1 24", [](VeltoJobStepResult& s) { s.ill1 = 24; });
    refused("ill2 24", [](VeltoJobStepResult& s) { s.ill2 = 24; });
    refused("enable_prev 2", [](VeltoJobStepResult& s) { s.enable_prev = 2; });
    refused("job 5", [](VeltoJobStepResult&) {}, 5, 0);
    refused("step 20", [](VeltoJobStepResult&) {}, 0, 20);
    // 65540 cut to 16 bits is the valid job 4, so the job has to be checked before it is narrowed.
    refused("job checked before narrowing", [](VeltoJobStepResult&) {}, 65536 + 4, 0);
    EXPECT_EQ(Snapshot(), before);
    // For the first illuminant code 23 would mean 24, so reading the step is refused although it
    // was stored correctly before.
    SetMapValue("JOB_3_DispCondIll14-19", "23");
    EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), kRefused);
}

// The colour values' refusals store nothing: the data attribute a family
// gives each precision, its own file.
TEST_P(Protocol5Offline, ColourValueRefusalsStoreNothing) {
    HoldColorHeader(2);  // SCI and SCE
    auto wide = ColourValues(50.5);
    wide[10] = 1000.0;  // only the first three values are limited
    // Both copies differ from the base in one value, 300.5 at the first or the third place, the
    // two ends of the limited group.
    std::vector<double> farFirst = wide, farThird = wide;
    farFirst[0] = 300.5;
    farThird[2] = 300.5;
    // In these records the middle number is the illuminant and the last one the colour space.
    const VeltoColorCond ill0{0, 0, 4};
    const VeltoColorCond space1{0, 23, 1};
    const VeltoColorCond ill24{0, 24, 2};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &ill0, wide.data()), kRefused) << "illuminant 0 first";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &space1, wide.data()), kRefused) << "colour space 1";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &ill24, wide.data()), kRefused) << "illuminant 24";
    // Illuminant 23 is the highest valid one, so each refusal in the loop is owed to the data
    // type, the condition number or a value, and it must hold in both colour spaces.
    for (const VeltoColorCond& cond : {VeltoColorCond{1, 23, 4}, VeltoColorCond{0, 23, 2}}) {
        SCOPED_TRACE(testing::Message() << "colour space " << cond.colorSpace);
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 3, 0, &cond, wide.data()), kRefused) << "data type 3";
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond, wide.data()), kRefused) << "data type 0";
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 2, &cond, wide.data()), kRefused) << "condition 2";
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, farFirst.data()), kRefused) << "300.5 first";
        EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, farThird.data()), kRefused) << "300.5 third";
    }
    EXPECT_EQ(DataAttr(), 0) << "nothing stored: the cached property is unchanged";
}

// A suite's cases run only for the families listed here, so a new TEST_P suite needs a line of its
// own. A family added to one of the arrays joins every suite that uses that array.
INSTANTIATE_TEST_SUITE_P(Families, Protocol4Offline, ::testing::ValuesIn(kVersion4Families), velto::test::CaseName{});
INSTANTIATE_TEST_SUITE_P(Families, Protocol4Wireless, ::testing::ValuesIn(kWirelessFamilies), velto::test::CaseName{});
INSTANTIATE_TEST_SUITE_P(Families, Protocol45Version4, ::testing::ValuesIn(kFamilies), velto::test::CaseName{});
INSTANTIATE_TEST_SUITE_P(Families, Protocol5Offline, ::testing::ValuesIn(kFamilies), velto::test::CaseName{});
INSTANTIATE_TEST_SUITE_P(Families, Protocol45Connects, ::testing::ValuesIn(kFamilies), velto::test::CaseName{});

}  // namespace protocol45_offline
