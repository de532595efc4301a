// The Bluetooth PIN, the wireless LAN pass key and the SSID that shares its
// record cross the link but never the log: exchanging the Dorvo protocol-3
// instrument PIN (BLTS/BLTG 0) and infrastructure settings (LANS/LANG 4)
// with the fake instrument over loopback TCP, logging at DEBUG.  The SSID of
// the extended ad-hoc settings (LANS 3) stands alone and is no secret: the
// same log detector finds it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Dorvo/DorvoCommands.h"
#include "support/FakeInstrument.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretTraceTest;

const std::string kPin = "58203917";
const std::string kPasskey = "Vb7&Hs2*Ny5(Lq9)";
const std::string kSsid = "ClosedNet-DRV";
const std::string kOpenSsid = "OpenNet-DRV";

class DorvoSecretTrace : public SecretTraceTest {
protected:
    DorvoSecretTrace() : SecretTraceTest("127.0.171.3") {}
};

TEST_F(DorvoSecretTrace, InstrumentPinTracesTheMaskOnly) {
    fake_->OnCommand("BLTS", 0, FakeInstrument::Reply(Fields()));
    fake_->OnCommand("BLTG", 0, FakeInstrument::Reply(Fields().Text(kPin, 8)));
    Dorvo_3_BLTS_0 write;
    write.BluetoothPIN->SetText(kPin);
    device_->SendCommand(write, -1);
    Dorvo_3_BLTG_0 read;
    device_->SendCommand(read, -1);

    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Fields(), Padded(kPin, 8)) << "the instrument receives the PIN";
    EXPECT_EQ(read.BluetoothPIN->Text(), kPin);
    EXPECT_EQ(log_.Count("[BLTS_0] <BluetoothPIN=********"), 1);
    EXPECT_EQ(log_.Count("[BLTG_0] >BluetoothPIN=********"), 1);
    ExpectTitleOnlyDumps();
    ExpectNoLeaks({{kPin, "PIN"}});
}

TEST_F(DorvoSecretTrace, InfrastructureSettingsTraceTheMaskOnly) {
    ExpectInfrastructureSecretsMasked<Dorvo_3_LANS_4, Dorvo_3_LANG_4>(
        4, "SettingNo", {"DHCP", "SecurityTypeI", "Ssid", "Passkey"}, kSsid, kPasskey);
}

TEST_F(DorvoSecretTrace, AnSsidAloneIsNoSecret) {
    fake_->OnCommand("LANS", 3, FakeInstrument::Reply(Fields()));
    Dorvo_3_LANS_3 cmd;
    cmd.Ssid->SetText(kOpenSsid);
    device_->SendCommand(cmd, -1);

    EXPECT_EQ(log_.Count("[LANS_3] <Ssid=" + kOpenSsid), 1);
    EXPECT_GT(Leaks(kOpenSsid), 0);
    EXPECT_TRUE(DumpsBytes("(Send) Payload")) << "the payload dump shows the bytes";
}

}  // namespace
