// LodrixDevice4 and LodrixDevice5, what only this family shows (the cases
// the Jekra family shares run in the protocol-4/5 device suite): on the
// simulator (the single setter's plain attribute, the target bitmap), and
// the DEBUG log of the Bluetooth and infrastructure secrets against a
// scripted instrument on 127.0.63.200.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Protocols/Protocol45DeviceFixtures.h"
#include "support/FakeInstrument.h"
#include "support/SecretTrace.h"

namespace {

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

// The header save checks the colour values with the version's own display
// tables: an illuminant above 14 (23 here) goes out, and the header with it;
// a target whose second display condition lacks its entry is still refused.
TEST_F(LodrixDevice5Colors, TheHeaderSaveTakesTheIlluminantsAbove14) {
    Header(0, 0);
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::copy_n(date, 6, dev.TargetProperty.date);
    dev.SetTargetDataColor(1, 0, &first_, Values(1.0).data());
    try {
        dev.CheckTargetHeaderSave(3);
        ADD_FAILURE() << "second display condition missing";
    } catch (const VeltoException& e) {
        EXPECT_EQ(e.GetCode(), VELTO_ERROR_UNSUPPORTED_VALUE);
    }
    dev.SetTargetDataColor(1, 1, &second_, Values(2.0).data());
    EXPECT_NO_THROW(dev.CheckTargetHeaderSave(3));
    EXPECT_NO_THROW(dev.SaveTargetHeader(3));
    EXPECT_NO_THROW(dev.SaveTargetColorData(3));
    EXPECT_EQ(dev.OfflineMap.at("STV_4_InputData130-"), "1@-1@300");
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
