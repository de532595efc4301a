// Checks that a secret (PIN, pass key, SSID) crosses the link but never the
// log: a fixture with a plain device talking to the fake instrument over
// loopback TCP while the log captures DEBUG, and the detectors that search
// a captured log for any spelling of a secret.
//
// Header-only: for the test programs that link the Instrument layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Communication/Communication.h"
#include "Instrument/VeltoDevice.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace velto::test {

// A text as a fixed-width field carries it: its bytes, then zeros.
inline std::vector<std::uint8_t> Padded(const std::string& text, std::size_t width) {
    std::vector<std::uint8_t> b(text.begin(), text.end());
    b.resize(width, 0);
    return b;
}

// The spellings of a secret a log could hold: any `run` of its characters
// in a row, any three of its bytes as a hexadecimal dump writes them and,
// with `decimal`, as a decimal byte list ("65,66,67").
inline std::vector<std::string> SecretSpellings(const std::string& text, std::size_t run = 4, bool decimal = false) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + run <= text.size(); ++i) out.push_back(text.substr(i, run));
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02X %02X %02X", b(0), b(1), b(2));
        out.push_back(buf);
        if (decimal) {
            std::snprintf(buf, sizeof buf, "%u,%u,%u", b(0), b(1), b(2));
            out.push_back(buf);
        }
    }
    return out;
}

// The log without the place each line names ("DEBUG /path/File.cpp:162 "):
// the source path and line number are the build's, not what the library
// wrote, and a short run of a secret's digits may stand in them by chance
// (a checkout in a folder whose name holds digits).
inline std::string WithoutSourcePlaces(const std::string& log) {
    std::string out;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        const std::size_t level = line.find("] ");
        const std::size_t path = level == std::string::npos ? level : line.find(' ', level + 2);
        const std::size_t place = path == std::string::npos ? path : line.find(' ', path + 1);
        if (place != std::string::npos && line.compare(path + 1, 1, "/") == 0 &&
            line.find(':', path) < place)
            line.erase(path + 1, place - path);
        out += line;
        out += '\n';
        at = end + 1;
    }
    return out;
}

// How many spellings of the secret the log holds.
inline int SecretLeaks(const std::string& log, const std::string& secret, std::size_t run = 4, bool decimal = false) {
    const std::string text = WithoutSourcePlaces(log);
    int n = 0;
    for (const auto& form : SecretSpellings(secret, run, decimal)) n += text.find(form) != std::string::npos;
    return n;
}

// Whether a payload dump titled `title` is followed by its bytes.
inline bool DumpsPayloadBytes(const std::string& log, const std::string& title) {
    for (std::size_t at = log.find(title); at != std::string::npos; at = log.find(title, at + 1))
        if (log.compare(at + title.size(), 14, "\r\n    00000000") == 0) return true;
    return false;
}

// A plain device on a link to a fake instrument at `address` (a loopback
// address of the test's own), the wireless waits shortened, the log
// capturing DEBUG.  `run` and `decimal` choose the spellings `Leaks`
// searches for (see SecretSpellings).
class SecretTraceTest : public ::testing::Test {
protected:
    class Plain : public VeltoDevice {
    public:
        using VeltoDevice::VeltoDevice;
    };

    explicit SecretTraceTest(const char* address, std::size_t run = 4, bool decimal = false)
        : address_(address), run_(run), decimal_(decimal) {}

    void SetUp() override {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(address_, 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        link_ = std::make_shared<CCommunication>();
        ASSERT_EQ(link_->Open(fake_->PortName()), 0);
        device_ = std::make_shared<Plain>(0, ConnectInfo{}, link_);
    }

    // How many spellings of `text` the captured log holds.
    int Leaks(const std::string& text) const { return SecretLeaks(log_.Text(), text, run_, decimal_); }

    // The captured log holds no spelling of any of the `secrets`, each
    // named by what it is.
    void ExpectNoLeaks(std::initializer_list<std::pair<std::string, const char*>> secrets) const {
        for (const auto& [secret, what] : secrets) EXPECT_EQ(Leaks(secret), 0) << what << " in the log";
    }

    // Whether the payload dump titled `title` shows its bytes.
    bool DumpsBytes(const std::string& title) const { return DumpsPayloadBytes(log_.Text(), title); }

    // Each payload dump of the exchange is its title alone.
    void ExpectTitleOnlyDumps() {
        const std::string log = log_.Text();
        for (const char* title : {"(Send) Payload", "(Recv) Payload"}) {
            EXPECT_NE(log.find(title), std::string::npos) << title;
            EXPECT_FALSE(DumpsPayloadBytes(log, title)) << title;
        }
    }

    // Writes infrastructure setting `setting` with `ssid` and `passkey`
    // (Write, a LANS 4 class) and reads it back (Read, LANG 4): the
    // instrument receives both secrets, every sent field (the setting
    // number's field is `settingField`) and the reply fields
    // `maskedReplyFields` are traced as the mask, every payload dump is its
    // title alone, and neither secret reaches the log.
    template <class Write, class Read>
    void ExpectInfrastructureSecretsMasked(std::uint8_t setting, const char* settingField,
                                           std::initializer_list<const char*> maskedReplyFields,
                                           const std::string& ssid, const std::string& passkey) {
        fake_->OnCommand("LANS", 4, FakeInstrument::Reply(Fields()));
        fake_->OnCommand("LANG", 4,
                         FakeInstrument::Reply(Fields().U8(1).U8(2).Zeros(24).Text(ssid, 32).Text(passkey, 63)));
        Write write;
        write.SetCheckedScalar(0, setting, 1, 4);
        write.SetCheckedScalar(2, 2, 0, 2);
        write.Ssid->SetText(ssid);
        write.Passkey->SetText(passkey);
        device_->SendCommand(write, -1);
        Read read;
        read.SetCheckedScalar(0, setting, 1, 4);
        device_->SendCommand(read, -1);

        const auto requests = fake_->Requests();
        ASSERT_EQ(requests.size(), 2u);
        const std::vector<std::uint8_t> sent = requests[0].Fields();
        ASSERT_EQ(sent.size(), 122u);
        EXPECT_EQ(std::vector<std::uint8_t>(sent.begin() + 27, sent.begin() + 59), Padded(ssid, 32));
        EXPECT_EQ(std::vector<std::uint8_t>(sent.begin() + 59, sent.end()), Padded(passkey, 63));
        EXPECT_EQ(requests[1].Fields(), std::vector<std::uint8_t>{setting}) << "the read sends the setting number alone";
        EXPECT_EQ(read.Ssid->Text(), ssid);
        EXPECT_EQ(read.Passkey->Text(), passkey);

        for (const char* name : {settingField, "DHCP", "SecurityTypeI", "IpAddress", "SubnetMask", "DefaultGateway",
                                 "Ssid", "Passkey"})
            EXPECT_EQ(log_.Count(std::string("[LANS_4] <") + name + "=********"), 1) << name;
        EXPECT_EQ(log_.Count(std::string("[LANG_4] <") + settingField + "=********"), 1);
        for (const char* name : maskedReplyFields)
            EXPECT_EQ(log_.Count(std::string("[LANG_4] >") + name + "=********"), 1) << name;
        ExpectTitleOnlyDumps();
        ExpectNoLeaks({{passkey, "pass key"}, {ssid, "SSID"}});
    }

    // Writes the Bluetooth PIN of variant `variant` (Write, a BLTS class)
    // and reads it back (Read, BLTG): the instrument receives the PIN, both
    // traces show the mask, every payload dump is its title alone and the
    // PIN never reaches the log.
    template <class Write, class Read> void ExpectPinMasked(int variant, const std::string& pin) {
        fake_->OnCommand("BLTS", variant, FakeInstrument::Reply(Fields()));
        fake_->OnCommand("BLTG", variant, FakeInstrument::Reply(Fields().Text(pin, 8)));
        Write write;
        auto& sent = static_cast<Param_ucharstr&>(write.ParamAt(0));
        sent.SetText(pin);
        device_->SendCommand(write, -1);
        Read read;
        device_->SendCommand(read, -1);

        const auto requests = fake_->Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].Fields(), Padded(pin, 8)) << "the instrument receives the PIN";
        EXPECT_EQ(static_cast<Param_ucharstr&>(read.ParamAt(0)).Text(), pin);
        const std::string tag = "_" + std::to_string(variant) + "] ";
        EXPECT_EQ(log_.Count("[BLTS" + tag + "<" + sent.Name() + "=********"), 1);
        EXPECT_EQ(log_.Count("[BLTG" + tag + ">" + sent.Name() + "=********"), 1);
        ExpectTitleOnlyDumps();
        ExpectNoLeaks({{pin, "PIN"}});
    }

    // Writes `ssid` through Write (a LANS 3 class, whose SSID stands alone
    // and is no secret): the trace shows it, the detector finds it and the
    // payload dump shows its bytes.
    template <class Write> void ExpectLoneSsidTraced(const std::string& ssid) {
        fake_->OnCommand("LANS", 3, FakeInstrument::Reply(Fields()));
        Write cmd;
        cmd.Ssid->SetText(ssid);
        device_->SendCommand(cmd, -1);

        EXPECT_EQ(log_.Count("[LANS_3] <Ssid=" + ssid), 1);
        EXPECT_GT(Leaks(ssid), 0);
        EXPECT_TRUE(DumpsBytes("(Send) Payload")) << "the payload dump shows the bytes";
    }

    const char* address_;
    std::size_t run_;
    bool decimal_;
    MondayLogCapture log_{LOG_DEBUG};
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    std::shared_ptr<CCommunication> link_;
    std::shared_ptr<VeltoDevice> device_;
};

}  // namespace velto::test
