// The shared wireless LAN and Bluetooth bodies bound by a family other than
// Halvo: a test family declares its classes in one line each (with names of
// its own for the fields the layouts leave to the family) and binds the
// bodies with its own send path, here a simulated device whose offline work
// is the shared handlers and the generic map readers and writers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Wireless/WirelessOperations.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineWireless.h"
#include "Sensor/Layouts/BluetoothLayout.h"
#include "Sensor/Layouts/WirelessLanLayout.h"

namespace {

VELTO_WLAN_LANG_0(Twin_LANG_0)
VELTO_WLAN_LANS_0(Twin_LANS_0)
VELTO_WLAN_LANG_1(Twin_LANG_1)
VELTO_WLAN_LANS_1(Twin_LANS_1)
VELTO_WLAN_LANG_2(Twin_LANG_2)
VELTO_WLAN_LANS_2(Twin_LANS_2)
VELTO_WLAN_LANG_3(Twin_LANG_3, 11)
VELTO_WLAN_LANS_3(Twin_LANS_3, 11)
VELTO_WLAN_LANG_4(Twin_LANG_4, ProfileNo)
VELTO_WLAN_LANS_4(Twin_LANS_4, ProfileNo)
VELTO_WLAN_LANG_5(Twin_LANG_5)
VELTO_WLAN_LANS_5(Twin_LANS_5)
VELTO_WLAN_LANG_6(Twin_LANG_6)
VELTO_WLAN_LANG_7(Twin_LANG_7)
VELTO_WLAN_LANS_7(Twin_LANS_7)
VELTO_WLAN_dset_18(Twin_dset_18)
VELTO_WLAN_lans_0(Twin_lans_0)
VELTO_WLAN_lang_0(Twin_lang_0, DataNo)
VELTO_WLAN_lans_2(Twin_lans_2, Unused)
VELTO_WLAN_lang_2(Twin_lang_2)
VELTO_WLAN_lang_4(Twin_lang_4, Entries)
VELTO_WLAN_lang_5(Twin_lang_5, EntryNo, Value, First, Second, Head, Third, Tail)
VELTO_BLTG_0(Twin_BLTG_0)
VELTO_BLTS_0(Twin_BLTS_0)
VELTO_BLTG_1(Twin_BLTG_1)
VELTO_BLTS_1(Twin_BLTS_1)
VELTO_BLTG_2(Twin_BLTG_2)
VELTO_BLTS_2(Twin_BLTS_2)
VELTO_BLTG_3(Twin_BLTG_3)
VELTO_BLTS_3(Twin_BLTS_3)
VELTO_BLTG_4(Twin_BLTG_4)
VELTO_BLTS_4(Twin_BLTS_4)

class TwinDevice : public VeltoDevice {
public:
    using VeltoDevice::VeltoDevice;
    // What went out: "CODE_variant" and the time-out.
    std::vector<std::pair<std::string, int>> sent;

    struct Wireless {
        using Device = TwinDevice;
        VELTO_WIRELESS_COMMANDS(Twin_)
        template <class Command>
        static void Send(TwinDevice& device, Command& command, int timeoutMs) {
            device.sent.emplace_back(CommandCodeToString(command.GetCode()) + "_" + std::to_string(command.GetVariant()),
                                     timeoutMs);
            device.SendCommandUntraced(command, timeoutMs, [&device](InstrumentCommand& c) { device.Offline(c); });
        }
    };

private:
    void Offline(InstrumentCommand& c) {
        const std::string code = CommandCodeToString(c.GetCode());
        if (code == "LANG" && c.GetVariant() == 4) return Offline_LANG_4(OfflineMap, c);
        if (code == "LANS" && c.GetVariant() == 4) return Offline_LANS_4(OfflineMap, c);
        if (code == "LANG") return RespondFromOfflineMap(OfflineMap, c);
        if (code == "LANS" || code == "BLTS") return RecordToOfflineMap(OfflineMap, c);
    }
};
using W = TwinDevice::Wireless;

class TwinWireless : public ::testing::Test {
protected:
    TwinWireless() : dev(0, ConnectInfo{}, nullptr) { dev.OfflineMode = true; }
    TwinDevice dev;
};

TEST_F(TwinWireless, SettingsTravelThroughTheFamilysOwnClasses) {
    wireless::SetWireless<W>(dev, 3);
    ASSERT_EQ(dev.sent.size(), 1u);
    EXPECT_EQ(dev.sent[0], (std::pair<std::string, int>{"LANS_0", 35000}));
    EXPECT_EQ(dev.OfflineMap["LAN_0_LanEnable"], "3");

    VeltoWlanInfraInfo in{0, 1, {10, 1, 2, 3}, {255, 255, 0, 0}, {10, 1, 0, 1}, "Twins", "pass-key-3"};
    wireless::SetWLANInfoForInfrastructure<W>(dev, 3, &in);
    EXPECT_EQ(dev.OfflineMap.count("LAN_4_Ssid3"), 1u);
    EXPECT_EQ(dev.OfflineMap.count("LAN_4_ProfileNo3"), 0u);
    VeltoWlanInfraInfo out{};
    wireless::GetWLANInfoForInfrastructure<W>(dev, 3, &out);
    EXPECT_STREQ(out.Ssid, "Twins");
    EXPECT_STREQ(out.PassKey, "pass-key-3");
    EXPECT_EQ(out.DefaultGateway[3], 1);
    EXPECT_EQ(velto::test::CodeOf([&] { wireless::GetWLANInfoForInfrastructure<W>(dev, 5, &out); }), -9992);

    // This family's channels end at 11: its own field range.
    VeltoWlanAdHocPlusInfo plus{12, 100, 1, 0, "Twins"};
    EXPECT_EQ(velto::test::CodeOf([&] { wireless::SetWLANInfoPlusForAdHoc<W>(dev, &plus); }), -9992);
    plus.OperationCh = 11;
    wireless::SetWLANInfoPlusForAdHoc<W>(dev, &plus);
    EXPECT_EQ(dev.OfflineMap["LAN_3_ControlChannel"], "11");
}

TEST_F(TwinWireless, DiagnosticsAndBluetoothReadTheFamilysFieldsByPosition) {
    VeltoWlanLog log{{9, 9, 9, 9, 9}};
    VeltoWlanLogMemo memo{};
    wireless::GetWLANLog<W>(dev, 4, &log, &memo);
    EXPECT_EQ(log.value[0], 9);
    EXPECT_EQ(log.value[4], 0);
    EXPECT_EQ(dev.sent.back().first, "lang_5");
    EXPECT_EQ(velto::test::CodeOf([&] { wireless::GetWLANLog<W>(dev, 10, &log, &memo); }), -9992);

    VeltoBluetoothInfo info{};
    std::memcpy(info.addr, "a1b2c3d4e5f6", 12);
    std::memcpy(info.pin, "4321", 4);
    wireless::SetBluetoothForScanner<W>(dev, &info);
    EXPECT_EQ(dev.OfflineMap["BLT_3_ScannerAddress"], "A1B2C3D4E5F6");
    VeltoBluetoothInfo back{};
    wireless::GetBluetoothForScanner<W>(dev, &back);
    EXPECT_STREQ(back.addr, "A1B2C3D4E5F6");
    EXPECT_STREQ(back.pin, "4321");
}

}  // namespace
