// The Bluetooth PINs, the wireless LAN pass key and the SSID that shares its
// record cross the link but never the log: exchanging the Dorvo protocol-3
// instrument and scanner PINs (BLTS/BLTG 0 and 4) and infrastructure
// settings (LANS/LANG 4) with the fake instrument over loopback TCP, logging at DEBUG.  The SSID of
// the extended ad-hoc settings (LANS 3) stands alone and is no secret: the
// same log detector finds it there.
#include <gtest/gtest.h>

#include <string>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Dorvo/DorvoCommands.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::SecretTraceTest;

const std::string kDorvoPin = "58203917";
const std::string kDorvoPasskey = "Vb7&Hs2*Ny5(Lq9)";
const std::string kDorvoSsid = "ClosedNet-DRV";
const std::string kDorvoOpenSsid = "OpenNet-DRV";

class DorvoSecretTrace : public SecretTraceTest {
protected:
    DorvoSecretTrace() : SecretTraceTest("127.0.171.3") {}
};

TEST_F(DorvoSecretTrace, InstrumentPinTracesTheMaskOnly) {
    ExpectPinMasked<Dorvo_3_BLTS_0, Dorvo_3_BLTG_0>(0, kDorvoPin);
}

TEST_F(DorvoSecretTrace, ScannerPinTracesTheMaskOnly) {
    ExpectPinMasked<Dorvo_3_BLTS_4, Dorvo_3_BLTG_4>(4, kDorvoPin);
}

TEST_F(DorvoSecretTrace, InfrastructureSettingsTraceTheMaskOnly) {
    ExpectInfrastructureSecretsMasked<Dorvo_3_LANS_4, Dorvo_3_LANG_4>(
        4, "SettingNo", {"DHCP", "SecurityTypeI", "Ssid", "Passkey"}, kDorvoSsid, kDorvoPasskey);
}

TEST_F(DorvoSecretTrace, AnSsidAloneIsNoSecret) {
    ExpectLoneSsidTraced<Dorvo_3_LANS_3>(kDorvoOpenSsid);
}

}  // namespace
