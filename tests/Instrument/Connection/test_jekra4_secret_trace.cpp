// The Bluetooth PIN, the wireless LAN pass key and the SSID that shares its
// record cross the link but never the log: exchanging the Jekra protocol-4
// printer PIN (BLTS/BLTG 2) and infrastructure settings (LANS/LANG 4) with
// the fake instrument over loopback TCP, logging at DEBUG.  The printer's
// address (BLTS 1) is no secret: the same log detector finds it there.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/FakeInstrument.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretTraceTest;

using Bytes = std::vector<std::uint8_t>;

const std::string kJekraPin = "73915048";
const std::string kJekraPasskey = "Jq4%Lw8@Zr2^Xn6!";
const std::string kJekraSsid = "PrivateLab-KWD";
const std::string kAddress = "00A1B2C3D4E5";

class JekraSecretTrace : public SecretTraceTest {
protected:
    JekraSecretTrace() : SecretTraceTest("127.0.165.65") {}
};

TEST_F(JekraSecretTrace, PrinterPinTracesTheMaskOnly) {
    fake_->OnCommand("BLTS", 2, FakeInstrument::Reply(Fields()));
    fake_->OnCommand("BLTG", 2, FakeInstrument::Reply(Fields().Text(kJekraPin, 8)));
    Jekra_4_BLTS_2 write;
    write.PrinterPIN->SetText(kJekraPin);
    device_->SendCommand(write, -1);
    Jekra_4_BLTG_2 read;
    device_->SendCommand(read, -1);

    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Fields(), Padded(kJekraPin, 8)) << "the instrument receives the PIN";
    EXPECT_EQ(read.PrinterPIN->Text(), kJekraPin);
    EXPECT_EQ(log_.Count("[BLTS_2] <PrinterPIN=********"), 1);
    EXPECT_EQ(log_.Count("[BLTG_2] >PrinterPIN=********"), 1);
    ExpectNoLeaks({{kJekraPin, "PIN"}});
}

TEST_F(JekraSecretTrace, InfrastructureSettingsTraceTheMaskOnly) {
    ExpectInfrastructureSecretsMasked<Jekra_4_LANS_4, Jekra_4_LANG_4>(3, "SettingNum", {"Ssid", "Passkey"}, kJekraSsid,
                                                                      kJekraPasskey);
}

// An address is no secret: it is traced as usual, and the detector above
// finds it there.
TEST_F(JekraSecretTrace, AnAddressIsNoSecret) {
    fake_->OnCommand("BLTS", 1, FakeInstrument::Reply(Fields()));
    Jekra_4_BLTS_1 cmd;
    cmd.PrinterAddress->SetText(kAddress);
    device_->SendCommand(cmd, -1);

    EXPECT_EQ(log_.Count("[BLTS_1] <PrinterAddress=" + kAddress), 1);
    EXPECT_GT(Leaks(kAddress), 0);
}

}  // namespace
