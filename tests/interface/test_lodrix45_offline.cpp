// Simulated Lodrix instruments of protocol versions 4 and 5 through the
// exported functions: the capabilities the device-class rows add, wake on
// communication and the disconnect's shutdown, the wireless function's
// counter, the wireless LAN and Bluetooth rules as one table, and the 23
// display illuminants of version 5 with the job result steps and target
// colour values they travel with (the save and load of the colour values:
// the device tests).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/LibraryLog.h"

namespace {

// Both are literal numbers, not the header's return code names, so renumbering the codes in
// VeltoSDK.h would fail these tests.
constexpr int kRefused = 25;      // -9992 and -9953 at the interface
constexpr int kUnsupported = 30;  // a capability the class does not have

// Runs any capability query of this signature and returns the first cap_size entries of its list.
// The status is checked in here, so a caller after a refusal passes the expected code and may drop
// the result. EXPECT is used because gtest's ASSERT macros need a function returning void.
std::vector<int> Capability(int no, int (*query)(int32_t, VeltoCapability*), int expected = VELTO_RET_OK) {
    VeltoCapability cap{};
    EXPECT_EQ(query(no, &cap), expected);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
// The illuminant query takes one argument more than the others and does not fit Capability's
// function pointer. With which 0 it lists the first display condition's illuminants, with 1 the
// second's, whose list also has 0.
std::vector<int> Illuminants(int no, int which) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, which, &cap), VELTO_RET_OK);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
// Both ends are included: Span(0, 6) gives seven values. A first above last gives an empty list.
std::vector<int> Span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

class Lodrix4Offline : public velto::test::HalvoApiTest {
protected:
    Lodrix4Offline() : HalvoApiTest("Lodrix_4") {}
};

class Lodrix3WithoutWireless : public velto::test::HalvoApiTest {
protected:
    Lodrix3WithoutWireless() : HalvoApiTest("Lodrix_3") {}
};

TEST_F(Lodrix4Offline, CapabilitiesOfTheRow) {
    EXPECT_EQ(Capability(no, VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(no, VeltoSDK_GetCapabilityOfWireless), Span(0, 6));
    const auto functions = Capability(no, VeltoSDK_GetCapabilityOfFunction);
    // The size has to be asserted before the indexing below: of 78 codes, index 76 is the 77th,
    // the last one version 3 also has, and back() is index 77, the added 1559.
    ASSERT_EQ(functions.size(), 78u) << "the 77 codes of version 3 and 1559";
    EXPECT_EQ(functions[76], 1558);
    EXPECT_EQ(functions.back(), 1559);
    EXPECT_EQ(Illuminants(no, 0), Span(1, 14)) << "version 4 keeps 14 illuminants";
    EXPECT_EQ(Illuminants(no, 1), Span(0, 14));
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "4");
}

TEST_F(Lodrix3WithoutWireless, HasNeitherTheWirelessCapabilityNorItsFunction) {
    Capability(no, VeltoSDK_GetCapabilityOfWireless, kUnsupported);
    // The metric call answers 25 and not 30: here the function code counts as a bad argument,
    // while the capability query above reports a missing capability.
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), kRefused);
}

// The counter's key carries the number 90, not the function code 1559. The map check pins that
// translation on the write, the read back through the code pins it on the way out.
TEST_F(Lodrix4Offline, TheWirelessFunctionCountsUnderNumberNinety) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes90"), "4");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1559, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 4);
}

// The range is checked on both sides: the setter refuses 2 before it creates the key, and the
// getter refuses a 2 that was put straight into the map.
TEST_F(Lodrix4Offline, WakeOnCommunicationAndOperationMode) {
    int wake = -1;
    ASSERT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), VELTO_RET_OK);
    EXPECT_EQ(wake, 0) << "a fresh map has no key";
    EXPECT_EQ(VeltoSDK_SetWakeOnCommunication(no, 2), kRefused);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetWakeOnCommunication(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_23_WakeOnModeOnOff"), "1");
    SetMapValue("DEV_23_WakeOnModeOnOff", "2");
    EXPECT_EQ(VeltoSDK_GetWakeOnCommunication(no, &wake), kRefused);
    SetMapValue("DEV_23_WakeOnModeOnOff", "0");

    // The mode is stored as a code of its own, not as the number passed in: 1 becomes "0" and 5
    // becomes "1".
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "0");
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_5_OperationMode"), "1");
}

// The disconnect logs "Shutdown" only once wake on communication is on.
TEST(Lodrix4OfflineDisconnect, ShutsDownOnlyWithWakeOn) {
    // The log counter lives through both connections and its count adds up: 0 after the first
    // disconnect and 1 after the second means the second one logged the line, once.
    velto::test::LibraryLog log;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Lodrix_4");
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

// Valid records the refusal table breaks one field at a time.
struct WirelessRecords {
    // Several values sit on a limit, so that a small change breaks them: the ad hoc pass key has 8
    // characters where 7 are refused, and the Bluetooth level, the last of the power group, is 14
    // where 15 is refused.
    VeltoWlanAdHocInfo adhoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, "k3yW0rd!"};
    VeltoWlanAdHocPlusInfo plus{14, 1000, 3, 1, "Quiet"};
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, "LabNet", "secret-key-9"};
    VeltoWlanPowerControl power{{2, 2, 20, 14}};
    VeltoBluetoothInfo bt{"A1B2C3D4E5F6", "2468"};
};

TEST_F(Lodrix4Offline, WirelessAndBluetoothRefusalsWriteNothing) {
    using Call = std::function<int(WirelessRecords&)>;
    // Fills a text field to its last byte and leaves no terminator, so the text is one character
    // longer than the field can properly hold. The setter has to stop at the field's size when it
    // measures the length.
    const auto fill = [](char* text, std::size_t count, char c) { std::memset(text, c, count); };
    const struct {
        const char* what;
        Call call;
    } cases[] = {
        {"wireless mode 7", [&](WirelessRecords&) { return VeltoSDK_SetWireless(no, 7); }},
        {"port 1023", [&](WirelessRecords&) { return VeltoSDK_SetWLANPort(no, 1023); }},
        {"port 49152", [&](WirelessRecords&) { return VeltoSDK_SetWLANPort(no, 49152); }},
        {"pass key of 7", [&](WirelessRecords& r) {
             std::strcpy(r.adhoc.PassKey, "1234567");
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"pass key of 64", [&](WirelessRecords& r) {
             fill(r.adhoc.PassKey, sizeof r.adhoc.PassKey, 'p');
             return VeltoSDK_SetWLANInfoForAdHoc(no, &r.adhoc);
         }},
        {"pass key with a comma", [&](WirelessRecords& r) {
             // Ten characters lie between the 8 and 12 character pass keys that are accepted
             // below, so the comma is what gets this one refused.
             std::strcpy(r.infra.PassKey, "secret,key");
             return VeltoSDK_SetWLANInfoForInfrastructure(no, 1, &r.infra);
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
        {"channel 15", [&](WirelessRecords& r) {
             r.plus.OperationCh = 15;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"channel 270 (14 in its low byte)", [&](WirelessRecords& r) {
             // 270 is 256 + 14. A range check made after cutting the number to one byte would see
             // the valid channel 14 and let it through, so the whole integer has to be checked.
             r.plus.OperationCh = 270;
             return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &r.plus);
         }},
        {"setting 0", [&](WirelessRecords& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 0, &r.infra); }},
        {"setting 5", [&](WirelessRecords& r) { return VeltoSDK_SetWLANInfoForInfrastructure(no, 5, &r.infra); }},
        {"address element 256", [&](WirelessRecords& r) {
             // The same trap for an address element: 256 cut to one byte is 0, which is a valid
             // element.
             r.adhoc.IpAddress[3] = 256;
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
        {"log entry 10", [&](WirelessRecords&) {
             // This case is a read and needs no prepared record; it stands in the table because
             // its index is refused with the same code.
             VeltoWlanLog log{};
             VeltoWlanLogMemo memo{};
             return VeltoSDK_GetWLANLog(no, 10, &log, &memo);
         }},
        {"PIN with a letter", [&](WirelessRecords& r) {
             // Four characters, so the length matches the starting PIN and the letter is the
             // fault. The three PIN cases go to the printer, scanner and instrument setters in
             // turn, so each setter has to make its own check.
             std::strcpy(r.bt.pin, "12a4");
             return VeltoSDK_SetBluetoothForPrinter(no, &r.bt);
         }},
        {"PIN of 3", [&](WirelessRecords& r) {
             std::strcpy(r.bt.pin, "123");
             return VeltoSDK_SetBluetoothForScanner(no, &r.bt);
         }},
        {"PIN of 9", [&](WirelessRecords& r) {
             // Eight digits are accepted in WirelessSettingsRoundTrip, so nine is the first length
             // above the limit.
             std::strcpy(r.bt.pin, "123456789");
             return VeltoSDK_SetBluetoothForInstrument(no, &r.bt);
         }},
    };
    // One snapshot covers the whole table. A difference after the loop says that some refused call
    // wrote a key, not which one.
    const std::string before = Snapshot();
    for (const auto& c : cases) {
        // New records for each case: a field broken by one case would otherwise make the next ones
        // fail for the wrong reason.
        WirelessRecords records;
        EXPECT_EQ(c.call(records), kRefused) << c.what;
    }
    EXPECT_EQ(Snapshot(), before) << "a refused call writes no key";

    // The records the table starts from pass.
    WirelessRecords ok;
    ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &ok.adhoc), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &ok.plus), VELTO_RET_OK);
    // Setting 4 is the last valid one, as 5 is refused above. The read back below has to name the
    // same setting.
    ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 4, &ok.infra), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetWLANPowerControl(no, &ok.power), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_3_ControlChannel"), "14");
    EXPECT_EQ(MapValue("LAN_7_BluetoothPowerLevel"), "14");
    VeltoWlanInfraInfo back{};
    ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 4, &back), VELTO_RET_OK);
    EXPECT_STREQ(back.Ssid, "LabNet");
    EXPECT_STREQ(back.PassKey, "secret-key-9");
}

// The outputs start at -1, so a 0 shows that the getter wrote it and did not just leave the
// variable alone.
TEST_F(Lodrix4Offline, AFreshMapReadsZeros) {
    int32_t mode = -1;
    ASSERT_EQ(VeltoSDK_GetWireless(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 0);
    int32_t port = -1;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &port), VELTO_RET_OK);
    EXPECT_EQ(port, 0);
    VeltoWlanPowerControl power{{-1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetWLANPowerControl(no, &power), VELTO_RET_OK);
    // The getter reports 0 for a missing key although the setter refuses 0 as a Bluetooth level,
    // so a record read from a fresh map cannot be written back unchanged.
    EXPECT_EQ(power.group[3], 0);
    int32_t rssi = -1;
    ASSERT_EQ(VeltoSDK_GetWLANRssi(no, &rssi), VELTO_RET_OK);
    EXPECT_EQ(rssi, 0);
    // Reading must not create keys. rfind with position 0 returns 0 just when the key starts with
    // the prefix, so a result other than 0 means the key is of another group.
    for (const auto& [key, value] : Map()) {
        EXPECT_NE(key.rfind("LAN_", 0), 0u) << key;
        EXPECT_NE(key.rfind("BLT_", 0), 0u) << key;
    }
}

TEST_F(Lodrix4Offline, WirelessSettingsRoundTrip) {
    // Mode 6 and port 1024 are the edges of their ranges: 7 and 1023 are refused in the table
    // above.
    ASSERT_EQ(VeltoSDK_SetWireless(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LAN_0_LanEnable"), "6");
    ASSERT_EQ(VeltoSDK_SetWLANPort(no, 1024), VELTO_RET_OK);
    int32_t port = 0;
    ASSERT_EQ(VeltoSDK_GetWLANPort(no, &port), VELTO_RET_OK);
    EXPECT_EQ(port, 1024);

    // The address goes in with small letters and is stored in capitals, so the read back differs
    // from the input in case. The PIN comes back as it was given.
    VeltoBluetoothInfo in{"a1b2c3d4e5f6", "86429731"};
    ASSERT_EQ(VeltoSDK_SetBluetoothForPrinter(no, &in), VELTO_RET_OK);
    EXPECT_EQ(MapValue("BLT_1_PrinterAddress"), "A1B2C3D4E5F6");
    VeltoBluetoothInfo out{};
    ASSERT_EQ(VeltoSDK_GetBluetoothForPrinter(no, &out), VELTO_RET_OK);
    EXPECT_STREQ(out.addr, "A1B2C3D4E5F6");
    EXPECT_STREQ(out.pin, "86429731");
}

// ---------------------------------------------------------------- version 5

class Lodrix5Offline : public velto::test::HalvoApiTest {
protected:
    Lodrix5Offline() : HalvoApiTest("Lodrix_5") {}

    // A colour target header of measurement mode 1 (SCI and SCE).
    void HoldColorHeader() {
        // The record starts zeroed, so the fields not set here are 0. The date is an array, which
        // cannot be assigned, hence the copy.
        VeltoTargetProperty p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 1;
        p.meas_scie = 2;
        std::strcpy(p.name, "Colour");
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    }
    // Reads the attribute out of the whole property record; 0 means that no colour values have
    // been stored. A failed read is reported here and returns what the zeroed record holds.
    int DataAttr() {
        VeltoTargetPropertyAll all{};
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &all), VELTO_RET_OK);
        return all.data_attr;
    }
};

// Versions 0, 5 and every later one make the class of version 5: 23
// illuminants, with both changes of the row.
TEST(Lodrix5Versions, EveryVersionWithoutARowOfItsOwn) {
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    // Three ways to the same class: its own number, a later number without a row, and the bare
    // name without a number.
    for (const char* name : {"Lodrix_5", "Lodrix_9", "Lodrix"}) {
        SCOPED_TRACE(name);
        VeltoPortInfo port{};
        std::strcpy(port.port_name, name);
        int no = -1;
        ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
        EXPECT_EQ(Illuminants(no, 0), Span(1, 23));
        EXPECT_EQ(Illuminants(no, 1), Span(0, 23));
        EXPECT_EQ(Capability(no, VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
        EXPECT_EQ(Capability(no, VeltoSDK_GetCapabilityOfWireless), Span(0, 6));
        EXPECT_EQ(Capability(no, VeltoSDK_GetCapabilityOfFunction).back(), 1559);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

TEST_F(Lodrix5Offline, DisplayConditionsTakeTwentyThreeIlluminants) {
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "5");
    // The stored number is the illuminant's place in its condition's capability list. The first
    // list starts at 1, so 23 is stored as 22; the second starts at 0, so 23 stays 23 and 0 stays
    // 0.
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22");
    int obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 23);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 1, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "0");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs2"), "1");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22") << "the other pair is kept";
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 23), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "23");

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 24), kRefused);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 2, 0, 1), kRefused);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 2, 1), kRefused);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 0), kRefused) << "the first condition has no illuminant 0";
    EXPECT_EQ(Snapshot(), before);

    // An illuminant code the instrument cannot have: 23 for the first.
    SetMapValue("OCN_4_DispCondIll1", "23");
    // A stored 23 would read as illuminant 24, one past the list, so the getter refuses it instead
    // of returning it.
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), kRefused);
}

TEST_F(Lodrix4Offline, VersionFourRefusesTheNewIlluminants) {
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 15), kRefused);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 14), VELTO_RET_OK);
}

TEST_F(Lodrix5Offline, ColourValuesOfBothPrecisionsCarryTheAttributeOfTheirColourSpace) {
    HoldColorHeader();
    std::vector<double> wide(39, 0.0);
    wide[0] = 50.5;
    wide[1] = -12.25;
    wide[2] = 299.0;
    std::vector<float> narrow(39, 0.0f);
    narrow[0] = 7.0f;
    // The fields are observer, illuminant and colour space. Each refusal below changes one thing
    // against the call that succeeds later with this condition: data type, condition index, colour
    // space, illuminant or a value.
    const VeltoColorCond cond{0, 23, 2};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 3, 0, &cond, wide.data()), kRefused) << "data type 3";
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 2, &cond, wide.data()), kRefused) << "condition 2";
    const VeltoColorCond space1{0, 23, 1};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &space1, wide.data()), kRefused) << "colour space 1";
    const VeltoColorCond ill24{0, 24, 2};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &ill24, wide.data()), kRefused) << "illuminant 24";
    std::vector<double> far = wide;
    far[2] = 300.5;
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, far.data()), kRefused) << "a value beyond 300";
    EXPECT_EQ(DataAttr(), 0) << "nothing stored";

    // Illuminant 0 is allowed here because this goes in as condition 1, the second one.
    const VeltoColorCond second{1, 0, 2};
    for (int type : {1, 2}) {
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 0, &cond, wide.data()), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 1, &second, wide.data()), VELTO_RET_OK);
    }
    EXPECT_EQ(DataAttr(), 2);
    // The attribute is not the colour space number: space 2 gave attribute 2, space 4 gives 3.
    // This later write also replaces the attribute left by the four double precision ones.
    const VeltoColorCond lab{0, 23, 4};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &lab, narrow.data()), VELTO_RET_OK);
    EXPECT_EQ(DataAttr(), 3) << "single precision stores 1 to 3 as well";
}

TEST_F(Lodrix5Offline, JobResultStepsTakeTwentyThreeIlluminants) {
    VeltoJobStepResult r{};
    r.meas_scie = 2;
    r.obs1 = 1;
    r.ill1 = 23;
    r.ill2 = 23;
    for (int i = 0; i < 7; ++i) r.index[i] = i;
    r.index[6] = -42;  // the protocol-3 item table's last code, -41
    r.enable_end = 1;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &r), VELTO_RET_OK);
    // The key ends in the job and step numbers: "DispCondIll1" followed by 4 and -19. Likewise
    // "Custom7" with 4-19 is index[6], the seventh item. The first illuminant is stored one lower,
    // the second as it is.
    EXPECT_EQ(MapValue("JOB_3_DispCondIll14-19"), "22");
    EXPECT_EQ(MapValue("JOB_3_DispCondIll24-19"), "23");
    EXPECT_EQ(MapValue("JOB_3_Custom74-19"), "-41");
    EXPECT_EQ(MapValue("JOB_5_enable_end4-19"), "1");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(back.ill1, 23);
    EXPECT_EQ(back.ill2, 23);
    EXPECT_EQ(back.obs1, 1);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.index[6], -42);
    EXPECT_EQ(back.enable_end, 1);

    const std::string before = Snapshot();
    for (int bad : {0, 24}) {
        r.ill1 = bad;
        EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &r), kRefused) << bad;
    }
    // The loop leaves ill1 at 24. It has to be valid again, or the next refusal would not show
    // that ill2 is checked; ill2 then goes back to 0 for the same reason before the job numbers
    // are tried.
    r.ill1 = 1;
    r.ill2 = 24;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &r), kRefused);
    r.ill2 = 0;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 5, 0, &r), kRefused);
    // 65536 + 4 cut to 16 bits is 4, a valid job, and the call would then write into that job's
    // step 0.
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 65536 + 4, 0, &r), kRefused) << "checked before narrowing";
    EXPECT_EQ(Snapshot(), before);
    SetMapValue("JOB_3_DispCondIll14-19", "23");
    EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), kRefused);
}

TEST_F(Lodrix4Offline, VersionFourResultStepsKeepFourteenIlluminants) {
    VeltoJobStepResult r{};
    // The other fields stay 0, which the accepted call below shows to be valid, so 15 is the sole
    // reason for this refusal. The accepted 14 is stored as 13, for job 0 and step 0.
    r.ill1 = 15;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), kRefused);
    r.ill1 = 14;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_DispCondIll10-0"), "13");
}

}  // namespace
