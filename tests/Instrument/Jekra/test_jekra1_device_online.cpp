// JekraDevice against a scripted Jekra of protocol version 1 over loopback
// TCP (127.0.67.x): the class the connect chooses, the lamp check, the
// zero-calibration date, the function counters, the latest data, the
// calibration data on the wire and the trace lines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// 32 counts: every count `all`, the places given with their own value.
Fields Counts(std::uint32_t all, std::vector<std::pair<int, std::uint32_t>> places = {}) {
    // Builds a reply of 64 values: 32 sample counts of 7, then the 32 counts under test. A reader
    // that took the first half would get 7 / 7 = 1 and miss the 0.5 expected later.
    std::vector<std::uint32_t> counts(32, all);
    for (const auto& [place, value] : places) counts[static_cast<std::size_t>(place)] = value;
    Fields f;
    for (int i = 0; i < 32; ++i) f.U32(7);  // countSmp (not used)
    for (std::uint32_t c : counts) f.U32(c);
    return f;
}

// Fixture that scripts a fake instrument, connects to it and keeps the device as a JekraDevice, so
// the tests can call its own methods.
class OnlineJekra : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        // The wrapper is needed because a fatal assertion inside a helper returns from that helper
        // alone. The tests here pass different ids.
        ASSERT_NO_FATAL_FAILURE(StartTcp(67, id));
        // The connect replies must be scripted before ConnectAs, which runs the exchange that uses
        // them.
        ScriptConnectAs("Jekra", 1);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(jekra_));
    }
    // Returns the second output, the lamp ratio. The -1 start values show that the first and third
    // outputs really are set to 0.
    float LampRatio() {
        float r1 = -1.0f, r2 = -1.0f, r3 = -1.0f;
        jekra_->CheckLampIntensityForColor(&r1, &r2, &r3);
        EXPECT_EQ(r1, 0.0f);
        EXPECT_EQ(r3, 0.0f);
        return r2;
    }

    std::shared_ptr<JekraDevice> jekra_;
};

// The result is the smallest measured-to-reference ratio over the channel places. The cases below
// lower places 16, 23 and 30 in turn, while a zero at place 0 has no effect.
TEST_F(OnlineJekra, LampCheckIsTheWeakestOfThreeChannels) {
    Start(1);
    fake_->OnCommand("cget", 9, Counts(1000, {{0, 0}}));  // place 0 is not a channel
    fake_->OnCommand("cmes", 0, Counts(1000));
    EXPECT_FLOAT_EQ(LampRatio(), 1.0f);
    const auto sent = Sent();
    // One reference request and three measurements, each carrying a two-byte zero field.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"cget_9", {0x00, 0x00}}));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(sent[i], (std::pair<std::string, Bytes>{"cmes_0", {0x00, 0x00}}));

    fake_->OnCommand("cmes", 0, Counts(1000, {{23, 500}}));
    // Place 23 gives 500 / 1000 = 0.5 against 1.0 elsewhere, so the minimum is 0.5.
    EXPECT_FLOAT_EQ(LampRatio(), 0.5f);
    fake_->OnCommand("cmes", 0, Counts(2000, {{30, 1500}}));
    // Place 30 gives 1500 / 1000 = 1.5 and the rest 2.0. The minimum is returned as it is, with no
    // cap at 1.
    EXPECT_FLOAT_EQ(LampRatio(), 1.5f);

    // A zero reference at a channel fails after all four exchanges.
    fake_->OnCommand("cget", 9, Counts(1000, {{16, 0}}));
    MarkSent();
    float r1 = -1.0f, r2 = -1.0f, r3 = -1.0f;
    EXPECT_EQ(CodeOf([&] { jekra_->CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_LAMP_INTENSITY);
    EXPECT_EQ(Sent().size(), 4u);
    // The failed check leaves the caller's outputs unwritten.
    EXPECT_EQ(r2, -1.0f);
    MarkSent();
    // A null output is refused before any exchange, so nothing is sent.
    EXPECT_EQ(CodeOf([&] { jekra_->CheckLampIntensityForColor(&r1, nullptr, &r3); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OnlineJekra, ZeroCalibrationDate) {
    Start(2);
    VeltoDateTime date{};
    // The bytes line up with year, month and day, followed by zeros. A month of 0 is reported as
    // not calibrated, even with a day of 1. The thrown code is first mapped to the interface's
    // return code, which is what the test compares.
    fake_->OnCommand("STSG", 6, Fields().U8(0).U8(0).U8(1).U8(0).U8(0).U8(0));
    EXPECT_EQ(ReturnCodeFromExceptionCode(CodeOf([&] { jekra_->GetZeroCalibrationDate(0, &date); })),
              VELTO_RET_NOT_CALIBRATED);
    fake_->OnCommand("STSG", 6, Fields().U8(0).U8(1).U8(1).U8(0).U8(0).U8(0));
    jekra_->GetZeroCalibrationDate(0, &date);
    // The year byte counts from 2000, so 0, 1, 1 reads as 1 January 2000.
    EXPECT_EQ(date.year, 2000);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
}

TEST_F(OnlineJekra, FunctionCountersByIndex) {
    Start(3);
    // The reply repeats the index 35 and then carries the count.
    fake_->OnCommand("MTRG", 7, Fields().U32(35).U32(4321));
    int value = 0;
    // Metric 1552 is translated to function index 35, sent as two bytes with the low byte first.
    jekra_->GetMetrics(1552, &value);
    EXPECT_EQ(value, 4321);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (std::pair<std::string, Bytes>{"MTRG_7", {35, 0}}));

    fake_->OnCommand("MTRS", 7, Fields());
    MarkSent();
    jekra_->SetMetrics(1102, 5);
    ASSERT_EQ(Sent().size(), 1u);
    // Metric 1102 becomes index 23 in two bytes, followed by the count 5 in four bytes, low byte
    // first.
    EXPECT_EQ(Sent()[0], (std::pair<std::string, Bytes>{"MTRS_7", {23, 0, 5, 0, 0, 0}}));
    MarkSent();
    // A metric with no counter behind it is refused before anything is sent.
    EXPECT_EQ(CodeOf([&] { jekra_->GetMetrics(1079, &value); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OnlineJekra, TraceLinesFollowTheDirectionOfTheFields) {
    velto::test::LogCapture log(LOG_INFO);
    Start(4);
    Fields keys;
    // The fields hold 100 to 114, so a value identifies its place: 108 is the ninth field,
    // KeyTimesForUp, which metric 405 returns.
    for (std::uint32_t i = 0; i < 15; ++i) keys.U32(100 + i);
    fake_->OnCommand("MTRG", 8, keys);
    int value = 0;
    jekra_->GetMetrics(405, &value);
    EXPECT_EQ(value, 108);
    EXPECT_TRUE(log.Has("[MTRG_8] >KeyTimesForUp=108"));
    // Values received are traced with '>', one line for each of the 15 fields, and values sent
    // with '<'. A getter without request fields therefore has no '<' line.
    EXPECT_EQ(log.Lines("[MTRG_8] >").size(), 15u);
    EXPECT_TRUE(log.Lines("[MTRG_8] <").empty());

    fake_->OnCommand("UDTS", 2, Fields());
    fake_->OnCommand("UDTS", 3, Fields());
    const std::vector<double> data(39, 100.0);
    MarkSent();
    jekra_->SetUserCalibrationData(1, "AB", data.data());
    EXPECT_EQ(log.Lines("[UDTS_2] <UserCalId=AB").size(), 1u);
    EXPECT_TRUE(log.Lines("[UDTS_2] >").empty());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"UDTS_2", {'A', 'B', 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(sent[1].first, "UDTS_3");
    // A two-byte index and 31 doubles of 8 bytes: 2 + 248 = 250 bytes, although the caller's array
    // has 39 values.
    EXPECT_EQ(sent[1].second.size(), 2u + 31u * 8u);
    EXPECT_EQ(sent[1].second[0], 1);
}

TEST_F(OnlineJekra, LatestDataAndWhiteCalibrationData) {
    Start(5);
    fake_->OnCommand("COMG", 3, Fields().U16(1));
    Fields latest;
    for (int i = 0; i < 31; ++i) latest.F32(50.0f);
    // The second list rises from 60 to 90, so the first and last places show both that the right
    // list was chosen and that its order was kept.
    for (int i = 0; i < 31; ++i) latest.F32(60.0f + static_cast<float>(i));
    fake_->OnCommand("MSCG", 100, latest);
    std::vector<double> out(39, -2.0);
    jekra_->ReadLatestDataSpec(2, out.data());
    EXPECT_EQ(out[0], 60.0);
    EXPECT_EQ(out[30], 90.0);
    // Places from 31 on are beyond the instrument's data and stay as the caller left them.
    EXPECT_EQ(out[31], -2.0);
    EXPECT_EQ(SentRequests().back().codeText, "MSCG");
    // The trigger state 1 just read by COMG_3 is passed on as the request's two-byte field.
    EXPECT_EQ(SentRequests().back().Fields(), (Bytes{0x01, 0x00}));  // IsTrigger

    // A trigger state outside 0, 1 stops before the latest data are asked.
    fake_->OnCommand("COMG", 3, Fields().U16(2));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->LoadLatestData(); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMG_3"}));

    fake_->OnCommand("CDTS", 0, Fields());
    fake_->OnCommand("CDTS", 1, Fields());
    const std::vector<double> data(39, 150.0);
    MarkSent();
    jekra_->SetWhiteCalibrationData(0, 99999999, data.data());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // 99999999 is 0x05F5E0FF, sent low byte first as FF E0 F5 05. The identifier goes out before
    // the data.
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"CDTS_0", {0xFF, 0xE0, 0xF5, 0x05}}));
    EXPECT_EQ(sent[1].second.size(), 2u + 31u * 8u);
}

}  // namespace
