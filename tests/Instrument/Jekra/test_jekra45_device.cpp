// JekraDevice4 and JekraDevice5: on the simulator (the disconnect's map
// writes and log lines, the function id of the wireless function, the
// qualified operations the derived product classes call, the colour values
// of a version-5 target from the host copy to the map and back), and
// against a scripted Jekra over loopback TCP on 127.0.72.<id> (the
// disconnect and the operation mode on the wire, the wireless diagnostics,
// the display conditions, result steps and target colour requests of
// version 5, and a DEBUG log without the wireless secrets).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice5.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using SentList = std::vector<std::pair<std::string, Bytes>>;

// ------------------------------------------------------------------ offline

template <class Device>
class OfflineJekra : public velto::test::OfflineDeviceTest<Device> {
protected:
    std::map<std::string, std::string> Map() const { return {this->dev.OfflineMap.begin(), this->dev.OfflineMap.end()}; }
};
using JekraDevice4Offline = OfflineJekra<JekraDevice4>;
using JekraDevice5Offline = OfflineJekra<JekraDevice5>;

TEST_F(JekraDevice4Offline, DisconnectEndsRemoteModeAndShutsDownOnlyWithWakeOn) {
    velto::test::LogCapture log(LOG_DEBUG);
    auto before = Map();
    dev.Disconnect();
    before["COM_1_RemoteMode"] = "0";
    EXPECT_EQ(Map(), before) << "only the remote mode is written";
    EXPECT_TRUE(log.Has("disconnect."));
    EXPECT_TRUE(log.Has("JekraDevice4::Disconnect"));
    EXPECT_FALSE(log.Has("Shutdown"));

    dev.SetWakeOnCommunication(1);
    dev.Disconnect();
    EXPECT_EQ(log.Count("Shutdown"), 1);
    dev.SetShutdownEnable(0);
    dev.Disconnect();
    EXPECT_EQ(log.Count("Shutdown"), 1) << "the shutdown switch is off";
    EXPECT_EQ(CodeOf([&] { dev.SetWakeOnCommunication(2); }), -9953);
}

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

TEST(JekraFunctionIds, TheWirelessFunctionFromVersionFourOn) {
    JekraDevice3 v3(0, ConnectInfo{}, nullptr);
    JekraDevice4 v4(0, ConnectInfo{}, nullptr);
    JekraDevice5 v5(0, ConnectInfo{}, nullptr);
    std::uint16_t id = 7;
    EXPECT_FALSE(v3.ConvertFunctionCodeToFuncId(1559, &id));
    EXPECT_EQ(id, 7);
    for (JekraDevice3* d : {static_cast<JekraDevice3*>(&v4), static_cast<JekraDevice3*>(&v5)}) {
        ASSERT_TRUE(d->ConvertFunctionCodeToFuncId(1559, &id));
        EXPECT_EQ(id, 90);
        std::uint16_t own = 0, base = 1;
        ASSERT_TRUE(d->ConvertFunctionCodeToFuncId(1216, &own));
        ASSERT_TRUE(v3.ConvertFunctionCodeToFuncId(1216, &base));
        EXPECT_EQ(own, base) << "every other code as version 3 has it";
        EXPECT_FALSE(d->ConvertFunctionCodeToFuncId(1079, &id)) << "listed, but without a row";
    }
}

// A colour target of version 5 held in the cache: measurement mode 1 with
// the components given.
class JekraDevice5Colors : public JekraDevice5Offline {
protected:
    void Header(std::int32_t scie) {
        dev.TargetProperty = {};
        dev.TargetProperty.meas_mode = 1;
        dev.TargetProperty.meas_scie = scie;
        dev.TargetPropertyFilled = true;
    }
    static std::array<double, 39> Values(double first) {
        std::array<double, 39> v{};
        v.fill(5.0);
        v[0] = first;
        v[1] = -first;
        v[2] = 300.0;
        return v;
    }
    const VeltoColorCond first_{1, 23, 2};
    const VeltoColorCond second_{0, 0, 2};
};

TEST_F(JekraDevice5Colors, SaveThenLoadReturnsTheConditionsAndFirstValues) {
    Header(2);
    for (int type : {1, 2}) {
        dev.SetTargetDataColor(type, 0, &first_, Values(10.0 * type).data());
        dev.SetTargetDataColor(type, 1, &second_, Values(20.0 * type).data());
    }
    EXPECT_EQ(dev.TargetProperty.data_attr, 2);
    dev.SaveTargetColorData(12);
    EXPECT_EQ(dev.OfflineMap.at("STV_4_DispCondIll1120-"), "22");
    EXPECT_EQ(dev.OfflineMap.at("STV_4_DispCondObs1120-"), "1");
    EXPECT_EQ(dev.OfflineMap.at("STV_4_DispCondIll2121-"), "0");
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData1120-"), "10@-10@300");
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData2121-"), "40@-40@300");

    for (auto& store : dev.NerroCache.ColorData) store.clear();
    dev.LoadTargetColorData(12);
    for (int type : {1, 2}) {
        const ColorRecord& back = dev.NerroCache.ColorData[0].at(type);
        EXPECT_EQ(back.cond.obs, 1);
        EXPECT_EQ(back.cond.illl, 23);
        EXPECT_EQ(back.cond.colorSpace, 2);
        EXPECT_EQ(back.values[0], 10.0 * type);
        EXPECT_EQ(back.values[2], 300.0);
        for (std::size_t i = 3; i < 39; ++i) EXPECT_EQ(back.values[i], 0.0) << i;
        EXPECT_EQ(dev.NerroCache.ColorData[1].at(type).cond.illl, 0);
        EXPECT_EQ(dev.NerroCache.ColorData32[1].at(type).values[0], static_cast<float>(20.0 * type))
            << "the single-precision copy too";
    }
}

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

TEST_F(JekraDevice5Colors, EveryDataNumberIsCheckedBeforeTheFirstIsSent) {
    Header(2);
    dev.SetTargetDataColor(1, 0, &first_, Values(1.0).data());
    dev.SetTargetDataColor(1, 1, &second_, Values(1.0).data());
    const auto before = Map();
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(4); }), -9953) << "data type 2 missing";
    EXPECT_EQ(Map(), before) << "the SCI command was not sent either";
    Header(0);
    dev.TargetProperty.data_attr = 2;
    for (int target : {0, 1101}) {
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(target); }), -9992) << target;
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(target); }), -9992) << target;
    }
    EXPECT_EQ(Map(), before);
}

TEST_F(JekraDevice5Colors, TheLoadRefusesAnAttributeWithoutAColourSpace) {
    Header(0);
    for (std::int32_t attr : {0, 5}) {
        dev.TargetProperty.data_attr = attr;
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(5); }), -9952) << attr;
        EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
    }
}

// ------------------------------------------------------------------- online

class OnlineJekra45 : public velto::test::ScriptedHalvoTest<> {
protected:
    // A Jekra of ID-map version `version` on 127.0.72.<id>.
    void Start(int id, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(72, id));
        ScriptConnect(version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Jekra", 32).I32(840).I32(1024).I32(1000));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        jekra_ = std::dynamic_pointer_cast<JekraDevice4>(dev_);
        ASSERT_NE(jekra_, nullptr);
        fake_->OnCommand("DEVS", 25, Fields());
        fake_->OnCommand("DEVS", 23, Fields());
        fake_->OnCommand("COMS", 5, Fields());
        fake_->OnCommand("DEVG", 9, Fields().U16(0));  // the screen direction a mode change reads
    }
    std::shared_ptr<JekraDevice5> Jekra5() const { return std::dynamic_pointer_cast<JekraDevice5>(dev_); }
    static std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

    velto::test::LogCapture log_{LOG_DEBUG};
    std::shared_ptr<JekraDevice4> jekra_;
};

TEST_F(OnlineJekra45, DisconnectSendsTheShutdownOnlyWithWakeOnAndTheSwitchOn) {
    Start(1, 4);
    EXPECT_EQ(Jekra5(), nullptr) << "version 4 is a JekraDevice4";
    fake_->OnCommand("DEVG", 23, Fields().U16(0));
    jekra_->Disconnect();
    EXPECT_EQ(Sent(), (SentList{Command("COMS_1", Fields().U16(0)), Command("DEVG_23", Fields())}));

    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    MarkSent();
    jekra_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(log_.Count("Shutdown"), 1);

    jekra_->SetShutdownEnable(0);
    MarkSent();
    jekra_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"})) << "the switch is off";
}

TEST_F(OnlineJekra45, OperationModeOneTravelsAsZeroAndEveryOtherAsOne) {
    Start(2, 4);
    for (int mode : {1, 0, 2, -5}) jekra_->SetOperationMode(mode);
    SentList modes;
    for (const auto& s : Sent())
        if (s.first == "COMS_5") modes.push_back(s);
    EXPECT_EQ(modes, (SentList{Command("COMS_5", Fields().U16(0)), Command("COMS_5", Fields().U16(1)),
                               Command("COMS_5", Fields().U16(1)), Command("COMS_5", Fields().U16(1))}));
}

TEST_F(OnlineJekra45, SetWirelessWaitsLongerThanTheLinkDefault) {
    Start(3, 4);
    FakeInstrument::Reply late{Fields()};
    late.delayMs = 10600;  // past the link's default of 10000 ms
    fake_->OnCommand("LANS", 0, late);
    jekra_->SetWireless(6);
    EXPECT_EQ(Sent(), (SentList{Command("LANS_0", Fields().U8(6))}));
}

TEST_F(OnlineJekra45, DiagnosticsAndRefusedReplies) {
    Start(4, 4);
    // The Jekra test-value command carries its own field name.
    fake_->OnCommand("dset", 18, Fields());
    auto data = std::make_unique<VeltoWlanTestData>();
    data->mode = 1;
    data->value = 300;
    jekra_->SendWLANTestData(data.get());
    data->value = 1001;
    EXPECT_EQ(CodeOf([&] { jekra_->SendWLANTestData(data.get()); }), -9992);
    data->mode = 2;
    jekra_->SendWLANTestData(data.get());
    EXPECT_EQ(Sent(), (SentList{Command("dset_18", Fields().I16(300))}));

    fake_->OnCommand("lang", 2, Fields().U16(0xFFC4));
    int32_t rssi = 0;
    jekra_->GetWLANRssi(&rssi);
    EXPECT_EQ(rssi, -60);

    fake_->OnCommand("LANG", 4, Fields().U8(2).U8(0).Zeros(24).Zeros(95));
    VeltoWlanInfraInfo infra{};
    EXPECT_EQ(CodeOf([&] { jekra_->GetWLANInfoForInfrastructure(1, &infra); }), -9952) << "DHCP 2";
    fake_->OnCommand("LANG", 4, Fields().U8(1).U8(3).Zeros(24).Zeros(95));
    EXPECT_EQ(CodeOf([&] { jekra_->GetWLANInfoForInfrastructure(1, &infra); }), -9953) << "security type 3";
}

TEST_F(OnlineJekra45, SecretsNeverReachTheLog) {
    Start(5, 4);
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
    jekra_->SetBluetoothForInstrument(&bt);
    jekra_->SetBluetoothForPrinter(&bt);
    VeltoBluetoothInfo back{};
    jekra_->GetBluetoothForInstrument(&back);
    jekra_->GetBluetoothForPrinter(&back);
    EXPECT_STREQ(back.pin, pin.c_str());
    VeltoWlanAdHocInfo adhoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, {}};
    std::strcpy(adhoc.PassKey, passKey.c_str());
    jekra_->SetWLANInfoForAdHoc(&adhoc);
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    std::strcpy(infra.Ssid, ssid.c_str());
    std::strcpy(infra.PassKey, passKey.c_str());
    jekra_->SetWLANInfoForInfrastructure(2, &infra);
    VeltoWlanInfraInfo read{};
    jekra_->GetWLANInfoForInfrastructure(2, &read);
    EXPECT_STREQ(read.Ssid, ssid.c_str());
    EXPECT_FALSE(log_.Text().empty());
    for (const std::string& secret : {pin, passKey, ssid}) EXPECT_FALSE(log_.Has(secret)) << secret;
}

TEST_F(OnlineJekra45, DisplayConditionsOfVersionFive) {
    Start(6, 5);
    auto v5 = Jekra5();
    ASSERT_NE(v5, nullptr);
    fake_->OnCommand("OCNG", 3, Fields().U16(0).U16(0));
    fake_->OnCommand("OCNG", 4, Fields().U16(5).U16(0));
    fake_->OnCommand("OCNS", 3, Fields());
    fake_->OnCommand("OCNS", 4, Fields());
    v5->SetObserverAndIlluminant(0, 1, 23);
    EXPECT_EQ(Sent(), (SentList{Command("OCNG_3", Fields()), Command("OCNG_4", Fields()),
                                Command("OCNS_3", Fields().U16(1).U16(0)),
                                Command("OCNS_4", Fields().U16(22).U16(0))}));
    fake_->OnCommand("OCNG", 4, Fields().U16(0).U16(7));  // illuminants 1 and 7
    MarkSent();
    v5->SetObserverAndIlluminant(1, 0, 0);
    EXPECT_EQ(Sent().back(), Command("OCNS_4", Fields().U16(0).U16(0)));

    MarkSent();
    for (const auto& [num, obs, ill] : {std::tuple{0, 0, 0}, {0, 0, 24}, {1, 2, 1}, {2, 0, 1}})
        EXPECT_EQ(CodeOf([&] { v5->SetObserverAndIlluminant(num, obs, ill); }), -9953);
    EXPECT_TRUE(Sent().empty()) << "refused before anything is exchanged";

    int32_t ills[2] = {-1, -1};
    fake_->OnCommand("OCNG", 4, Fields().U16(22).U16(23));
    v5->GetDispCondIll(ills);
    EXPECT_EQ(ills[0], 23);
    EXPECT_EQ(ills[1], 23);
    ills[0] = ills[1] = -1;
    fake_->OnCommand("OCNG", 4, Fields().U16(23).U16(0));
    EXPECT_EQ(CodeOf([&] { v5->GetDispCondIll(ills); }), -9952);
    EXPECT_EQ(ills[0], -1) << "nothing written";
    fake_->OnCommand("OCNG", 4, Fields().U16(0).U16(24));
    EXPECT_EQ(CodeOf([&] { v5->GetDispCondIll(ills); }), -9952);
    EXPECT_EQ(ills[0], -1) << "nothing written when the second fails";
    EXPECT_EQ(ills[1], -1);
    EXPECT_EQ(CodeOf([&] { v5->GetDispCondIll(nullptr); }), -9992);
}

TEST_F(OnlineJekra45, VersionFiveResultStepsAndColourRequests) {
    Start(7, 5);
    auto v5 = Jekra5();
    ASSERT_NE(v5, nullptr);
    fake_->OnCommand("JOBG", 3, Fields().U16(2).U16(1).U16(0).U16(23).U16(0).Zeros(14));
    fake_->OnCommand("JOBG", 5, Fields().U8(1).U8(1).U8(1).U8(1));
    VeltoJobStepResult r{};
    r.ill1 = -1;
    EXPECT_EQ(CodeOf([&] { v5->GetJobStepForResult(1, 2, &r); }), -9952) << "code 23 for the first illuminant";
    EXPECT_EQ(r.meas_scie, 2);
    EXPECT_EQ(r.obs1, 1);
    EXPECT_EQ(r.obs2, 0);
    EXPECT_EQ(r.ill1, -1) << "three members written";

    fake_->OnCommand("STVG", 4, Fields().U16(0).U16(22).U16(1).U16(23).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6));
    v5->TargetProperty.meas_scie = 2;
    v5->TargetProperty.data_attr = 1;
    MarkSent();
    v5->LoadTargetColorData(9);
    EXPECT_EQ(Sent(), (SentList{Command("STVG_4", Fields().U16(9).U16(0)), Command("STVG_4", Fields().U16(9).U16(1))}));
    EXPECT_EQ(v5->NerroCache.ColorData[0].at(1).cond.illl, 23);
    EXPECT_EQ(v5->NerroCache.ColorData[1].at(2).values[0], 4.0);
}

}  // namespace
