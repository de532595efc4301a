// LodrixDevice4 and LodrixDevice5: on the simulator (the disconnect's map
// writes, the function id of the wireless function, the colour values of
// a version-5 target from the host copy to the map and back), against a
// scripted Lodrix over loopback TCP on 127.0.63.<id> (the disconnect on the
// wire, the operation mode, the mode change's long time-out, the display
// conditions and the target colour requests of version 5), and the DEBUG log
// of the Bluetooth and infrastructure secrets.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Lodrix/LodrixDevice5.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretLeaks;
using Bytes = std::vector<std::uint8_t>;
using SentList = std::vector<std::pair<std::string, Bytes>>;

// ------------------------------------------------------------------ offline

template <class Device>
class OfflineLodrix : public velto::test::OfflineDeviceTest<Device> {
protected:
    std::map<std::string, std::string> Map() const { return {this->dev.OfflineMap.begin(), this->dev.OfflineMap.end()}; }
};
using LodrixDevice4Offline = OfflineLodrix<LodrixDevice4>;

TEST_F(LodrixDevice4Offline, DisconnectEndsRemoteModeAndShutsDownOnlyWithWakeOn) {
    velto::test::LogCapture log(LOG_DEBUG);
    auto before = Map();
    dev.Disconnect();
    before["COM_1_RemoteMode"] = "0";
    EXPECT_EQ(Map(), before) << "only the remote mode is written";
    EXPECT_TRUE(log.Has("disconnect."));
    EXPECT_TRUE(log.Has("LodrixDevice4::Disconnect"));
    EXPECT_TRUE(log.Has("Instrument/LodrixDevice4"));
    EXPECT_FALSE(log.Has("Shutdown"));

    dev.SetWakeOnCommunication(1);
    before = Map();
    dev.Disconnect();
    EXPECT_EQ(Map(), before) << "the shutdown order writes nothing";
    EXPECT_EQ(log.Count("Shutdown"), 1);

    dev.SetShutdownEnable(0);
    dev.Disconnect();
    EXPECT_EQ(log.Count("Shutdown"), 1) << "the shutdown switch is off";
    int enabled = -1;
    dev.GetShutdownEnable(&enabled);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(CodeOf([&] { dev.GetShutdownEnable(nullptr); }), -9992);
}

TEST(LodrixFunctionIds, TheWirelessFunctionFromVersionFourOn) {
    LodrixDevice3 v3(0, ConnectInfo{}, nullptr);
    LodrixDevice4 v4(0, ConnectInfo{}, nullptr);
    LodrixDevice5 v5(0, ConnectInfo{}, nullptr);
    std::uint16_t id = 7;
    EXPECT_FALSE(v3.ConvertFunctionCodeToFuncId(1559, &id));
    EXPECT_EQ(id, 7);
    for (LodrixDevice3* d : {static_cast<LodrixDevice3*>(&v4), static_cast<LodrixDevice3*>(&v5)}) {
        ASSERT_TRUE(d->ConvertFunctionCodeToFuncId(1559, &id));
        EXPECT_EQ(id, 90);
        std::uint16_t own = 0, base = 1;
        ASSERT_TRUE(d->ConvertFunctionCodeToFuncId(1216, &own));
        ASSERT_TRUE(v3.ConvertFunctionCodeToFuncId(1216, &base));
        EXPECT_EQ(own, base) << "every other code as version 3 has it";
    }
}

// A colour target of version 5: header mode 1 with the components given,
// both display conditions' entries of data types 1 and 2.
class LodrixDevice5Colors : public OfflineLodrix<LodrixDevice5> {
protected:
    void Header(std::int32_t scie, std::int32_t uv) {
        dev.TargetProperty = {};
        dev.TargetProperty.meas_mode = 1;
        dev.TargetProperty.meas_scie = scie;
        dev.TargetProperty.meas_uv = uv;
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

TEST_F(LodrixDevice5Colors, SaveAndLoadTheColourValuesOfBothDataNumbers) {
    Header(2, 0);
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

    dev.NerroCache.ColorData[0].clear();
    dev.NerroCache.ColorData[1].clear();
    dev.LoadTargetColorData(12);
    const ColorRecord& back = dev.NerroCache.ColorData[0].at(2);
    EXPECT_EQ(back.cond.obs, 1);
    EXPECT_EQ(back.cond.illl, 23);
    EXPECT_EQ(back.cond.colorSpace, 2);
    EXPECT_EQ(back.values[0], 20.0);
    EXPECT_EQ(back.values[2], 300.0);
    for (std::size_t i = 3; i < 39; ++i) EXPECT_EQ(back.values[i], 0.0) << i;
    EXPECT_EQ(dev.NerroCache.ColorData32[1].at(1).values[0], 20.0f) << "the single-precision copy too";
}

TEST_F(LodrixDevice5Colors, TheSingleSetterStoresThePlainAttributeSoTheSaveReadsThePlainCopy) {
    Header(0, 0);
    dev.SetTargetDataColor(1, 0, &first_, Values(1.0).data());
    dev.SetTargetDataColor(1, 1, &second_, Values(2.0).data());
    std::array<float, 39> narrow{};
    narrow[0] = 99.0f;
    const VeltoColorCond lab{0, 1, 4};
    dev.SetTargetDataColor32(1, 0, &lab, narrow.data());
    EXPECT_EQ(dev.TargetProperty.data_attr, 3);
    EXPECT_EQ(dev.NerroCache.ColorData32[0].at(1).values[0], 99.0f);
    dev.SaveTargetColorData(3);
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData130-"), "1@-1@300") << "the double-precision entry";
    EXPECT_EQ(dev.OfflineMap.count("STV_4_InputData131-"), 0u) << "SCI alone: no second data number";
}

TEST_F(LodrixDevice5Colors, EveryDataNumberIsCheckedBeforeTheFirstIsSent) {
    Header(2, 0);
    dev.SetTargetDataColor(1, 0, &first_, Values(1.0).data());
    dev.SetTargetDataColor(1, 1, &second_, Values(1.0).data());
    dev.SetTargetDataColor(2, 0, &first_, Values(1.0).data());  // the second condition of type 2 is missing
    const auto before = Map();
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(4); }), -9953);
    EXPECT_EQ(Map(), before) << "the first data number was not sent either";
    dev.SetTargetDataColor(2, 1, &second_, Values(1.0).data());
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(1101); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetColorData(65536 + 4); }), -9992) << "checked before narrowing";
    EXPECT_EQ(Map(), before);
}

TEST_F(LodrixDevice5Colors, TheLoadStoresOnlyTheDataNumbersTheHeaderUses) {
    dev.OfflineMap["STV_4_InputData150-"] = "1@2@3";
    dev.OfflineMap["STV_4_InputData151-"] = "4@5@6";
    dev.OfflineMap["STV_4_DispCondIll150-"] = "22";
    dev.OfflineMap["STV_4_DispCondIll151-"] = "0";
    dev.OfflineMap["STV_4_DispCondIll251-"] = "23";
    const struct {
        std::int32_t scie, uv;
        std::vector<std::int32_t> keys;
    } cases[] = {{0, 0, {1}}, {1, 0, {2}}, {2, 0, {1, 2}}, {0, 7, {5, 6}}, {1, 7, {5, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scie " << c.scie << " uv " << c.uv);
        Header(c.scie, c.uv);
        dev.TargetProperty.data_attr = 1;
        dev.NerroCache.ColorData[0].clear();
        dev.NerroCache.ColorData[1].clear();
        dev.LoadTargetColorData(5);
        std::vector<std::int32_t> keys;
        for (const auto& [key, record] : dev.NerroCache.ColorData[0]) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(dev.NerroCache.ColorData[0].begin()->second.cond.colorSpace, 0);
    }
    EXPECT_EQ(dev.NerroCache.ColorData[0].at(5).cond.illl, 23) << "code 22 is illuminant 23";
    EXPECT_EQ(dev.NerroCache.ColorData[1].at(6).cond.illl, 23);
    EXPECT_EQ(dev.NerroCache.ColorData[0].at(6).values[2], 6.0);

    dev.OfflineMap["STV_4_DispCondIll150-"] = "23";
    dev.NerroCache.ColorData[0].clear();
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(5); }), -9992) << "beyond the first condition's codes";
    EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
    dev.TargetProperty.data_attr = 0;
    dev.OfflineMap["STV_4_DispCondIll150-"] = "0";
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetColorData(5); }), -9952) << "a spectral attribute has no colour space";
    EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
}

TEST_F(LodrixDevice5Colors, SetterChecksInOrder) {
    const auto data = Values(1.0);
    const VeltoColorCond space3{0, 1, 3};
    const VeltoColorCond obs2{2, 1, 0};
    Header(2, 0);
    const struct {
        const char* what;
        int expected;
        std::function<void()> call;
    } cases[] = {
        {"null condition", -9992, [&] { dev.SetTargetDataColor(1, 0, nullptr, data.data()); }},
        {"null data", -9992, [&] { dev.SetTargetDataColor32(1, 0, &first_, nullptr); }},
        {"type 3", -9953, [&] { dev.SetTargetDataColor(3, 0, &first_, data.data()); }},
        {"condition 2", -9992, [&] { dev.SetTargetDataColor(1, 2, &first_, data.data()); }},
        {"condition -1", -9992, [&] { dev.SetTargetDataColor(1, -1, &first_, data.data()); }},
        {"observer 2", -9953, [&] { dev.SetTargetDataColor(1, 0, &obs2, data.data()); }},
        {"colour space 3", -9953, [&] { dev.SetTargetDataColor(1, 0, &space3, data.data()); }},
    };
    for (const auto& c : cases) EXPECT_EQ(CodeOf(c.call), c.expected) << c.what;
    EXPECT_TRUE(dev.NerroCache.ColorData[0].empty());
    EXPECT_EQ(dev.TargetProperty.data_attr, 0);
    dev.TargetPropertyFilled = false;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetDataColor(1, 0, &first_, data.data()); }), -9953) << "no header held";
}

TEST(LodrixTargetBitmap, MostSignificantBitFirst) {
    std::vector<std::uint8_t> bits(125, 0);
    bits.front() = 0x80;
    bits.back() = 0x01;
    VeltoTargetList list{};
    TargetBitmapToList(bits, list);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 1000);
}

// ------------------------------------------------------------------- online

class OnlineLodrix45 : public velto::test::ScriptedHalvoTest<> {
protected:
    // A Lodrix of ID-map version `version` on 127.0.63.<id>.
    void Start(int id, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(63, id));
        ScriptConnect(version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Lodrix", 32).I32(840).I32(1024).I32(1000));
        fake_->OnCommand("MCNG", 4, Fields().U16(1));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        lodrix_ = std::dynamic_pointer_cast<LodrixDevice4>(dev_);
        ASSERT_NE(lodrix_, nullptr);
        fake_->OnCommand("DEVS", 25, Fields());
        fake_->OnCommand("DEVS", 23, Fields());
        fake_->OnCommand("COMS", 5, Fields());
        fake_->OnCommand("DEVG", 9, Fields().U16(0));  // the screen direction a mode change reads
    }
    static std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

    velto::test::LogCapture log_{LOG_DEBUG};
    std::shared_ptr<LodrixDevice4> lodrix_;
};

TEST_F(OnlineLodrix45, DisconnectWithWakeOnButTheSwitchOff) {
    Start(3, 4);
    EXPECT_EQ(std::dynamic_pointer_cast<LodrixDevice5>(dev_), nullptr) << "version 4 is a LodrixDevice4";
    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    lodrix_->SetShutdownEnable(0);
    lodrix_->Disconnect();
    EXPECT_EQ(Sent(), (SentList{Command("COMS_1", Fields().U16(0)), Command("DEVG_23", Fields())}))
        << "remote mode off and the wake-on query, no shutdown order";
    EXPECT_FALSE(log_.Has("Shutdown"));

    lodrix_->SetShutdownEnable(1);
    MarkSent();
    lodrix_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23", "DEVS_25"}));
    EXPECT_EQ(log_.Count("Shutdown"), 1);
}

// The remote-mode command waits 2000 ms, not the link's default of 10000 ms
// (the link tries twice): a reply later than that fails the disconnect
// before any other command.
TEST_F(OnlineLodrix45, TheRemoteModeCommandWaitsTwoSecondsAndAFailureEndsTheDisconnect) {
    Start(4, 4);
    fake_->OnCommand("DEVG", 23, Fields().U16(1));
    FakeInstrument::Reply late{Fields()};
    late.delayMs = 3000;
    fake_->OnCommand("COMS", 1, late);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(CodeOf([&] { lodrix_->Disconnect(); }), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_LT(waited, std::chrono::milliseconds(9000));
    for (const std::string& code : SentCodes()) EXPECT_EQ(code, "COMS_1");
    EXPECT_FALSE(log_.Has("Shutdown"));
}

TEST_F(OnlineLodrix45, OperationModeOneTravelsAsZeroAndEveryOtherAsOne) {
    Start(5, 4);
    lodrix_->SetOperationMode(1);
    lodrix_->SetOperationMode(5);
    SentList modes;
    for (const auto& s : Sent())
        if (s.first == "COMS_5") modes.push_back(s);
    EXPECT_EQ(modes, (SentList{Command("COMS_5", Fields().U16(0)), Command("COMS_5", Fields().U16(1))}));
}

TEST_F(OnlineLodrix45, SetWirelessWaitsLongerThanTheLinkDefault) {
    Start(6, 4);
    // Answered after the link's default of 10000 ms: only the mode change's
    // own 35000 ms time-out lets it through.
    FakeInstrument::Reply late{Fields()};
    late.delayMs = 10600;
    fake_->OnCommand("LANS", 0, late);
    lodrix_->SetWireless(6);
    EXPECT_EQ(Sent(), (SentList{Command("LANS_0", Fields().U8(6))}));
}

TEST_F(OnlineLodrix45, DisplayConditionsOfVersionFive) {
    Start(7, 5);
    ASSERT_NE(std::dynamic_pointer_cast<LodrixDevice5>(dev_), nullptr);
    fake_->OnCommand("OCNG", 3, Fields().U16(0).U16(1));
    fake_->OnCommand("OCNG", 4, Fields().U16(5).U16(23));
    fake_->OnCommand("OCNS", 3, Fields());
    fake_->OnCommand("OCNS", 4, Fields());
    lodrix_->SetObserverAndIlluminant(0, 1, 23);
    EXPECT_EQ(Sent(), (SentList{Command("OCNG_3", Fields()), Command("OCNG_4", Fields()),
                                Command("OCNS_3", Fields().U16(1).U16(1)),
                                Command("OCNS_4", Fields().U16(22).U16(23))}));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->SetObserverAndIlluminant(1, 0, 24); }), -9953);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"OCNG_3", "OCNG_4"})) << "nothing set";

    fake_->OnCommand("OCNG", 4, Fields().U16(23).U16(0));
    int32_t ills[2] = {-1, -1};
    EXPECT_EQ(CodeOf([&] { lodrix_->GetDispCondIll(ills); }), -9952) << "no first illuminant has code 23";
    EXPECT_EQ(CodeOf([&] { lodrix_->GetDispCondIll(nullptr); }), -9992);
}

TEST_F(OnlineLodrix45, VersionFiveRequestsOnlyTheColourDataTheHeaderUses) {
    Start(8, 5);
    fake_->OnCommand("STVG", 4, Fields().U16(0).U16(22).U16(1).U16(23).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6));
    lodrix_->TargetProperty.meas_scie = 1;
    lodrix_->TargetProperty.meas_uv = 0;
    lodrix_->TargetProperty.data_attr = 1;
    lodrix_->LoadTargetColorData(9);
    EXPECT_EQ(Sent(), (SentList{Command("STVG_4", Fields().U16(9).U16(1))}));
    EXPECT_EQ(lodrix_->NerroCache.ColorData[1].at(2).cond.illl, 23);
    EXPECT_EQ(lodrix_->NerroCache.ColorData[1].at(2).values[0], 4.0);

    lodrix_->TargetProperty.meas_uv = 7;
    MarkSent();
    lodrix_->LoadTargetColorData(9);
    EXPECT_EQ(Sent(), (SentList{Command("STVG_4", Fields().U16(9).U16(0)), Command("STVG_4", Fields().U16(9).U16(1))}));
}

// ---------------------------------------------------------- secrets and log

class Lodrix4SecretTrace : public velto::test::SecretTraceTest {
protected:
    Lodrix4SecretTrace() : SecretTraceTest("127.0.63.200") {}
};

TEST_F(Lodrix4SecretTrace, PrinterPinTracesTheMaskOnly) {
    const std::string pin = "59173";
    fake_->OnCommand("BLTS", 2, FakeInstrument::Reply(Fields()));
    Lodrix_4_BLTS_2 write;
    write.PrinterPIN->SetText(pin);
    device_->SendCommand(write, -1);
    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Fields(), Padded(pin, 8)) << "the instrument receives the PIN";
    EXPECT_EQ(log_.Count("[BLTS_2] <PrinterPIN=********"), 1);
    ExpectTitleOnlyDumps();
    EXPECT_EQ(SecretLeaks(log_.Text(), pin, 3, true), 0) << "PIN in the log";
}

TEST_F(Lodrix4SecretTrace, InfrastructureSettingsTraceTheMaskOnly) {
    ExpectInfrastructureSecretsMasked<Lodrix_4_LANS_4, Lodrix_4_LANG_4>(2, "SettingNo", {"Ssid", "Passkey"},
                                                                        "AtticNet-Lodrix", "Hv6&Pq1*Ws4");
}

}  // namespace
