// The Wexo protocol-3 wireless pass key and Bluetooth PINs cross the link
// but never the log: exchanging LANS/LANG 2 and BLTS/BLTG 0 and 2 with the
// fake instrument over loopback TCP, logging at DEBUG, leaves no byte of
// them in a dump or a trace line.  The printer's address is no secret, and
// the protocol-2 sample header prints its name as byte values.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Wexo/Wexo2Commands.h"
#include "Sensor/Wexo/Wexo3Commands.h"
#include "support/FakeInstrument.h"
#include "support/SecretTrace.h"

namespace wexo23_trace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretTraceTest;

using Bytes = std::vector<std::uint8_t>;

const std::string kPasskey = "Wq7#Lm2$Xz9!Tb4&";
// PINs whose runs of five digits exceed every port number a log could show.
const std::string kPin = "99887766";
const std::string kPrinterPin = "77889900";
const std::string kAddress = "00A0C9F1E2D3";

class Wexo23Trace : public SecretTraceTest {
protected:
    // Runs of five characters, and decimal byte lists as well.
    Wexo23Trace() : SecretTraceTest("127.0.75.3", 5, true) {}
    void ExpectNothingSecretIn() const {
        ExpectNoLeaks({{kPasskey, "pass key"}, {kPin, "PIN"}, {kPrinterPin, "printer PIN"}});
    }
};

TEST_F(Wexo23Trace, PassKeyNeverReachesTheLog) {
    fake_->OnCommand("LANS", 2, FakeInstrument::Reply(Fields()));
    fake_->OnCommand("LANG", 2, FakeInstrument::Reply(Fields().Zeros(16).U8(1).Text(kPasskey, 63)));
    Wexo_3_LANS_2 write;
    write.SetCheckedArray(0, {192, 168, 0, 1}, 0, 255);
    write.SetCheckedArray(1, {255, 255, 255, 0}, 0, 255);
    write.SetCheckedScalar(2, 1, 0, 1);
    write.Passkey->SetText(kPasskey);
    device_->SendCommand(write, -1);
    Wexo_3_LANG_2 read;
    device_->SendCommand(read, -1);

    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    const Bytes sent = requests[0].Fields();
    ASSERT_EQ(sent.size(), 80u);
    EXPECT_EQ(Bytes(sent.begin() + 17, sent.end()), Padded(kPasskey, 63)) << "the instrument receives the key";
    EXPECT_EQ(read.Passkey->Text(), kPasskey) << "the caller receives the key";
    for (const char* name : {"IpAddress", "SubnetMask", "SecurityTypeA", "Passkey"}) {
        EXPECT_EQ(log_.Count(std::string("[LANS_2] <") + name + "=********"), 1) << name;
        EXPECT_EQ(log_.Count(std::string("[LANG_2] >") + name + "=********"), 1) << name;
    }
    ExpectTitleOnlyDumps();
    ExpectNothingSecretIn();
}

TEST_F(Wexo23Trace, PinsNeverReachTheLog) {
    fake_->OnCommand("BLTS", 0, FakeInstrument::Reply(Fields()));
    fake_->OnCommand("BLTG", 2, FakeInstrument::Reply(Fields().Text(kPrinterPin, 8)));
    Wexo_3_BLTS_0 write;
    write.BluetoothPIN->SetText(kPin);
    device_->SendCommand(write, -1);
    Wexo_3_BLTG_2 read;
    device_->SendCommand(read, -1);

    const auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Fields(), Padded(kPin, 8));
    EXPECT_EQ(read.PrinterPIN->Text(), kPrinterPin);
    EXPECT_EQ(log_.Count("[BLTS_0] <BluetoothPIN=********"), 1);
    EXPECT_EQ(log_.Count("[BLTG_2] >PrinterPIN=********"), 1);
    ExpectTitleOnlyDumps();
    ExpectNothingSecretIn();
}

// The printer's address travels and is logged as usual.
TEST_F(Wexo23Trace, PrinterAddressIsNoSecret) {
    fake_->OnCommand("BLTS", 1, FakeInstrument::Reply(Fields()));
    Wexo_3_BLTS_1 cmd;
    cmd.PrinterAddress->SetText(kAddress);
    device_->SendCommand(cmd, -1);
    EXPECT_EQ(log_.Count("[BLTS_1] <PrinterAddress=" + kAddress), 1);
    EXPECT_GT(Leaks(kAddress), 0) << "the detector finds a value that is logged";
    EXPECT_TRUE(DumpsBytes("(Send) Payload"));
}

// The protocol-2 sample header: DataName as its 16 byte values, the other
// fields as the protocol-1 header prints them.
TEST_F(Wexo23Trace, SampleHeaderNameIsPrintedAsNumbers) {
    fake_->OnCommand("VALG", 10, FakeInstrument::Reply(Fields().Zeros(6).Text("AB", 16).Zeros(31)));
    Wexo_2_VALG_10 cmd;
    cmd.SampleNo->value = 7;
    device_->SendCommand(cmd, -1);
    EXPECT_EQ(cmd.DataName->Text(), "AB");
    EXPECT_EQ(log_.Count("[VALG_10] <SampleNo=7"), 1);
    EXPECT_EQ(log_.Count("[VALG_10] >DataName=65,66,0,0,0,0,0,0,0,0,0,0,0,0,0,0"), 1);
    EXPECT_EQ(log_.Count("[VALG_10] >DataName=AB"), 0);
}

}  // namespace wexo23_trace
