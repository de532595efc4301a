// The protocol-3 settings of HalvoDevice3 against a scripted instrument over
// loopback TCP (127.0.157.x): what goes on the wire, in which order, what the
// replies become, that nothing is traced and that no log line shows the
// administrator password; offline, the pending error and the screen
// direction that follows the operation mode of a HalvoDevice4.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using Exchange = std::pair<std::string, Bytes>;

Exchange Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

class Halvo3SettingsOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(157, host));  // 127.0.157.<host>: this file's own net
        ScriptConnect(3);
        ConnectHalvo();
        dev3_ = dynamic_cast<HalvoDevice3*>(dev_.get());
        ASSERT_NE(dev3_, nullptr);
        connectLog_ = log_.Text().size();
        for (const char* code : {"MCNS", "OCNS", "UIXS", "DEVS", "CLSS"})
            for (int variant : {0, 7, 9, 11, 13, 14, 15, 18, 19, 20, 21, 22, 1}) fake_->OnCommand(code, variant, Fields());
    }
    // The log since the connect (whose scripted serial number holds digits),
    // without addresses, time stamps and source lines, which may hold any.
    std::string Scrubbed() const {
        static const std::regex noise("0x[0-9a-fA-F]+|[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}|:[0-9]+ <");
        return std::regex_replace(log_.Text().substr(connectLog_), noise, "#");
    }
    std::size_t connectLog_ = 0;

    HalvoDevice3* dev3_ = nullptr;
    velto::test::LogCapture log_{LOG_DEBUG};
};

TEST_F(Halvo3SettingsOnline, SmcGoesOutAsThreeUntracedCommands) {
    Start(1);
    const VeltoSmcCond in{1, 0.25, 65536 + 3};
    EXPECT_EQ(CodeOf([&] { dev3_->SetCondSMC(&in); }), -9992) << "the count on its full value";
    EXPECT_TRUE(Sent().empty());
    const VeltoSmcCond ok{1, 0.25, 4};
    dev3_->SetCondSMC(&ok);
    EXPECT_EQ(Sent(), (std::vector<Exchange>{Command("MCNS_20", Fields().U16(1)), Command("MCNS_21", Fields().F32(0.25f)),
                                             Command("MCNS_22", Fields().U16(4))}));

    fake_->OnCommand("MCNG", 20, Fields().U16(1));
    fake_->OnCommand("MCNG", 21, Fields().F32(42.5f));
    fake_->OnCommand("MCNG", 22, Fields().U16(700));
    VeltoSmcCond out{};
    dev3_->GetCondSMC(&out);
    EXPECT_EQ(out.enable, 1);
    EXPECT_EQ(+out.threshold, 42.5) << "online replies are not range-tested";
    EXPECT_EQ(out.times, 700);
    fake_->OnCommand("MCNG", 20, Fields().U16(2));
    out = VeltoSmcCond{9, 9, 9};
    EXPECT_EQ(CodeOf([&] { dev3_->GetCondSMC(&out); }), -9952);
    EXPECT_EQ(out.enable, 9);
    EXPECT_EQ(out.times, 9);
    for (const char* tag : {"[MCNS_2", "[MCNG_2"}) EXPECT_FALSE(log_.Has(tag)) << tag;
}

TEST_F(Halvo3SettingsOnline, AutoTargetSendsSwitchThenThreshold) {
    Start(2);
    dev3_->SetAutoTarget(1, 9.99f);
    dev3_->SetAutoTarget(0, 0.01f);
    EXPECT_EQ(Sent(), (std::vector<Exchange>{Command("OCNS_14", Fields().U16(1)), Command("OCNS_15", Fields().F32(9.99f)),
                                             Command("OCNS_14", Fields().U16(0)), Command("OCNS_15", Fields().F32(0.01f))}));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3_->SetAutoTarget(1, 10.0f); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3_->SetAutoTarget(-1, 1.0f); }), -9953);
    EXPECT_TRUE(Sent().empty());

    fake_->OnCommand("OCNG", 14, Fields().U16(3));
    fake_->OnCommand("OCNG", 15, Fields().F32(1.5f));
    int32_t on = 7;
    float threshold = 7;
    EXPECT_EQ(CodeOf([&] { dev3_->GetAutoTarget(&on, &threshold); }), -9952);
    EXPECT_EQ(on, 7);
    EXPECT_EQ(threshold, 7);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"OCNG_14"})) << "the threshold is not asked for";
    fake_->OnCommand("OCNG", 14, Fields().U16(1));
    dev3_->GetAutoTarget(&on, &threshold);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(threshold, 1.5f);
}

TEST_F(Halvo3SettingsOnline, NamesFollowTheirProtocol1Commands) {
    Start(3);
    VeltoUserIlluminant ill{};
    std::memcpy(ill.name, "AB\0xyz", 6);
    dev3_->SetUserIlluminant(&ill);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "OCNS_11");
    EXPECT_EQ(sent[1], Command("OCNS_13", Fields().Text("AB", 10))) << "nothing behind the terminator";

    MarkSent();
    std::memcpy(ill.name, "ABCDEFGHIJK", 11);
    EXPECT_EQ(CodeOf([&] { dev3_->SetUserIlluminant(&ill); }), -9953);
    EXPECT_TRUE(Sent().empty()) << "not even the 85 values";

    VeltoUserEquation eq{};
    std::strcpy(eq.formula, "f");
    std::strcpy(eq.index_name, "0123456789");
    std::strcpy(eq.class_name, "cls");
    dev3_->SetUserEquation(2, &eq);
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "UIXS_0");
    EXPECT_EQ(sent[1], Command("UIXS_1", Fields().U16(2).Text("0123456789", 10).Text("cls", 10)));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3_->SetUserEquation(3, &eq); }), -9953);
    std::strcpy(eq.index_name, "01234567890");
    EXPECT_EQ(CodeOf([&] { dev3_->SetUserEquation(0, &eq); }), -9953);
    EXPECT_TRUE(Sent().empty());

    fake_->OnCommand("UIXG", 0, Fields().Text("formula", 200).Text("class", 200));
    fake_->OnCommand("UIXG", 1, Fields().Bytes(Bytes{'N', 'a', 'm', 'e', 0, 'z', 'z', 'z', 'z', 'z'}).Text("ClassName!", 10));
    VeltoUserEquation got;
    std::memset(&got, 'x', sizeof got);
    dev3_->GetUserEquation(1, &got);
    EXPECT_EQ(SentRequests().back().Fields(), Fields().U16(1).bytes());
    EXPECT_EQ(std::string(got.index_name, 16), std::string("Name\0zzzzzxxxxxx", 16)) << "the reply's ten bytes as they came";
    EXPECT_EQ(std::string(got.class_name, 16), "ClassName!xxxxxx");
    EXPECT_STREQ(got.formula, "formula");
}

TEST_F(Halvo3SettingsOnline, InstrumentSettingsAndTheirEntryLines) {
    Start(4);
    dev3_->SetInstrumentMode(1);
    dev3_->SetScreenDirection(1);
    dev3_->SetZeroCalibrationSkip(1);
    dev3_->SetFunctionEnable(1201, 1);
    EXPECT_EQ(Sent(), (std::vector<Exchange>{Command("DEVS_19", Fields().U16(1)), Command("DEVS_9", Fields().U16(1)),
                                             Command("CLSS_7", Fields().U16(1)),
                                             Command("DEVS_13", Fields().I16(1201).I8(1))}));
    EXPECT_EQ(log_.Lines("<HalvoDevice3::SetInstrumentMode> inMode=1.").size(), 1u);
    ASSERT_EQ(log_.Lines("Instrument/HalvoDevice3:").size(), 1u);
    EXPECT_NE(log_.Lines("Instrument/HalvoDevice3:")[0].find("DEBUG"), std::string::npos);

    fake_->OnCommand("DEVG", 19, Fields().U16(7));
    fake_->OnCommand("DEVG", 9, Fields().U16(2));
    fake_->OnCommand("DEVG", 13, Fields().I8(-1));
    int v = 5;
    dev3_->GetInstrumentMode(&v);
    EXPECT_EQ(v, 7) << "the mode passes unchanged";
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(&v));  // the runtime's own rendering
    EXPECT_TRUE(log_.Has(std::string("<HalvoDevice3::GetInstrumentMode> outMode=") + address));
    v = 5;
    EXPECT_EQ(CodeOf([&] { dev3_->GetScreenDirection(&v); }), -9952);
    EXPECT_EQ(CodeOf([&] { dev3_->GetFunctionEnable(77, &v); }), -9952);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(SentRequests().back().Fields(), Fields().I16(77).bytes());
    for (const char* tag : {"[DEVS_19]", "[DEVG_19]", "[DEVS_9]", "[CLSS_7]", "[DEVS_13]", "[DEVG_13]"})
        EXPECT_FALSE(log_.Has(tag)) << tag;
}

TEST_F(Halvo3SettingsOnline, ThePasswordCrossesTheLinkButNeverTheLog) {
    Start(5);
    VeltoPassword in{};
    std::strcpy(in.password, "123");
    dev3_->SetAdminPassword(&in);
    EXPECT_EQ(Sent(), (std::vector<Exchange>{Command("DEVS_18", Fields().Bytes({1, 2, 3, 0, 0, 0, 0, 0}))}));
    MarkSent();
    std::strcpy(in.password, "12a");
    EXPECT_EQ(CodeOf([&] { dev3_->SetAdminPassword(&in); }), -9992);
    EXPECT_TRUE(Sent().empty());

    fake_->OnCommand("DEVG", 18, Fields().Bytes({1, 2, 3, 0, 0, 0, 0, 0}));
    VeltoPassword out;
    std::memset(&out, 'x', sizeof out);
    dev3_->GetAdminPassword(&out);
    EXPECT_EQ(std::string(out.password, 16), "12300000xxxxxxxx");
    // A value without a character.
    fake_->OnCommand("DEVG", 18, Fields().Bytes({1, 2, 3, 10, 0, 0, 0, 0}));
    std::memset(&out, 'x', sizeof out);
    EXPECT_EQ(CodeOf([&] { dev3_->GetAdminPassword(&out); }), -9952);
    EXPECT_EQ(std::string(out.password, 16), std::string(16, 'x'));

    EXPECT_TRUE(log_.Has("<HalvoDevice3::SetAdminPassword>"));
    const std::string log = Scrubbed();
    EXPECT_NE(log.find("(Command) DEVS 18"), std::string::npos) << "the exchange is logged by its title";
    for (const char* form : {"123", "12300000", "1@2@3", "01 02 03", "010203", "\x01\x02\x03", "[DEVS_18]", "[DEVG_18]"})
        EXPECT_EQ(log.find(form), std::string::npos) << form;
}

// ------------------------------------------------------------------ offline

TEST(Halvo3SettingsOffline, APendingErrorIsThrownOnceBeforeAnythingIsWritten) {
    HalvoDevice3 dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.BuildOfflineMap();
    VeltoPassword p{};
    std::strcpy(p.password, "42");
    dev.OfflineErrorCode.Set(-7003);
    EXPECT_EQ(CodeOf([&] { dev.SetAdminPassword(&p); }), -7003);
    EXPECT_EQ(dev.OfflineMap.count("DEV_18_password"), 0u);
    dev.SetAdminPassword(&p);
    EXPECT_EQ(dev.OfflineMap.at("DEV_18_password"), "4@2@0@0@0@0@0@0");

    // The SMC refusal leaves threshold and count unwritten.
    dev.OfflineMap["DEV_19_InstrumentMode"] = "1";
    const VeltoSmcCond on{1, 5.0, 9};
    EXPECT_EQ(CodeOf([&] { dev.SetCondSMC(&on); }), -9964);
    EXPECT_EQ(dev.OfflineMap.at("MCN_22_MeasCondSMCAve"), "3");
}

TEST(Halvo4ScreenDirection, TheOperationModeTurnsThisDevicesDirectionOnly) {
    HalvoDevice4 dev(0, ConnectInfo{}, nullptr), other(1, ConnectInfo{}, nullptr);
    for (HalvoDevice4* d : {&dev, &other}) {
        d->OfflineMode = true;
        d->BuildOfflineMap();
        d->SetScreenDirection(1);
    }
    int direction = -1;
    dev.SetOperationMode(0);
    dev.GetScreenDirection(&direction);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(dev.OfflineMap.at("DEV_9_ScreenDirection"), "0");
    other.GetScreenDirection(&direction);
    EXPECT_EQ(direction, 1) << "the second device keeps its direction";
    other.SetOperationMode(1);
    other.GetScreenDirection(&direction);
    EXPECT_EQ(direction, 1) << "nothing to restore on the second device";
    dev.SetOperationMode(1);
    dev.GetScreenDirection(&direction);
    EXPECT_EQ(direction, 1);
}

// -------------------------------------------------------------- text copy

TEST(CharArrayToVector10, CopiesUpToTheTerminatorAndZerosAfterIt) {
    const char cases[][16] = {"", "AB\0xyz", "0123456789", "0123456789ABCDE"};
    const Bytes expected[] = {Bytes(10, 0), Bytes{'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0},
                              Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'},
                              Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(CharArrayToVector10(cases[i]), expected[i]) << i;
    // A text shorter than the width is not read past its terminator.
    const char shortText[3] = "AB";
    EXPECT_EQ(CharArrayToVector10(shortText), expected[1]);
}

}  // namespace
