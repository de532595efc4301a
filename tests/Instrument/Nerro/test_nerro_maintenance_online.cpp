// NerroDevice against a scripted Nerro over loopback TCP (127.0.45.x): the
// colour lamp check's command sequence, its ratios and the restoring
// commands after a failure; the calibration-data commands and their
// fields; the administrator password on the wire but in no log line.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// A 40-count list with given counts at 0-based indexes.
Fields Counts(std::uint32_t base, std::vector<std::pair<int, std::uint32_t>> at = {}) {
    std::vector<std::uint32_t> v(40, base);
    // The index is 0-based, so channel n is entry n - 1.
    for (auto [i, c] : at) v[static_cast<std::size_t>(i)] = c;
    Fields f;
    // The sample counts stay at 1 in reference and measurement alike. A ratio taken from them
    // would be 1, so the 0.8 expected below can only come from the reference counts that follow.
    for (int i = 0; i < 40; ++i) f.U32(1);  // countSmp
    for (std::uint32_t c : v) f.U32(c);     // countRef
    return f;
}

class OnlineNerroMaintenance : public velto::test::ScriptedNerroTest<> {
protected:
    // The id becomes the last part of the loopback address, and each test passes its own. The
    // replies are scripted before the connection is made; a test may replace one of them later by
    // scripting the same command again.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(45, id));
        ScriptNerroConnect();
        FakeInstrument& f = *fake_;
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("MCNG", 4, Fields().U16(0));
        f.OnCommand("MCNG", 19, Fields().U16(0));
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // The replies of the colour check: area 0, specular component 1, UV 1;
    // the reference counts; the measured counts; STSG_1 busy `busy` times.
    void ScriptColourCheck(Fields reference, Fields measured, int busy = 0) {
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNG", 2, Fields().U16(0));
        f.OnCommand("MCNG", 3, Fields().U16(1));
        f.OnCommand("MCNG", 19, Fields().U16(1));
        f.OnCommand("cget", 9, reference);
        for (int variant : {3, 19}) f.OnCommand("MCNS", variant, Fields());
        // cmes_0 and cmdr_2 answer with the same counts, which is why the first two ratios come
        // out equal in these tests.
        f.OnCommand("cmes", 0, measured);
        f.OnCommand("cmdr", 2, measured);
        f.OnCommand("MEAS", 0, Fields());
        // The count is shared because the fake calls the lambda after this function has returned.
        // It is not reset between measurements: with busy = 2 the replies are 1, 1, 0 and then 0
        // for good, so only the first measurement has to poll three times.
        auto polls = std::make_shared<int>(0);
        f.OnCommand("STSG", 1, [polls, busy](const FakeInstrument::Request&) {
            return FakeInstrument::Reply(Fields().U16((*polls)++ < busy ? 1 : 0));
        });
    }
};

TEST_F(OnlineNerroMaintenance, ColourCheckSendsItsSequenceAndRestoresTheConditions) {
    Start(1);
    ScriptColourCheck(Counts(10000), Counts(8000), 2);
    float r1 = -1, r2 = -1, r3 = -1;
    nerro_->CheckLampIntensityForColor(&r1, &r2, &r3);
    // 8000 measured over 10000 reference gives 0.8. The third ratio is set to 0 and does not keep
    // the caller's -1.
    EXPECT_FLOAT_EQ(r1, 0.8f);
    EXPECT_FLOAT_EQ(r2, 0.8f);
    EXPECT_EQ(r3, 0.0f);

    // The three conditions are read first, since the last two commands must put back the values
    // found, here 1 and 1. In between come the reference counts for UV 0 and UV 1, three cmes_0
    // with both conditions at 0, and, after UV is switched to 1, three rounds of start, poll and
    // cmdr_2. Each cmdr_2 has to wait for an STSG_1 reply of 0.
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"MCNG_2", {}},
        {"MCNG_3", {}},
        {"MCNG_19", {}},
        {"cget_9", {0, 0, 0, 0, 0, 0}},
        {"cget_9", {0, 0, 0, 0, 1, 0}},
        {"MCNS_3", {0, 0}},
        {"MCNS_19", {0, 0}},
        {"cmes_0", {0, 0}},
        {"cmes_0", {0, 0}},
        {"cmes_0", {0, 0}},
        {"MCNS_19", {1, 0}},
        {"MEAS_0", {1, 0}},
        {"STSG_1", {}},
        {"STSG_1", {}},
        {"STSG_1", {}},
        {"cmdr_2", {0, 0, 1, 0}},
        {"MEAS_0", {1, 0}},
        {"STSG_1", {}},
        {"cmdr_2", {0, 0, 1, 0}},
        {"MEAS_0", {1, 0}},
        {"STSG_1", {}},
        {"cmdr_2", {0, 0, 1, 0}},
        {"MCNS_3", {1, 0}},
        {"MCNS_19", {1, 0}},
    };
    EXPECT_EQ(Sent(), expected);
}

TEST_F(OnlineNerroMaintenance, RatioIsTheSmallestOverTheThreeChannels) {
    Start(2);
    // Channels 21, 28 and 35 are the 0-based counts 20, 27 and 34.
    ScriptColourCheck(Counts(10000), Counts(5, {{20, 10200}, {27, 9700}, {34, 11000}}));
    float r1 = -1, r2 = -1, r3 = -1;
    nerro_->CheckLampIntensityForColor(&r1, &r2, &r3);
    EXPECT_FLOAT_EQ(r1, 0.97f);
    EXPECT_FLOAT_EQ(r2, 0.97f);
}

TEST_F(OnlineNerroMaintenance, AZeroReferenceAtACheckedChannelFailsAfterTheRestore) {
    Start(3);
    ScriptColourCheck(Counts(10000, {{27, 0}}), Counts(8000));
    float r1 = -1, r2 = -1, r3 = -1;
    EXPECT_EQ(CodeOf([&] { nerro_->CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_LAMP_INTENSITY);
    // The outputs are written only on success, so the caller's -1 survives.
    EXPECT_EQ(r1, -1.0f);
    const auto sent = Sent();
    // Guards the two indexes below, which would wrap around on a shorter list.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], (std::pair<std::string, Bytes>{"MCNS_3", {1, 0}}));
    EXPECT_EQ(sent[sent.size() - 1], (std::pair<std::string, Bytes>{"MCNS_19", {1, 0}}));
    // The full sequence has 24 commands with two busy polls; here STSG_1 is never busy, which
    // leaves 22.
    EXPECT_EQ(sent.size(), 22u) << "every measurement was taken";

    // Channel 22 (count 21) is not compared.
    ScriptColourCheck(Counts(10000, {{21, 0}}), Counts(8000));
    // A zero reference matters only where a ratio is formed, so the check succeeds again with the
    // same device.
    nerro_->CheckLampIntensityForColor(&r1, &r2, &r3);
    EXPECT_FLOAT_EQ(r1, 0.8f);
}

TEST_F(OnlineNerroMaintenance, NullPointersAndAnUnknownAreaSendNothingThatChanges) {
    Start(4);
    ScriptColourCheck(Counts(10000), Counts(8000));
    float r = 0;
    // One null among the three pointers is enough for a refusal, and it comes before the
    // conditions are read.
    EXPECT_EQ(CodeOf([&] { nerro_->CheckLampIntensityForColor(&r, &r, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->CheckLampIntensityForGloss(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
    // An area code the instrument should not report.
    fake_->OnCommand("MCNG", 2, Fields().U16(2));
    EXPECT_EQ(CodeOf([&] { nerro_->CheckLampIntensityForColor(&r, &r, &r); }), VELTO_ERROR_UNEXPECTED_VALUE);
    // rfind with position 0 is a prefix test: reading conditions is allowed, while a condition
    // change or a measurement is not.
    for (const auto& [name, fields] : Sent()) EXPECT_EQ(name.rfind("MCNG", 0), 0u) << name;
}

TEST_F(OnlineNerroMaintenance, CalibrationDataSendsIdentifierThenData) {
    Start(5);
    FakeInstrument& f = *fake_;
    for (int v : {0, 1, 2, 3}) f.OnCommand("CDTS", v, Fields());
    for (int v : {2, 3}) f.OnCommand("UDTS", v, Fields());
    std::vector<double> data(39, 100.0);
    nerro_->SetWhiteCalibrationData(2, 99999999, data.data());
    nerro_->SetGlossCalibrationData(1, 5, 200.0);
    nerro_->SetUserCalibrationData(3, "AB", data.data());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 6u);
    // 99999999 is 0x05F5E0FF, sent with the low byte first.
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"CDTS_0", {0xFF, 0xE0, 0xF5, 0x05}}));
    EXPECT_EQ(sent[1].first, "CDTS_1");
    // The index 2 is sent as two 16-bit fields, 1 and 0; the user data's index 3 below becomes 1
    // and 1. The 39 values follow at eight bytes each.
    EXPECT_EQ(Bytes(sent[1].second.begin(), sent[1].second.begin() + 4), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(sent[1].second.size(), 4u + 39 * 8);
    EXPECT_EQ(sent[2].first, "CDTS_2");
    EXPECT_EQ(sent[3].first, "CDTS_3");
    EXPECT_EQ(Bytes(sent[3].second.begin(), sent[3].second.begin() + 2), (Bytes{1, 0}));
    // A name shorter than eight characters is filled up with zero bytes.
    EXPECT_EQ(sent[4], (std::pair<std::string, Bytes>{"UDTS_2", {'A', 'B', 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(Bytes(sent[5].second.begin(), sent[5].second.begin() + 4), (Bytes{1, 0, 1, 0}));

    // A refused value sends nothing, not even the identifier.
    MarkSent();
    // Only the last of the 39 values is bad, so the whole list has to be checked before the
    // identifier goes out. Otherwise the instrument would hold a new identifier with old data.
    data[38] = 49.9;
    EXPECT_EQ(CodeOf([&] { nerro_->SetWhiteCalibrationData(0, 1, data.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->SetWhiteCalibrationData(0, 100000000, data.data()); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->SetUserCalibrationData(0, "AB", data.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OnlineNerroMaintenance, PasswordDigitsCrossTheLinkButNoLogLine) {
    Start(6);
    fake_->OnCommand("DEVS", 18, Fields());
    fake_->OnCommand("DEVG", 18, Fields().Bytes({1, 2, 0, 0, 0, 0, 0, 0}));
    std::string log;
    {
        // The capture starts after the connection is made and uses a fixed time, so the stamp at
        // the head of each line is known. The text is copied out before the capture ends with the
        // block.
        velto::test::LogCapture capture(LOG_DEBUG, velto::test::AtUnixSeconds(velto::test::kMonday080910));
        VeltoPassword pass{};
        // The six characters left at zero are sent as digit 0, the same byte as for the character
        // '0'. That is why the password reads back as "12000000".
        pass.password[0] = '1';
        pass.password[1] = '2';
        nerro_->SetAdminPassword(&pass);
        VeltoPassword out{};
        nerro_->GetAdminPassword(&out);
        // The length is given explicitly, so the comparison needs no terminator after the eight
        // digits.
        EXPECT_EQ(std::string(out.password, 8), "12000000");
        log = capture.Text();
    }
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second, (Bytes{1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_NE(log.find("[DEVS_18] <password=********"), std::string::npos) << log;
    for (const char* form : {"12000000", "1@2", "01 02", "0102", "1, 2", "1,2", "\x01\x02", "password=1"})
        EXPECT_EQ(log.find(form), std::string::npos) << "password in the log as " << form << "\n" << log;
    // Past its time stamp ("2026-12-21 08:09:10"), source position and the
    // fake's address ("127.0.45.6"), no line holds "12" at all, except the packet and read
    // sizes ("Size: 12/12", "size read:12"): twelve bytes on the wire.
    std::istringstream lines(log);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        // "ize" matches both "Size" and "size". The time stamp takes 19 characters and one more
        // follows it, so a line of 20 or fewer has no message to look at.
        if (line.size() <= 20 || line.find("ize") != std::string::npos) continue;
        std::string message = line.substr(20);
        // A DEBUG line's source file and line number are not its message.
        if (const std::size_t debug = message.find("DEBUG /"); debug != std::string::npos)
            message.erase(debug, message.find(" <", debug) - debug);
        // The address itself contains "12". It may occur more than once in a line, hence the loop.
        for (std::size_t at; (at = message.find("127.0.45.")) != std::string::npos;) message.erase(at, 9);
        EXPECT_EQ(message.find("12"), std::string::npos) << line;
        ++checked;
    }
    // Keeps the loop from passing merely because it skipped nearly every line.
    EXPECT_GT(checked, 10);

    // A reply value above 9 has no digit: nothing is written to the caller.
    fake_->OnCommand("DEVG", 18, Fields().Bytes({1, 2, 10, 0, 0, 0, 0, 0}));
    VeltoPassword out{};
    // The first two reply values are valid digits. A getter that converted in place would have put
    // '1' over the first '#' before it met the 10.
    std::memset(out.password, '#', sizeof out.password);
    EXPECT_EQ(CodeOf([&] { nerro_->GetAdminPassword(&out); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(out.password[0], '#');
}

TEST_F(OnlineNerroMaintenance, MetricsReadTheGroupBeforeWritingItBack) {
    Start(7);
    FakeInstrument& f = *fake_;
    f.OnCommand("MTRG", 4, Fields().U32(100).U32(5).U32(20).U32(30).U32(40).U32(50).U32(9));
    f.OnCommand("MTRS", 4, Fields());
    f.OnCommand("MTRG", 7, Fields().U32(1110).U32(33));
    // Counter 105 is the second field of its group. The group is written as a whole, so the other
    // six values have to be read first and sent back unchanged; only the 5 becomes 7.
    nerro_->SetMetrics(105, 7);
    int out = 0;
    nerro_->GetMetrics(1110, &out);
    EXPECT_EQ(out, 33);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, "MTRG_4");
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"MTRS_4", Fields().U32(100).U32(7).U32(20).U32(30).U32(40)
                                                                     .U32(50).U32(9).bytes()}));
    EXPECT_EQ(sent[2], (std::pair<std::string, Bytes>{"MTRG_7", {77, 0}}));

    // A counter above 2147483647 comes back negative and blocks its group.
    MarkSent();
    // As a signed 32-bit number the first field is -2147483648. Setting 105 would have to write
    // that field back too, so it is refused after the read, and no MTRS_4 follows.
    f.OnCommand("MTRG", 4, Fields().U32(0x80000000u).U32(5).U32(20).U32(30).U32(40).U32(50).U32(9));
    nerro_->GetMetrics(101, &out);
    EXPECT_LT(out, 0);
    EXPECT_EQ(CodeOf([&] { nerro_->SetMetrics(105, 1); }), VELTO_ERROR_INVALID_ARGUMENT);
    for (const auto& [name, fields] : Sent()) EXPECT_EQ(name, "MTRG_4");
}

}  // namespace
