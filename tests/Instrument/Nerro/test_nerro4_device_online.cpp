// NerroDevice4 against a scripted Nerro of protocol version 4 over loopback
// TCP: the class the connect chooses, the disconnect that can shut the
// instrument down, the operation mode on the wire, and a DEBUG log of the
// Bluetooth and infrastructure settings that holds no PIN or pass key.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Nerro/NerroDevice4.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/LogCapture.h"
#include "support/SecretTrace.h"

namespace {

using velto::test::Fields;
using velto::test::Padded;
using velto::test::SecretLeaks;
using Bytes = std::vector<std::uint8_t>;
using SentList = std::vector<std::pair<std::string, Bytes>>;

class OnlineNerro4 : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice4> {
protected:
    // On 127.0.55.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartNerro(55, id, 4));
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
        fake_->OnCommand("DEVS", 25, Fields());
        fake_->OnCommand("DEVS", 23, Fields());
        fake_->OnCommand("COMS", 5, Fields());
    }
    void WakeOn(std::uint16_t value) { fake_->OnCommand("DEVG", 23, Fields().U16(value)); }
    static std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

    velto::test::LogCapture log_{LOG_DEBUG};
};

TEST_F(OnlineNerro4, DisconnectShutsDownOnlyWithWakeOnAndTheSwitchOn) {
    Start(1);
    WakeOn(1);
    nerro_->Disconnect();
    EXPECT_EQ(Sent(), (SentList{Command("COMS_1", Fields().U16(0)), Command("DEVG_23", Fields()),
                                Command("DEVS_25", Fields())}));
    EXPECT_TRUE(log_.Has("NerroDevice4::Disconnect"));
    EXPECT_EQ(log_.Count("Shutdown"), 1);

    nerro_->SetShutdownEnable(0);
    MarkSent();
    nerro_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"})) << "the switch is off";
    EXPECT_EQ(log_.Count("Shutdown"), 1);

    nerro_->SetShutdownEnable(1);
    WakeOn(0);
    MarkSent();
    nerro_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"})) << "wake on is off";
}

TEST_F(OnlineNerro4, TheWirelessFunctionHasNumberNinety) {
    Start(4);
    std::uint16_t id = 0;
    ASSERT_TRUE(nerro_->ConvertFunctionCodeToFuncId(1559, &id));
    EXPECT_EQ(id, 90);
    std::uint16_t id3 = 0;
    ASSERT_TRUE(nerro_->ConvertFunctionCodeToFuncId(1110, &id));
    ASSERT_TRUE(nerro_->NerroDevice3::ConvertFunctionCodeToFuncId(1110, &id3));
    EXPECT_EQ(id, id3) << "other codes as version 3 translates them";
    id = 7;
    EXPECT_FALSE(nerro_->ConvertFunctionCodeToFuncId(1560, &id));
    EXPECT_EQ(id, 7) << "untouched for an unknown code";
}

TEST_F(OnlineNerro4, OperationModeOneTravelsAsZeroAndEveryOtherAsOne) {
    Start(2);
    fake_->OnCommand("DEVG", 9, Fields().U16(0));  // the screen direction the mode change reads
    nerro_->SetOperationMode(1);
    nerro_->SetOperationMode(0);
    nerro_->SetOperationMode(2);
    SentList modes;
    for (const auto& s : Sent())
        if (s.first == "COMS_5") modes.push_back(s);
    EXPECT_EQ(modes, (SentList{Command("COMS_5", Fields().U16(0)), Command("COMS_5", Fields().U16(1)),
                               Command("COMS_5", Fields().U16(1))}));
}

TEST_F(OnlineNerro4, BluetoothAndInfrastructureSecretsStayOutOfTheLog) {
    Start(3);
    const std::string pin = "86429731";
    const std::string passKey = "Wq8#Tz3!Mv5$Hr";
    fake_->OnCommand("BLTS", 1, Fields());
    fake_->OnCommand("BLTS", 2, Fields());
    fake_->OnCommand("LANS", 4, Fields());
    VeltoBluetoothInfo bt{};
    std::strcpy(bt.addr, "a1b2c3d4e5f6");
    std::strcpy(bt.pin, pin.c_str());
    nerro_->SetBluetoothForPrinter(&bt);
    VeltoWlanInfraInfo infra{0, 2, {192, 168, 5, 9}, {255, 255, 255, 0}, {192, 168, 5, 1}, {}, {}};
    std::strcpy(infra.Ssid, "QuietRoom");
    std::strcpy(infra.PassKey, passKey.c_str());
    nerro_->SetWLANInfoForInfrastructure(3, &infra);

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Command("BLTS_1", Fields().Text("A1B2C3D4E5F6", 12))) << "upper case on the wire";
    EXPECT_EQ(sent[1].second, Padded(pin, 8)) << "the instrument receives the PIN";
    ASSERT_EQ(sent[2].second.size(), 122u);
    EXPECT_EQ(Bytes(sent[2].second.begin() + 59, sent[2].second.end()), Padded(passKey, 63));

    const std::string log = log_.Text();
    EXPECT_EQ(SecretLeaks(log, pin, 4, true), 0) << "PIN in the log";
    EXPECT_EQ(SecretLeaks(log, passKey, 4, true), 0) << "pass key in the log";
}

}  // namespace
