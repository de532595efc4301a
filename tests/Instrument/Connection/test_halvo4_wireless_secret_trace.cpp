// The wireless LAN pass key and the SSID that shares its record cross the
// link but never the log: exchanging the Halvo protocol-4 ad-hoc and
// infrastructure settings (LANS/LANG 2 and 4) with the fake instrument over
// loopback TCP, logging at DEBUG.  The extended ad-hoc settings (LANS 3)
// carry an SSID alone, which is no secret: the same log detector finds it
// there.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Halvo/Halvo4Wireless.h"
#include "support/FakeInstrument.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretTraceTest;

using Bytes = std::vector<std::uint8_t>;

const std::string kHalvoPasskey = "Kx9!Qz7#Wv3$Pm5&Rt8*";
const std::string kHalvoSsid = "HiddenNet-ZQJ";
const std::string kHalvoOpenSsid = "OpenNet-VXW";

class HalvoWirelessSecretTrace : public SecretTraceTest {
protected:
    HalvoWirelessSecretTrace() : SecretTraceTest("127.0.144.28") {}
};

TEST_F(HalvoWirelessSecretTrace, AdHocSettingsTraceTheMaskOnly) {
    fake_->OnCommand("LANS", 2, FakeInstrument::Reply(Fields()));
    Halvo_4_LANS_2 cmd;
    cmd.SetCheckedArray(0, {192, 168, 0, 10}, 0, 255);
    cmd.SetCheckedArray(1, {255, 255, 255, 0}, 0, 255);
    cmd.SetCheckedScalar(2, 1, 0, 1);
    cmd.Passkey->SetText(kHalvoPasskey);
    device_->SendCommand(cmd, -1);

    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const Bytes fields = requests[0].Fields();
    ASSERT_EQ(fields.size(), 80u);
    EXPECT_EQ(Bytes(fields.begin() + 17, fields.end()), Padded(kHalvoPasskey, 63)) << "the instrument receives the key";
    for (const char* name : {"IpAddress", "SubnetMask", "SecurityTypeA", "Passkey"})
        EXPECT_EQ(log_.Count(std::string("[LANS_2] <") + name + "=********"), 1) << name;
    EXPECT_EQ(log_.Count("[LANS_2] <"), 4);
    EXPECT_FALSE(log_.Has("192,168")) << "an address of a secret command is masked as well";
    EXPECT_TRUE(log_.Has("(Command) LANS 2"));
    ExpectTitleOnlyDumps();
    ExpectNoLeaks({{kHalvoPasskey, "pass key"}, {kHalvoSsid, "SSID"}});
}

TEST_F(HalvoWirelessSecretTrace, InfrastructureSettingsTraceTheMaskOnly) {
    ExpectInfrastructureSecretsMasked<Halvo_4_LANS_4, Halvo_4_LANG_4>(2, "SettingNo",
                                                                      {"DHCP", "SecurityTypeI", "Ssid", "Passkey"}, kHalvoSsid,
                                                                      kHalvoPasskey);
}

// The SSID alone is traced and dumped as usual, and the detector above
// finds it there.
TEST_F(HalvoWirelessSecretTrace, AnSsidAloneIsNoSecret) {
    fake_->OnCommand("LANS", 3, FakeInstrument::Reply(Fields()));
    Halvo_4_LANS_3 cmd;
    cmd.Ssid->SetText(kHalvoOpenSsid);
    device_->SendCommand(cmd, -1);

    EXPECT_EQ(log_.Count("[LANS_3] <Ssid=" + kHalvoOpenSsid), 1);
    EXPECT_GT(Leaks(kHalvoOpenSsid), 0);
    EXPECT_TRUE(DumpsBytes("(Send) Payload")) << "the payload dump shows the bytes";
}

}  // namespace
