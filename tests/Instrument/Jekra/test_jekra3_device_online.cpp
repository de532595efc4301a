// JekraDevice2 and JekraDevice3 against a scripted Jekra over loopback TCP
// (127.0.69.x): the class the connect chooses, and the commands the
// settings, stored targets, counters and traceability put on the wire.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

class OnlineJekra3 : public velto::test::ScriptedHalvoTest<> {
protected:
    // A Jekra of the given protocol version on 127.0.69.<id>.
    void Start(int id, std::uint16_t version = 3) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(69, id));
        ScriptConnect(version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Jekra", 32).I32(840).I32(1024).I32(1000));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        jekra_ = std::dynamic_pointer_cast<JekraDevice3>(dev_);
    }
    std::shared_ptr<JekraDevice3> jekra_;
};

TEST_F(OnlineJekra3, VersionTwoGetsTheProtocolTwoClassAndItsNameCommand) {
    Start(1, 2);
    ASSERT_NE(std::dynamic_pointer_cast<JekraDevice2>(dev_), nullptr);
    EXPECT_EQ(jekra_, nullptr);
    fake_->OnCommand("OCNS", 11, Fields());
    fake_->OnCommand("OCNS", 13, Fields());
    fake_->OnCommand("MTRG", 4, Fields().U32(1).U32(2).U32(3).U32(4).U32(5).U32(6));
    VeltoUserIlluminant ill{};
    MarkSent();
    dev_->SetUserIlluminant(&ill);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "OCNS_11");
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"OCNS_13", {'U', 's', 'e', 'r', 0, 0, 0, 0, 0, 0}}));
    int value = -1;
    dev_->GetMetrics(112, &value);
    EXPECT_EQ(value, 6);
}

TEST_F(OnlineJekra3, SettingsOnTheWire) {
    velto::test::LogCapture log(LOG_INFO);
    Start(2);
    ASSERT_NE(jekra_, nullptr);
    for (const char* code : {"UIXS", "OCNS"})
        for (int variant : {0, 1, 6}) fake_->OnCommand(code, variant, Fields());
    fake_->OnCommand("MTRS", 7, Fields());

    // The formula first, then the names; sixteen NUL bytes go as ten.
    VeltoUserEquation eq{};
    std::strcpy(eq.formula, "F");
    std::strcpy(eq.class_name, "CLS");
    MarkSent();
    dev_->SetUserEquation(1, &eq);
    dev_->SetEquation(7);
    dev_->SetMetrics(1552, 7);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].first, "UIXS_0");
    Bytes names = {1, 0};
    names.resize(12, 0);
    const Bytes cls = {'C', 'L', 'S', 0, 0, 0, 0, 0, 0, 0};
    names.insert(names.end(), cls.begin(), cls.end());
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"UIXS_1", names}));
    EXPECT_EQ(sent[2], (std::pair<std::string, Bytes>{"OCNS_6", {5, 0}}));
    EXPECT_EQ(sent[3], (std::pair<std::string, Bytes>{"MTRS_7", {35, 0, 7, 0, 0, 0}}));
    for (const char* tag : {"[UIXS_1]", "[OCNS_6]", "[MTRS_7]"}) EXPECT_TRUE(log.Lines(tag).empty()) << tag;

    // Refused calls send nothing.
    MarkSent();
    std::strcpy(eq.class_name, "ABCDEFGHIJK");
    EXPECT_EQ(CodeOf([&] { dev_->SetUserEquation(1, &eq); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev_->SetAutoTarget(1, 0.005f); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev_->SetMetrics(1000, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev_->DeleteTargetData(1101); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());

    // Replies without an interface value.
    fake_->OnCommand("OCNG", 6, Fields().U16(7));
    int equation = -1;
    EXPECT_EQ(CodeOf([&] { dev_->GetEquation(&equation); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

TEST_F(OnlineJekra3, StoredTargetsOnTheWire) {
    Start(3);
    Bytes bits(138, 0);
    bits[0] = 0xA0;
    fake_->OnCommand("STVG", 9, Fields().Bytes(bits));
    VeltoTargetList list{};
    dev_->GetSavedTargetList(&list);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 3);

    fake_->OnCommand("STVS", 104, Fields().U16(3));
    const std::uint8_t uuid[16] = {0xAB};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev_->CheckTargetDuplication(1100, uuid); }), VELTO_ERROR_DUPLICATED_TARGET);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    Bytes expected = {0x4C, 0x04, 0xAB};
    expected.resize(18, 0);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"STVS_104", expected}));
}

TEST_F(OnlineJekra3, MeasurementTraceabilityNamesTheCalibration) {
    Start(4);
    // User table 1; the gloss table is not looked at on this model.
    fake_->OnCommand("MSCG", 15, Fields().I8(1).I8(1).I8(0).I8(0).I8(0));
    fake_->OnCommand("UDTG", 13, Fields().U8(24).U8(2).U8(29).U8(1).U8(2).U8(3).Bytes(Bytes(16, 5)));
    VeltoTraceability t{};
    MarkSent();
    dev_->GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(t.user.date[0], 2024);
    EXPECT_EQ(t.user.uuid[15], 5);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MSCG_15", "UDTG_13"}));
    EXPECT_EQ(Sent()[1].second, (Bytes{1}));

    fake_->OnCommand("MSCG", 15, Fields().I8(2).I8(0).I8(-1).I8(0).I8(0));
    EXPECT_EQ(CodeOf([&] { dev_->GetTraceabilityForMeasurement(&t); }), VELTO_ERROR_UNEXPECTED_VALUE);

    // A record date goes out as year minus 2000.
    fake_->OnCommand("CDTS", 13, Fields());
    VeltoTraceabilityProp prop{};
    const int date[6] = {2024, 2, 29, 23, 59, 58};
    std::memcpy(prop.date, date, sizeof date);
    MarkSent();
    dev_->SetTraceabilityForWhiteCalProp(1, &prop);
    Bytes record = {1, 24, 2, 29, 23, 59, 58};
    record.resize(23, 0);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"CDTS_13", record}}));
}

}  // namespace
