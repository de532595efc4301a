// JekraDevice4 and JekraDevice5, what only this family shows (the cases the
// Lodrix family shares run in the protocol-4/5 device suite): on the
// simulator (the qualified operations the derived product classes call,
// the single-precision colour values under their own attribute), and
// against a scripted Jekra over loopback TCP on 127.0.72.<id> (the wireless
// diagnostics with the Jekra test-value command, and a DEBUG log without
// the wireless secrets).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Protocols/Protocol45DeviceFixtures.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;

// ------------------------------------------------------------------ offline

using JekraDevice5Offline = velto::test::OfflineProtocol45<JekraDevice5>;

// Brask and Tavik replace GetWireless and still reach this class's body by
// its qualified name, as the camera support reaches Disconnect.
TEST_F(JekraDevice5Offline, TheQualifiedOperationsOfVersionFourServeTheDerivedClasses) {
    dev.SetWireless(3);
    int32_t mode = -1;
    dev.JekraDevice4::GetWireless(&mode);
    EXPECT_EQ(mode, 3);
    dev.JekraDevice4::Disconnect();
    EXPECT_EQ(dev.OfflineMap.at("COM_1_RemoteMode"), "0");
}

using JekraDevice5Colors = velto::test::OfflineProtocol5Colors<JekraDevice5>;

TEST_F(JekraDevice5Colors, TheFloatEntriesAreSavedUnderTheirOwnAttribute) {
    Header(0);
    std::array<float, 39> narrow{};
    narrow[0] = 99.0f;
    narrow[2] = -300.0f;
    dev.SetTargetDataColor32(1, 0, &first_, narrow.data());
    dev.SetTargetDataColor32(1, 1, &second_, narrow.data());
    EXPECT_EQ(dev.TargetProperty.data_attr, 6);
    dev.SaveTargetColorData(3);
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData130-"), "99@0@-300");
    EXPECT_EQ(dev.OfflineMap.count("STV_4_InputData131-"), 0u) << "SCI alone: no second data number";
}

// ------------------------------------------------------------------- online

// A scripted Jekra on 127.0.72.<1 + n>.
using OnlineJekra45 = velto::test::OnlineProtocol45<velto::test::JekraFamily>;

TEST_F(OnlineJekra45, DiagnosticsAndRefusedReplies) {
    Start(3, 4);
    // The Jekra test-value command carries its own field name.
    fake_->OnCommand("dset", 18, Fields());
    auto data = std::make_unique<VeltoWlanTestData>();
    data->mode = 1;
    data->value = 300;
    v4_->SendWLANTestData(data.get());
    data->value = 1001;
    EXPECT_EQ(CodeOf([&] { v4_->SendWLANTestData(data.get()); }), -9992);
    data->mode = 2;
    v4_->SendWLANTestData(data.get());
    EXPECT_EQ(Sent(), (SentList{Command("dset_18", Fields().I16(300))}));

    fake_->OnCommand("lang", 2, Fields().U16(0xFFC4));
    int32_t rssi = 0;
    v4_->GetWLANRssi(&rssi);
    EXPECT_EQ(rssi, -60);

    fake_->OnCommand("LANG", 4, Fields().U8(2).U8(0).Zeros(24).Zeros(95));
    VeltoWlanInfraInfo infra{};
    EXPECT_EQ(CodeOf([&] { v4_->GetWLANInfoForInfrastructure(1, &infra); }), -9952) << "DHCP 2";
    fake_->OnCommand("LANG", 4, Fields().U8(1).U8(3).Zeros(24).Zeros(95));
    EXPECT_EQ(CodeOf([&] { v4_->GetWLANInfoForInfrastructure(1, &infra); }), -9953) << "security type 3";
}

TEST_F(OnlineJekra45, SecretsNeverReachTheLog) {
    Start(4, 4);
    const std::string pin = "73519046";
    const std::string passKey = "Qm4&Tz8!Rw2#";
    const std::string ssid = "VaultNet-Jekra";
    for (int v : {0, 2}) fake_->OnCommand("BLTS", v, Fields());
    fake_->OnCommand("BLTS", 1, Fields());
    fake_->OnCommand("BLTG", 0, Fields().Text(pin, 8));
    fake_->OnCommand("BLTG", 1, Fields().Text("A1B2C3D4E5F6", 12));
    fake_->OnCommand("BLTG", 2, Fields().Text(pin, 8));
    fake_->OnCommand("LANS", 2, Fields());
    fake_->OnCommand("LANS", 4, Fields());
    fake_->OnCommand("LANG", 4, Fields().U8(1).U8(2).Zeros(24).Text(ssid, 32).Text(passKey, 63));
    VeltoBluetoothInfo bt{"a1b2c3d4e5f6", {}};
    std::strcpy(bt.pin, pin.c_str());
    v4_->SetBluetoothForInstrument(&bt);
    v4_->SetBluetoothForPrinter(&bt);
    VeltoBluetoothInfo back{};
    v4_->GetBluetoothForInstrument(&back);
    v4_->GetBluetoothForPrinter(&back);
    EXPECT_STREQ(back.pin, pin.c_str());
    VeltoWlanAdHocInfo adhoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, {}};
    std::strcpy(adhoc.PassKey, passKey.c_str());
    v4_->SetWLANInfoForAdHoc(&adhoc);
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    std::strcpy(infra.Ssid, ssid.c_str());
    std::strcpy(infra.PassKey, passKey.c_str());
    v4_->SetWLANInfoForInfrastructure(2, &infra);
    VeltoWlanInfraInfo read{};
    v4_->GetWLANInfoForInfrastructure(2, &read);
    EXPECT_STREQ(read.Ssid, ssid.c_str());
    EXPECT_FALSE(log_.Text().empty());
    for (const std::string& secret : {pin, passKey, ssid}) EXPECT_FALSE(log_.Has(secret)) << secret;
}

}  // namespace
