// LodrixDevice4 and LodrixDevice5, what only this family shows (the cases
// the Jekra family shares run in the protocol-4/5 device suite): on the
// simulator (the single setter's plain attribute, the data numbers a load
// stores, the setter's checks in order, the target bitmap), against a
// scripted Lodrix over loopback TCP on 127.0.63.<id> (the target colour
// requests of version 5), and the DEBUG log of the Bluetooth and
// infrastructure secrets.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Protocol45DeviceFixtures.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretLeaks;

// ------------------------------------------------------------------ offline

using LodrixDevice5Colors = velto::test::OfflineProtocol5Colors<LodrixDevice5>;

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

// A scripted Lodrix on 127.0.63.<20 + n>.
using OnlineLodrix45 = velto::test::OnlineProtocol45<velto::test::LodrixFamily>;

TEST_F(OnlineLodrix45, VersionFiveRequestsOnlyTheColourDataTheHeaderUses) {
    Start(9, 5);
    fake_->OnCommand("STVG", 4, Fields().U16(0).U16(22).U16(1).U16(23).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6));
    v4_->TargetProperty.meas_scie = 1;
    v4_->TargetProperty.meas_uv = 0;
    v4_->TargetProperty.data_attr = 1;
    v4_->LoadTargetColorData(9);
    EXPECT_EQ(Sent(), (SentList{Command("STVG_4", Fields().U16(9).U16(1))}));
    EXPECT_EQ(v4_->NerroCache.ColorData[1].at(2).cond.illl, 23);
    EXPECT_EQ(v4_->NerroCache.ColorData[1].at(2).values[0], 4.0);

    v4_->TargetProperty.meas_uv = 7;
    MarkSent();
    v4_->LoadTargetColorData(9);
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
