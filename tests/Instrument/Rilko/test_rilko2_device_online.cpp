// A Rilko of protocol version 2 on the line (a scripted instrument over
// loopback TCP): the interval check that may clear expired calibrations,
// the status it turns into 4, and the version's own settings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Rilko/RilkoDevice2.h"
#include "Instrument/Rilko/RilkoFixtures.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

using Date6 = std::vector<std::uint8_t>;  // the instrument's date: year from 2000, month .. second
// Six zero bytes stand for a calibration that was never done. The check then finds nothing expired
// and does not ask for the clear switch.
const Date6 kNoDate{0, 0, 0, 0, 0, 0};

Fields DateReply(const Date6& d) {
    Fields f;
    for (std::uint8_t v : d) f.U8(v);
    return f;
}

class OnlineRilko2 : public ScriptedNerroTest<::testing::Test, RilkoDevice2> {
protected:
    // On 127.0.105.<host>: a Rilko of ID-map version 2 whose connect-time
    // checks find nothing to do (the power-on flag set, no annual
    // calibration, no interval).
    void Start(int host) {
        // An ASSERT that fails inside a helper leaves only that helper. The wrapper makes this
        // method stop as well.
        ASSERT_NO_FATAL_FAILURE(StartTcp(105, host));
        ScriptConnectAs("Rilko", 2);
        fake_->OnCommand("MTRG", 1, Fields().U16(1));
        fake_->OnCommand("CLSG", 1, Fields().U16(0));
        // An interval of 0 ends the check after this one read, so connecting asks for no dates.
        // Tests that need an interval script it again afterwards.
        fake_->OnCommand("CLSG", 5, Fields().U16(0));
        ASSERT_NO_FATAL_FAILURE(OpenLink());
        ConnectModelClass(link_, rilko_);  // the model class, without the camera support
        // From here on the sent commands are counted afresh, without those of the connect.
        MarkSent();
    }
    // The instrument's side of one interval check.
    struct Instrument {
        // The defaults describe a 24-hour interval, no user calibration, mode 1 (gloss left out)
        // and clearing allowed. A case names just what differs, in the order of these members, as
        // designated initialisers require.
        std::uint16_t interval = 24, userCal = 0, mode = 1, clearSwitch = 1;
        Date6 white = kNoDate, user = kNoDate, gloss = kNoDate;
    };
    // The replies are fixed: the clear is acknowledged, but the dates stay as scripted. A date
    // read again after a clear is therefore still the expired one, and the warning bit stays set,
    // unlike in the simulator.
    void Script(const Instrument& in) {
        fake_->OnCommand("CLSG", 5, Fields().U16(in.interval));
        fake_->OnCommand("CLSG", 6, Fields().U16(in.userCal));
        fake_->OnCommand("MCNG", 4, Fields().U16(in.mode));
        fake_->OnCommand("STSG", 7, DateReply(in.white));
        fake_->OnCommand("STSG", 8, DateReply(in.user));
        fake_->OnCommand("STSG", 9, DateReply(in.gloss));
        fake_->OnCommand("CLSG", 12, Fields().U16(in.clearSwitch));
        fake_->OnCommand("STSS", 13, Fields());
    }
    // Also fails the test when the two warning words disagree on the bit.
    bool IntervalBit() {
        const bool word = (rilko_->WarningWord.load() & kRilkoWarnCalibrationInterval) != 0;
        EXPECT_EQ(word, (rilko_->HeldWarningWord.load() & kRilkoWarnCalibrationInterval) != 0);
        return word;
    }
    std::shared_ptr<RilkoDevice2> rilko_;
};

// A device name other than Rilko and version 7 still give RilkoDevice2, here inside the camera
// support wrapper. That wrapper is why the idle camera replies are scripted too.
TEST_F(OnlineRilko2, EveryOtherVersionMakesTheSecondClass) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(105, 1));
    ScriptConnectAs("Sultor", 7);
    fake_->OnCommand("MTRG", 1, Fields().U16(1));
    fake_->OnCommand("CLSG", 1, Fields().U16(0));
    fake_->OnCommand("CLSG", 5, Fields().U16(0));
    ScriptIdleCameraSupport(*fake_);
    std::shared_ptr<QorCameraSupportDevice<RilkoDevice2>> wrapped;
    ASSERT_NO_FATAL_FAILURE(ConnectAs(wrapped));
}

TEST_F(OnlineRilko2, IntervalCheckClearsOnlyWhatHasExpired) {
    Start(2);
    const Date6 white{24, 1, 31, 10, 0, 0};  // due 2024-02-01 10:00:00 under 24 hours
    // The calibration still counts at the exact second it is due and has expired one second later.
    const VeltoDateTime due{2024, 2, 1, 10, 0, 0}, late{2024, 2, 1, 10, 0, 1};
    const std::vector<std::string> reads{"CLSG_5", "CLSG_6", "MCNG_4"};
    // Builds an expected list from the three reads that open a check once an interval is set.
    const auto then = [&](std::vector<std::string> more) {
        std::vector<std::string> all = reads;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The rows follow the check step by step. The user calibration setting picks STSG_8 over
    // STSG_7, and mode 0 adds STSG_9. The switch is read only when something has expired, and a
    // clear follows only if it is on and applying was asked for. Each cleared calibration then has
    // its date read again. An expired user calibration sets the bit but is not cleared, even with
    // the switch on.
    struct Case {
        const char* what;
        Instrument in;
        VeltoDateTime now;
        bool apply;
        std::vector<std::string> sent;
        bool bit;
    } cases[] = {
        {"no interval", {.interval = 0, .white = white}, late, true, {"CLSG_5"}, false},
        {"due to the second", {.white = white}, due, true, then({"STSG_7"}), false},
        {"a second late, not applied", {.white = white}, late, false, then({"STSG_7", "CLSG_12"}), true},
        {"no white date", {}, late, true, then({"STSG_7"}), false},
        {"clearing switched off", {.clearSwitch = 0, .white = white}, late, true, then({"STSG_7", "CLSG_12"}), true},
        {"user calibration expired", {.userCal = 1, .white = white, .user = white}, late, true,
         then({"STSG_8", "CLSG_12"}), true},
        {"white cleared", {.white = white}, late, true, then({"STSG_7", "CLSG_12", "STSS_13", "STSG_7"}), true},
        {"gloss cleared in mode 0", {.mode = 0, .white = {24, 2, 1, 9, 0, 0}, .gloss = white}, late, true,
         then({"STSG_7", "STSG_9", "CLSG_12", "STSS_13", "STSG_9"}), true},
        {"both cleared, gloss first", {.mode = 0, .white = white, .gloss = white}, late, true,
         then({"STSG_7", "STSG_9", "CLSG_12", "STSS_13", "STSS_13", "STSG_9", "STSG_7"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedClock clock(c.now);
        Script(c.in);
        // Starting from the opposite state proves that the check writes the bit both ways; a check
        // that left it alone would fail.
        rilko_->HeldWarningWord = c.bit ? 0 : kRilkoWarnCalibrationInterval;  // the other state before
        rilko_->WarningWord = rilko_->HeldWarningWord.load();
        MarkSent();
        rilko_->ClearCalibrationStatus(c.apply);
        EXPECT_EQ(SentCodes(), c.sent);
        EXPECT_EQ(IntervalBit(), c.bit);
        std::vector<Bytes> clears;
        for (const auto& s : Sent())
            if (s.first == "STSS_13") clears.push_back(s.second);
        if (clears.size() == 2) {
            // Each clear carries a 16-bit number, low byte first: 1 for gloss, then 0 for white.
            EXPECT_EQ(clears, (std::vector<Bytes>{{1, 0}, {0, 0}}));
        } else if (clears.size() == 1) {
            // With a single clear, mode 0 occurs only in the row where gloss alone has expired; in
            // the other the white calibration is cleared.
            EXPECT_EQ(clears[0], (Bytes{static_cast<std::uint8_t>(c.in.mode == 0 ? 1 : 0), 0}));
        }
    }
}

TEST_F(OnlineRilko2, OnlyTheConnectStepClearsAnExpiredWhiteCalibration) {
    // Start is not used here because it scripts an interval of 0, and this connect has to meet an
    // expired calibration.
    ASSERT_NO_FATAL_FAILURE(StartTcp(105, 3));
    ScriptConnectAs("Rilko", 2);
    fake_->OnCommand("MTRG", 1, Fields().U16(1));
    fake_->OnCommand("CLSG", 1, Fields().U16(0));
    Script({.white = {24, 1, 31, 10, 0, 0}});
    // Fixed before the link opens, so that every check during the connect sees the calibration one
    // second overdue.
    FixedClock clock({2024, 2, 1, 10, 0, 1});
    ASSERT_NO_FATAL_FAILURE(OpenLink());
    ConnectModelClass(link_, rilko_);  // the model class, without the camera support
    MarkSent();
    rilko_->PostConnect();  // the library's connect step after the device's own
    // Gathers everything from the first clear onwards. What came before may vary, but after the
    // clear only the new read of the white date is allowed.
    std::vector<std::pair<std::string, Bytes>> tail;
    for (const auto& s : Sent())
        if (s.first == "STSS_13" || !tail.empty()) tail.push_back(s);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].second, (Bytes{0, 0}));
    EXPECT_EQ(tail[1].first, "STSG_7");
    // The scripted instrument still gives the old date, so the warning remains after the clear.
    EXPECT_TRUE(IntervalBit());

    // Later checks only report.
    fake_->OnCommand("STSG", 4, Fields().U16(4));
    MarkSent();
    int32_t status = -1;
    rilko_->GetCalibrationStatus(&status);
    for (const auto& code : SentCodes()) EXPECT_NE(code, "STSS_13");
}

TEST_F(OnlineRilko2, AnExpiredIntervalTurnsCalibratedIntoStatusFour) {
    Start(4);
    FixedClock clock({2024, 2, 1, 10, 0, 1});
    // With the switch off, the expiry changes only the reported status and the warning.
    Script({.clearSwitch = 0, .white = {24, 1, 31, 10, 0, 0}});
    // STSG_4 codes: 4 is status 3 (calibrated), 3 is status 4, 2 is status 2.
    const struct {
        std::uint16_t code;
        std::int32_t status;
    } rows[] = {{4, 4}, {3, 4}, {2, 2}};
    for (const auto& r : rows) {
        fake_->OnCommand("STSG", 4, Fields().U16(r.code));
        MarkSent();
        int32_t status = -1;
        rilko_->GetCalibrationStatus(&status);
        EXPECT_EQ(status, r.status) << r.code;
        EXPECT_EQ(SentCodes().front(), "CLSG_5") << "the interval check comes first";
    }
    // Two seconds later than the date above: due at 10:00:02 with the clock at 10:00:01, so status
    // 3 stays.
    Script({.white = {24, 1, 31, 10, 0, 2}});  // not yet due
    fake_->OnCommand("STSG", 4, Fields().U16(4));
    int32_t status = -1;
    rilko_->GetCalibrationStatus(&status);
    EXPECT_EQ(status, 3);
}

TEST_F(OnlineRilko2, SettingsOfTheSecondVersion) {
    Start(5);
    fake_->OnCommand("CAIS", 9, Fields());
    fake_->OnCommand("CLSS", 12, Fields());
    fake_->OnCommand("MCNS", 24, Fields());
    // Keeps the check that follows the switch setting down to one read, CLSG_5, in the list below.
    Script({.interval = 0});
    MarkSent();
    rilko_->SetCameraExposureTime(540);
    EXPECT_EQ(CodeOf([&] { rilko_->SetCameraExposureTime(541); }), VELTO_ERROR_INVALID_ARGUMENT);
    // 540 + 65536 is 66076, whose low 16 bits are 540 again. Cut to 16 bits before the check, it
    // would pass as a valid time.
    EXPECT_EQ(CodeOf([&] { rilko_->SetCameraExposureTime(540 + 65536); }), VELTO_ERROR_INVALID_ARGUMENT)
        << "the time is checked whole";
    EXPECT_EQ(CodeOf([&] { rilko_->SetCameraExposureTime(-1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { rilko_->SetDetectMask(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    rilko_->SetDetectMask(1);
    EXPECT_EQ(CodeOf([&] { rilko_->SetEnableClearUsingCalibrationInterval(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    rilko_->SetEnableClearUsingCalibrationInterval(1);
    // The five refused calls leave nothing in this list, so they were stopped before sending. 540
    // is 0x021C, sent low byte first as 1C 02.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{
                          {"CAIS_9", {0x1C, 0x02}}, {"MCNS_24", {1, 0}}, {"CLSS_12", {1, 0}}, {"CLSG_5", {}}}))
        << "no type read before the mask detection; the interval check after the switch";

    fake_->OnCommand("CAIG", 9, Fields().U16(200));
    int32_t time = -1;
    rilko_->GetCameraExposureTime(&time);
    EXPECT_EQ(time, 200);
    fake_->OnCommand("CLSG", 12, Fields().U16(2));
    int enable = -1;
    // A 2 answered by the instrument has its own code, different from the one for a 2 passed to
    // the setter.
    EXPECT_EQ(CodeOf([&] { rilko_->GetEnableClearUsingCalibrationInterval(&enable); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { rilko_->GetEnableClearUsingCalibrationInterval(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { rilko_->GetCameraExposureTime(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
}  // namespace velto::test
