// HalvoDevice4 against a scripted instrument of ID-map version 4 over
// loopback TCP: the wireless LAN, diagnostics and Bluetooth commands as they
// travel, the replies the device refuses, and a DEBUG log that holds no PIN,
// pass key or infrastructure SSID.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// The eight digits fill the PIN field exactly, so the stored and transmitted forms carry no
// padding. Like the other secrets here, its four-character runs must not occur in ordinary log
// text, because Leaks would count such a run as a leak.
const std::string kPin = "80604020";
const std::string kPrinterPin = "97531";
const std::string kPassKey = "Zq7#Lm2!Vx9$Kt";
const std::string kInfraSsid = "CellarNet-QJW";

// dev4_ stays null until Start has run, so a test calls Start before it touches the device. The
// tests pass different ids to Start and so get different loopback addresses.
class Halvo4WirelessOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // The order matters: the server must listen and its connect replies must be scripted before
    // ConnectHalvo opens the exchange.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(167, id));  // 127.0.167.<id>: this file's own net
        ScriptConnect(4);
        ConnectHalvo();
        // The cast also checks the factory's choice: an instrument reporting map version 4 must
        // yield a HalvoDevice4. The pointer is a second view of the object dev_ holds, not an
        // owner.
        dev4_ = dynamic_cast<HalvoDevice4*>(dev_.get());
        ASSERT_NE(dev4_, nullptr);
    }
    static Bytes Text(const std::string& text, std::size_t width) { return Fields().Text(text, width).bytes(); }

    HalvoDevice4* dev4_ = nullptr;
};

TEST_F(Halvo4WirelessOnline, SetWirelessWaitsLongerThanTheLinkDefault) {
    velto::test::ExchangeTimeouts timeouts;
    Start(1);
    // 7 is refused before anything is sent, so the fake needs no reply for it.
    EXPECT_EQ(CodeOf([&] { dev4_->SetWireless(7); }), -9953);
    EXPECT_TRUE(Sent().empty());
    // On the driven clock: answered 4 s after the link's default of 10000 ms,
    // which only the mode change's own 35000 ms time-out lets through (with
    // 21 s of it to spare).  OnlineWexo3 and Protocol45DeviceOnline read the
    // value back instead.
    FakeInstrument::Reply late{Fields()};
    late.clockDelayMs = CCommunication::kDefaultTimeoutMs + 4000;
    fake_->OnCommand("LANS", 0, late);
    dev4_->SetWireless(6);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "LANS_0");
    EXPECT_EQ(sent[0].second, Bytes{6});
    EXPECT_EQ(timeouts.For("LANS_0"), std::vector<int>{35000});
}

TEST_F(Halvo4WirelessOnline, SettingsTravelAndRefusedReplies) {
    Start(2);
    // Ad-hoc: a security type without an interface value.
    fake_->OnCommand("LANG", 2, Fields().U16(10).U16(1).U16(2).U16(3).U16(255).U16(0).U16(0).U16(0).U8(2).Text("k", 63));
    VeltoWlanAdHocInfo adHoc{};
    EXPECT_EQ(CodeOf([&] { dev4_->GetWLANInfoForAdHoc(&adHoc); }), -9953);
    // A failed read may therefore leave the caller's structure partly overwritten: 10 arrived
    // although the call threw.
    EXPECT_EQ(adHoc.IpAddress[0], 10) << "the addresses are stored before the look-up";
    // Infrastructure: a DHCP code without an interface value.
    fake_->OnCommand("LANG", 4, Fields().U8(2).U8(0).Zeros(24).Zeros(95));
    // The scripted reply has the full length: two code bytes, 24 bytes for twelve 16-bit address
    // parts, and 95 bytes for a 32-byte SSID plus a 63-byte pass key.
    VeltoWlanInfraInfo infra{};
    EXPECT_EQ(CodeOf([&] { dev4_->GetWLANInfoForInfrastructure(3, &infra); }), -9952);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].first, "LANG_4");
    EXPECT_EQ(sent[1].second, Bytes{3}) << "the setting number";

    // The infrastructure setting's wire image.
    MarkSent();
    fake_->OnCommand("LANS", 4, Fields());
    VeltoWlanInfraInfo in{1, 2, {192, 168, 1, 20}, {255, 255, 255, 0}, {192, 168, 1, 1}, {}, {}};
    std::strcpy(in.Ssid, kInfraSsid.c_str());
    std::strcpy(in.PassKey, kPassKey.c_str());
    // The key has 14 characters, so its terminator is at offset 14 and the stale bytes start at
    // 15. Sending the array as it stands would put them on the wire and break the comparison
    // below.
    std::memcpy(in.PassKey + kPassKey.size() + 1, "OLD", 3);  // stale bytes behind the terminator
    dev4_->SetWLANInfoForInfrastructure(4, &in);
    Fields image;
    // Each address part travels as 16 bits although it fits in one byte. The image is 3 + 24 + 32
    // + 63 = 122 bytes long.
    image.U8(4).U8(1).U8(2).U16(192).U16(168).U16(1).U16(20).U16(255).U16(255).U16(255).U16(0);
    image.U16(192).U16(168).U16(1).U16(1);
    image.Text(kInfraSsid, 32).Text(kPassKey, 63);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].second, image.bytes()) << "zeros after the pass key's terminator";

    // The power settings: both commands, in order.
    MarkSent();
    fake_->OnCommand("LANS", 5, Fields());
    fake_->OnCommand("LANS", 7, Fields());
    // One structure is split over two commands: the first three values go with LANS_5, the fourth
    // with LANS_7.
    const VeltoWlanPowerControl power{{2, 1, 20, 14}};
    dev4_->SetWLANPowerControl(&power);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].second, (Bytes{2, 1, 20}));
    EXPECT_EQ(Sent()[1].second, Bytes{14});
}

TEST_F(Halvo4WirelessOnline, DiagnosticsTravel) {
    Start(3);
    // -60 travels as 0xFFC4. Read without its sign it would come out as 65476.
    fake_->OnCommand("lang", 2, Fields().I16(-60));
    int32_t rssi = 0;
    dev4_->GetWLANRssi(&rssi);
    EXPECT_EQ(rssi, -60) << "0xFFC4 is signed";

    VeltoWlanLog log{{-1, -1, -1, -1, -1}};
    VeltoWlanLogMemo memo;
    // The filler shows where writing stops: the texts take 6 and 11 bytes, and the 'm' after each
    // must survive because no terminator is added.
    std::memset(&memo, 'm', sizeof memo);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev4_->GetWLANLog(10, &log, &memo); }), -9992);
    // 265 cut to one byte would be 9, a valid entry, so the range check has to come before the
    // number is narrowed for the request.
    EXPECT_EQ(CodeOf([&] { dev4_->GetWLANLog(256 + 9, &log, &memo); }), -9992) << "not narrowed to 9";
    EXPECT_TRUE(Sent().empty());
    fake_->OnCommand("lang", 4, Fields().U8(3));
    // With -1 only the first value is read. No memo text is involved, so the null memo is
    // accepted.
    dev4_->GetWLANLog(-1, &log, nullptr);
    EXPECT_EQ(log.value[0], 3);
    fake_->OnCommand("lang", 5, Fields().U16(0x1234).U8(5).U8(6).Text("ABCDEF", 6).U8(7).Text("0123456789a", 11));
    dev4_->GetWLANLog(9, &log, &memo);
    // The 3 is left from the earlier call: reading entry 9 fills elements 1 to 4 and does not
    // touch element 0.
    EXPECT_EQ(std::vector<int32_t>(log.value, log.value + 5), (std::vector<int32_t>{3, 0x1234, 5, 6, 7}));
    EXPECT_EQ(std::string(memo.text1, 7), "ABCDEFm");
    EXPECT_EQ(std::string(memo.text2, 12), "0123456789am");
    EXPECT_EQ(Sent().back().second, Bytes{9});

    auto data = std::make_unique<VeltoWlanTestData>();
    MarkSent();
    // An unknown mode returns quietly, with no error code, unlike an out-of-range value in mode 1
    // further down.
    data->mode = 2;
    dev4_->SendWLANTestData(data.get());
    data->mode = -1;
    dev4_->SendWLANTestData(data.get());
    EXPECT_TRUE(Sent().empty()) << "modes other than 0 and 1 send nothing";
    fake_->OnCommand("lans", 0, Fields());
    fake_->OnCommand("dset", 18, Fields());
    data->mode = 0;
    // Data elements are cut to their low byte, so 0x1FF travels as 0xFF and is not refused.
    data->data[0] = 0x1FF;
    data->data[1023] = 0x42;
    dev4_->SendWLANTestData(data.get());
    data->mode = 1;
    data->value = -1000;
    dev4_->SendWLANTestData(data.get());
    data->value = 1001;
    EXPECT_EQ(CodeOf([&] { dev4_->SendWLANTestData(data.get()); }), -9992);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "lans_0");
    ASSERT_EQ(sent[0].second.size(), 1024u);
    EXPECT_EQ(sent[0].second[0], 0xFF);
    EXPECT_EQ(sent[0].second[1023], 0x42);
    EXPECT_EQ(sent[1].first, "dset_18");
    EXPECT_EQ(sent[1].second, Fields().I16(-1000).bytes());

    MarkSent();
    Bytes block(1024);
    // The pattern runs from 255 down to 0 four times. Its first byte shows that 0xFF is read back
    // as 255 and not as -1; its last is 255 - 255 = 0.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(255 - i % 256);
    fake_->OnCommand("lang", 0, Fields().Bytes(block));
    data->mode = 256;
    EXPECT_EQ(CodeOf([&] { dev4_->RecvWLANTestData(data.get()); }), -9992);
    data->mode = 255;
    dev4_->RecvWLANTestData(data.get());
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, Fields().U16(255).bytes());
    EXPECT_EQ(data->data[0], 255);
    EXPECT_EQ(data->data[1023], 255 - 1023 % 256);
}

TEST_F(Halvo4WirelessOnline, BluetoothPairingTravelsUpperCasedWithZerosAfterThePin) {
    Start(4);
    fake_->OnCommand("BLTS", FakeInstrument::kAnyVariant, Fields());
    VeltoBluetoothInfo in{};
    std::memcpy(in.addr, "00a0c9ff12be", 12);
    std::memcpy(in.pin, "1234\0" "9876", 9);  // stale digits behind the terminator
    dev4_->SetBluetoothForPrinter(&in);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "BLTS_1");
    EXPECT_EQ(sent[0].second, Text("00A0C9FF12BE", 12));
    EXPECT_EQ(sent[1].first, "BLTS_2");
    EXPECT_EQ(sent[1].second, Text("1234", 8)) << "four digits, four zeros";

    MarkSent();
    // Only the last character is not hexadecimal. Nothing is sent, so the whole address is checked
    // before the first of the two commands goes out.
    std::memcpy(in.addr, "00a0c9ff12bG", 12);
    EXPECT_EQ(CodeOf([&] { dev4_->SetBluetoothForScanner(&in); }), -9953);
    EXPECT_TRUE(Sent().empty());

    fake_->OnCommand("BLTG", 3, Fields().Text("112233445566", 12));
    fake_->OnCommand("BLTG", 4, Fields().Text("87654321", 8));
    VeltoBluetoothInfo out;
    // The getter writes exactly 12 and 8 characters without a terminator, so the 'x' behind each
    // text must remain.
    std::memset(&out, 'x', sizeof out);
    dev4_->GetBluetoothForScanner(&out);
    EXPECT_EQ(std::string(out.addr, 13), "112233445566x");
    EXPECT_EQ(std::string(out.pin, 9), "87654321x");
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"BLTG_3", "BLTG_4"}));
}

// ------------------------------------------------------------------ the log

// The spellings of a text a log could hold: any four characters of it in a
// row, or any three of its bytes as a hexadecimal dump writes them.
int Leaks(const std::string& log, const std::string& secret) {
    // The count is of windows found, not of their occurrences. "97531" gives two text windows,
    // 9753 and 7531, and three hexadecimal ones, the first being "39 37 35". The bounds are
    // written as i + 4 and i + 3 so that a shorter secret gives no windows instead of an unsigned
    // wrap-around.
    int n = 0;
    for (std::size_t i = 0; i + 4 <= secret.size(); ++i) n += log.find(secret.substr(i, 4)) != std::string::npos;
    for (std::size_t i = 0; i + 3 <= secret.size(); ++i) {
        char hex[16];
        // Without the unsigned cast a negative char would be printed with leading FFs and never
        // match a dump.
        std::snprintf(hex, sizeof hex, "%02X %02X %02X", static_cast<unsigned char>(secret[i]),
                      static_cast<unsigned char>(secret[i + 1]), static_cast<unsigned char>(secret[i + 2]));
        n += log.find(hex) != std::string::npos;
    }
    return n;
}

template <class Device>
void ExchangeSecrets(Device& device) {
    // Setters and getters both run, so the secrets pass through requests and replies. The printer
    // calls take two commands each and the other six take one, which makes ten exchanges.
    VeltoBluetoothInfo own{};
    std::memcpy(own.pin, kPin.data(), kPin.size());
    device.SetBluetoothForInstrument(&own);
    device.GetBluetoothForInstrument(&own);
    VeltoBluetoothInfo printer{};
    std::memcpy(printer.addr, "0A1B2C3D4E5F", 12);
    std::memcpy(printer.pin, kPrinterPin.data(), kPrinterPin.size());
    device.SetBluetoothForPrinter(&printer);
    device.GetBluetoothForPrinter(&printer);
    VeltoWlanAdHocInfo adHoc{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, {}};
    std::memcpy(adHoc.PassKey, kPassKey.data(), kPassKey.size());
    device.SetWLANInfoForAdHoc(&adHoc);
    device.GetWLANInfoForAdHoc(&adHoc);
    VeltoWlanInfraInfo infra{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    std::memcpy(infra.Ssid, kInfraSsid.data(), kInfraSsid.size());
    std::memcpy(infra.PassKey, kPassKey.data(), kPassKey.size());
    device.SetWLANInfoForInfrastructure(2, &infra);
    device.GetWLANInfoForInfrastructure(2, &infra);
}

void ExpectNoSecretIn(const std::string& log) {
    EXPECT_EQ(Leaks(log, kPin), 0) << "the instrument's PIN";
    EXPECT_EQ(Leaks(log, kPrinterPin), 0) << "the printer's PIN";
    EXPECT_EQ(Leaks(log, kPassKey), 0) << "a pass key";
    EXPECT_EQ(Leaks(log, kInfraSsid), 0) << "the infrastructure SSID";
}

TEST_F(Halvo4WirelessOnline, NoPinPassKeyOrInfrastructureSsidReachesTheDebugLog) {
    // Capturing starts before the connection, so the log of the connect exchange is searched too.
    velto::test::LogCapture log(LOG_DEBUG);
    Start(5);
    fake_->OnCommand("BLTS", FakeInstrument::kAnyVariant, Fields());
    fake_->OnCommand("LANS", FakeInstrument::kAnyVariant, Fields());
    fake_->OnCommand("BLTG", 0, Fields().Text(kPin, 8));
    fake_->OnCommand("BLTG", 1, Fields().Text("0A1B2C3D4E5F", 12));
    fake_->OnCommand("BLTG", 2, Fields().Text(kPrinterPin, 8));
    fake_->OnCommand("LANG", 2, Fields().Zeros(16).U8(1).Text(kPassKey, 63));
    fake_->OnCommand("LANG", 4, Fields().U8(1).U8(2).Zeros(24).Text(kInfraSsid, 32).Text(kPassKey, 63));
    ExchangeSecrets(*dev4_);
    ASSERT_EQ(Sent().size(), 10u);
    // The tenth exchange is the infrastructure read, whose request is just the setting number.
    EXPECT_EQ(Sent()[9].second.size(), 1u);
    const std::string text = log.Text();
    // An empty log would pass the search without proving anything.
    ASSERT_FALSE(text.empty());
    ExpectNoSecretIn(text);
}

using Halvo4WirelessOfflineDevice = velto::test::OfflineDeviceTest<HalvoDevice4>;

TEST_F(Halvo4WirelessOfflineDevice, NoPinPassKeyOrInfrastructureSsidReachesTheDebugLog) {
    velto::test::LogCapture log(LOG_DEBUG);
    ExchangeSecrets(dev);
    // Finding the secrets in the map proves that they were handled, so their absence from the log
    // means something.
    EXPECT_EQ(Key("BLT_0_BluetoothPIN"), kPin);
    EXPECT_EQ(Key("LAN_4_Ssid2"), kInfraSsid + std::string(32 - kInfraSsid.size(), '\0'));
    ExpectNoSecretIn(log.Text());
}

TEST_F(Halvo4WirelessOfflineDevice, PinsAndPassKeysAreStoredWithZerosAfterTheirText) {
    VeltoBluetoothInfo in{};
    std::memcpy(in.addr, "0123456789ab", 12);
    // The literal is split because "\05678" would be read as the octal escape \056 followed by 78.
    std::memcpy(in.pin, "1234\0" "5678", 9);
    dev.SetBluetoothForPrinter(&in);
    EXPECT_EQ(Key("BLT_1_PrinterAddress"), "0123456789AB");
    EXPECT_EQ(Key("BLT_2_PrinterPIN"), std::string("1234\0\0\0\0", 8));
    VeltoWlanAdHocInfo adHoc{{1, 2, 3, 4}, {255, 0, 0, 0}, 0, {}};
    // Eight characters, a terminator and four stale ones make 13 bytes. The stored key must end in
    // 63 - 8 = 55 zeros.
    std::memcpy(adHoc.PassKey, "eight-ch\0rest", 13);
    dev.SetWLANInfoForAdHoc(&adHoc);
    EXPECT_EQ(Key("LAN_2_Passkey"), "eight-ch" + std::string(55, '\0'));
    // A pending error is thrown once, by the first command, and nothing is stored.
    dev.OfflineErrorCode.Set(-9000);
    // The changed first character would show up in the map if the failing call had stored the
    // address.
    in.addr[0] = 'F';
    EXPECT_EQ(CodeOf([&] { dev.SetBluetoothForPrinter(&in); }), -9000);
    EXPECT_EQ(Key("BLT_1_PrinterAddress"), "0123456789AB");
    EXPECT_EQ(dev.OfflineErrorCode.Get(), 0);
}

}  // namespace
