// The camera support's guarded measurement over a Rilko on the line with a
// scripted camera showing mask markings: the area set from the fitted mask,
// the stored errors, the area change with the detect-mask setting, the
// mask following and the triggered measurement.  The worker is stopped
// after the connect and its steps are run by the tests, except where two
// threads are the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "Instrument/CameraSupport/CameraSupportOnline.h"
#include "Instrument/CameraSupport/MaskPictures.h"
#include "Instrument/Rilko/MotorWait.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

// Instrument area codes of interface areas 0 to 3.
constexpr std::uint16_t kAreaCode[4] = {2, 3, 0, 1};

// Stands in for the pause of the motor wait, so that a test with a moving motor does not spend
// real time on it.
void NoSleep(std::int32_t) {}

class RilkoMaskMeasurement : public OnlineRilkoCamera {
protected:
    RilkoMaskMeasurement() { motor_wait::SetSleeper(NoSleep); }
    // The sleeper is not held by the fixture, so nullptr takes NoSleep out again before other
    // tests run.
    ~RilkoMaskMeasurement() override { motor_wait::SetSleeper(nullptr); }
    void TearDown() override {
        // Tests that connect several times drop fake_ themselves, and a failed start may leave
        // none, so the pointer is checked first.
        if (fake_) {
            EXPECT_EQ(fake_->Unanswered(), 0) << "every command the device sent was scripted";
        }
    }

    // Connected, the worker stopped, the finder open; the instrument holds
    // `area`, measurement type `type`, its detect-mask setting and motor
    // as the members say (changeable while the test runs).
    void Open(int host, int area, int type = 0) {
        // The members are set before the handlers that read them are installed.
        areaCode_ = kAreaCode[area];
        type_ = type;
        ASSERT_NO_FATAL_FAILURE(Start(host));
        rilko_->StopInterval();
        FakeInstrument& f = *fake_;
        // Replaces the fixed answer from Start. This handler and the one for MCNS_2 share
        // areaCode_, so an area the device sets is the area it reads back afterwards.
        f.OnCommand("MCNG", 2, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(areaCode_.load());
        });
        f.OnCommand("MCNS", 2, [this](const FakeInstrument::Request& r) -> FakeInstrument::Reply {
            // Fails before storing, so the instrument keeps its old area.
            if (areaFails_) return Error(0x01);
            // The low byte alone is enough, as the area codes run from 0 to 3.
            areaCode_ = static_cast<std::uint16_t>(r.Fields().at(0));
            return Fields();
        });
        f.OnCommand("MCNG", 1, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(static_cast<std::uint16_t>(type_.load()));
        });
        f.OnCommand("MCNG", 24, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(detect_ ? 1 : 0);
        });
        // Stores what the device writes, so a test can read from detect_ whether the setting ended
        // on or off.
        f.OnCommand("MCNS", 24, [this](const FakeInstrument::Request& r) -> FakeInstrument::Reply {
            detect_ = r.Fields().at(0) == 1;
            return Fields();
        });
        f.OnCommand("STSG", 10, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(motor_ ? 1 : 0);
        });
        f.OnCommand("STSG", 1, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(static_cast<std::uint16_t>(status_.load()));
        });
        ScriptQuietRilkoChecks(f);
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("MEAS", 0, Fields());
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("COMS", 2, Fields());
        ASSERT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), 0);
        // Set after the finder has opened, so each test begins with the setting on, whatever the
        // opening did to it.
        detect_ = true;
    }
    // The camera shows area `area`'s marking (-1: none).
    void ShowMarking(int area) {
        // Without a marking the picture still has the green reference window, so -1 stands for a
        // lit finder with no mask in it rather than a dead camera.
        auto finder = ReferenceBuffer();
        if (area >= 0) PaintDefaultMarking(*finder, area);
        cams_.ShowPicture(PictureShowing(*finder));
    }
    // Returns the code the poll throws, or 0, and drops the status itself. PerformMeasurement does
    // not throw its refusals; they are stored and come out here.
    int Poll() {
        int32_t status = -1;
        return CodeOf([&] { rilko_->PollingMeasurement(&status); });
    }
    // Reads from the last mark without using anything up, so it may be called repeatedly. COMG_2
    // is filtered out before and can never be found with it.
    std::vector<std::pair<std::string, Bytes>> Only(const std::string& code) const {
        std::vector<std::pair<std::string, Bytes>> out;
        for (auto& s : SentByCaller())
            if (s.first == code) out.push_back(s);
        return out;
    }
    // Gives the first position, or -1 when the code was not sent. As -1 is smaller than any
    // position, an order check needs a separate check that both codes are there.
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& codes, const std::string& code) {
        const auto it = std::find(codes.begin(), codes.end(), code);
        return it == codes.end() ? -1 : it - codes.begin();
    }

    // These are atomic because the handlers use them while the test changes them. The starting
    // value 2 is the instrument's code for interface area 0.
    std::atomic<std::uint16_t> areaCode_{2};
    std::atomic<int> type_{0};
    std::atomic<bool> detect_{false};
    std::atomic<bool> motor_{false};
    std::atomic<bool> areaFails_{false};
    std::atomic<int> status_{0};
};

// The instrument holds area 0 and the picture shows area 1, so the measurement has to move the
// area first.
TEST_F(RilkoMaskMeasurement, TheFittedMasksAreaIsSetBeforeTheStart) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 0));
    ShowMarking(1);
    MarkSent();
    ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0);
    auto codes = CodesByCaller();
    const auto set = Only("MCNS_2");
    ASSERT_EQ(set.size(), 1u);
    // Interface area 1 is instrument code 3, sent as two bytes with the low one first.
    EXPECT_EQ(set[0].second, (Bytes{3, 0}));
    ASSERT_GE(IndexOf(codes, "MEAS_0"), 0);
    EXPECT_LT(IndexOf(codes, "MCNS_2"), IndexOf(codes, "MEAS_0"));
    EXPECT_EQ(Poll(), 0);

    // The second measurement runs with the same picture; the handler stored code 3 during the
    // first, so area and mask now agree.
    MarkSent();
    ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0);
    codes = CodesByCaller();
    EXPECT_EQ(IndexOf(codes, "MCNS_2"), -1) << "the instrument holds the area already";
    EXPECT_GE(IndexOf(codes, "MEAS_0"), 0);
    auto image = std::make_unique<VeltoFinderImage>();
    EXPECT_EQ(CodeOf([&] { rilko_->GetMeasurementImage(image.get()); }), 0) << "the frame of the start is kept";
}

// Type 1 accepts a mask of area 2 (instrument code 0). With area 1 fitted there is no start, and
// the poll throws the detection error.
TEST_F(RilkoMaskMeasurement, UnderTypeOneOnlyAreaTwoMeasures) {
    struct Case {
        int marking;
        int poll;
        bool started;
    };
    // Each round connects to a new host, so no round depends on the address of the one before
    // being free again.
    int host = 2;
    for (const Case c : {Case{1, VELTO_ERROR_DETECTION_FAILED, false}, Case{2, 0, true}}) {
        SCOPED_TRACE(c.marking);
        ASSERT_NO_FATAL_FAILURE(Open(host++, 0, 1));
        ShowMarking(c.marking);
        MarkSent();
        // The start reports 0 in both cases; whether it was refused shows only in the missing
        // MEAS_0 and in the poll.
        ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0);
        EXPECT_EQ(IndexOf(CodesByCaller(), "MEAS_0") >= 0, c.started);
        EXPECT_EQ(Poll(), c.poll);
        if (c.started) {
            ASSERT_EQ(Only("MCNS_2").size(), 1u);
            EXPECT_EQ(Only("MCNS_2")[0].second, (Bytes{0, 0}));
        }
        // Open builds everything anew in the next round, so the device goes first and the
        // instrument it talks to last.
        rilko_.reset();
        dev_.reset();
        limits_.reset();
        fake_.reset();
    }
}

TEST_F(RilkoMaskMeasurement, AFailedAreaChangeStopsTheStartAndReachesThePoll) {
    ASSERT_NO_FATAL_FAILURE(Open(4, 0));
    ShowMarking(1);
    // Set after Open, so only the area change of the measurement fails.
    areaFails_ = true;
    MarkSent();
    ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0);
    EXPECT_EQ(IndexOf(CodesByCaller(), "MEAS_0"), -1);
    // Calls the model class directly, past the camera support, to learn which code the
    // instrument's refusal turns into. The handler still fails at this point, so the stored error
    // must be the same code.
    const int expected = CodeOf([&] { rilko_->RilkoDevice::SetMeasurementArea(1); });
    ASSERT_NE(expected, 0);
    EXPECT_EQ(Poll(), expected);
    EXPECT_EQ(Poll(), 0) << "thrown once";
}

// The setting goes off before the area is sent. After a success it stays off; after a failure it
// is switched on again, so the instrument is left as it was.
TEST_F(RilkoMaskMeasurement, AnAreaChangeSwitchesTheDetectMaskOffAndBackOnAFailure) {
    ASSERT_NO_FATAL_FAILURE(Open(5, 0));
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // The successful first round leaves the setting off, so it is turned on again here.
        detect_ = true;
        areaFails_ = fails;
        MarkSent();
        const int code = CodeOf([&] { rilko_->SetMeasurementArea(2); });
        std::vector<std::pair<std::string, Bytes>> sent;
        for (auto& s : SentByCaller())
            if (s.first == "MCNS_24" || s.first == "MCNS_2") sent.push_back(s);
        // Area 2 is code 0, hence {0, 0} for MCNS_2. The second round expects it again although
        // the instrument holds that code already: a direct change is sent without comparing.
        std::vector<std::pair<std::string, Bytes>> expected{{"MCNS_24", {0, 0}}, {"MCNS_2", {0, 0}}};
        if (fails) expected.push_back({"MCNS_24", {1, 0}});
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(code != 0, fails);
        EXPECT_EQ(detect_.load(), fails);
    }
}

TEST_F(RilkoMaskMeasurement, ThreeFailedGrabsAreKeptUntilAGoodOne) {
    ASSERT_NO_FATAL_FAILURE(Open(6, 1));
    ShowMarking(1);
    // One fault is used up by each failing grab, so the fourth grab gets a picture.
    for (int i = 0; i < 3; ++i) cams_.Inject(ScriptedCamera::Fault::Copy);
    int32_t area = -5;
    for (int grab = 1; grab <= 3; ++grab) {
        // Every failed grab refuses the measurement at once, but GetDetectedMask reports the
        // camera error only from the third in a row; the first two still return 0.
        EXPECT_EQ(CodeOf([&] { rilko_->CheckReadyForMeasurement(); }), VELTO_ERROR_DETECTION_FAILED) << grab;
        EXPECT_EQ(CodeOf([&] { rilko_->GetDetectedMask(&area); }), grab < 3 ? 0 : VELTO_ERROR_CAMERA) << grab;
    }
    EXPECT_EQ(CodeOf([&] { rilko_->GetDetectedMask(&area); }), VELTO_ERROR_CAMERA) << "not cleared by the query";
    // A good grab with a marking of area 1 ends the run of failures and clears the kept error.
    EXPECT_EQ(CodeOf([&] { rilko_->CheckReadyForMeasurement(); }), 0);
    EXPECT_EQ(CodeOf([&] { rilko_->GetDetectedMask(&area); }), 0);
}

TEST_F(RilkoMaskMeasurement, ThreeMismatchingStepsInARowSetTheArea) {
    ASSERT_NO_FATAL_FAILURE(Open(7, 0));
    MarkSent();
    // The instrument holds area 0, so the mismatch count goes 1, 2, back to 0 at the matching
    // step, then 1, 2. The marking of area 3 below makes it 3.
    for (int area : {1, 1, 0, 1, 1}) {
        ShowMarking(area);
        rilko_->FollowDetectedMask();
    }
    EXPECT_TRUE(Only("MCNS_2").empty()) << "a matching step starts the count again";
    // The three mismatching steps need not agree with each other: they show areas 1, 1 and 3, and
    // the last one is set, as code 1.
    ShowMarking(3);
    rilko_->FollowDetectedMask();
    const auto set = Only("MCNS_2");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].second, (Bytes{1, 0})) << "the third step's area";
    // No area is -5, so an output left unwritten would show.
    int32_t area = -5;
    rilko_->GetDetectedMask(&area);
    EXPECT_EQ(area, 3);
}

// ------------------------------------------------------------- trigger

class RilkoTrigger : public RilkoMaskMeasurement {
protected:
    // The picture shows area 1 while the instrument holds area 0, so a triggered start must set
    // the area before it measures. The handlers replace the idle answers that served the connect.
    void Arm(int host) {
        ASSERT_NO_FATAL_FAILURE(Open(host, 0));
        ShowMarking(1);
        fake_->OnCommand("COMG", 2, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(static_cast<std::uint16_t>(mode_.load()));
        });
        fake_->OnCommand("COMG", 4, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            return Fields().U16(request_ ? 1 : 0);
        });
        // Clears the request as the instrument would and counts it, so tests can tell a cleared
        // request from one never made.
        fake_->OnCommand("COMS", 4, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            request_ = false;
            ++resets_;
            return Fields();
        });
    }
    // Returns the code thrown, or 0, and drops the value read.
    int TriggerData() {
        int32_t data = -1;
        return CodeOf([&] { rilko_->IsTriggerData(&data); });
    }
    std::atomic<int> mode_{1};
    std::atomic<bool> request_{false};
    std::atomic<int> resets_{0};
};

TEST_F(RilkoTrigger, ModeZeroOnlyResetsTheState) {
    ASSERT_NO_FATAL_FAILURE(Arm(20));
    mode_ = 0;
    // A request is pending, yet in mode 0 it is not even read: COMG_4 would appear in the list,
    // while the mode's own COMG_2 is filtered out.
    request_ = true;
    MarkSent();
    rilko_->RunTriggerStep();
    EXPECT_EQ(CodesByCaller(), std::vector<std::string>{}) << "only the mode is read";
    EXPECT_EQ(rilko_->Trigger().State(), 0);
}

// A moving motor and a picture without a marking each refuse the request. No measurement starts,
// the request is cleared once so it is not tried again, and IsTriggerData throws the reason.
TEST_F(RilkoTrigger, ARefusedRequestIsStoredAndCleared) {
    struct Case {
        bool motor;
        bool marking;
        int stored;
    };
    int host = 21;
    for (const Case c : {Case{true, true, VELTO_ERROR_MECHANISM_BUSY}, Case{false, false, VELTO_ERROR_DETECTION_FAILED}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_NO_FATAL_FAILURE(Arm(host++));
        // Arm has put up area 1's marking, which this takes away.
        if (!c.marking) ShowMarking(-1);
        motor_ = c.motor;
        request_ = true;
        MarkSent();
        rilko_->RunTriggerStep();
        EXPECT_EQ(IndexOf(CodesByCaller(), "MEAS_0"), -1);
        EXPECT_EQ(resets_.load(), 1);
        EXPECT_EQ(rilko_->Trigger().State(), 0);
        EXPECT_EQ(TriggerData(), c.stored);
        EXPECT_EQ(TriggerData(), 0) << "thrown once, then the instrument answers";
        rilko_.reset();
        dev_.reset();
        limits_.reset();
        fake_.reset();
        // The counter belongs to the fixture and outlives the instrument, so each round starts it
        // from 0.
        resets_ = 0;
    }
}

TEST_F(RilkoTrigger, ARequestStartsOneMeasurementPolledUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(Arm(23));
    request_ = true;
    // The instrument reports measuring until the test says otherwise, so the steps below find the
    // measurement still running.
    status_ = 1;
    MarkSent();
    rilko_->RunTriggerStep();
    EXPECT_EQ(Only("MEAS_0").size(), 1u);
    EXPECT_EQ(Only("MCNS_2").size(), 1u) << "the fitted mask's area first";
    EXPECT_TRUE(rilko_->Trigger().Measuring());

    // While it runs: each step polls once; the guards refuse.
    for (int step = 0; step < 2; ++step) {
        MarkSent();
        rilko_->RunTriggerStep();
        // A running measurement costs one status poll per step; the request, still pending, is not
        // read again and cannot start a second one.
        EXPECT_EQ(CodesByCaller(), (std::vector<std::string>{"STSG_1"}));
    }
    MarkSent();
    // Refused without throwing, so the busy error is taken from the poll; the operations after it
    // throw it themselves.
    ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0);
    EXPECT_EQ(Poll(), VELTO_ERROR_BUSY);
    EXPECT_EQ(CodeOf([&] { rilko_->PerformZeroCalibration(); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(CodeOf([&] { rilko_->SetTriggerMode(0); }), VELTO_ERROR_BUSY);
    // The busy check comes before the mode's: a mode other than 0 and 1 is
    // busy too while the measurement runs.
    EXPECT_EQ(CodeOf([&] { rilko_->SetTriggerMode(2); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(CodeOf([&] { rilko_->SetFinderEnable(0); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(IndexOf(CodesByCaller(), "MEAS_0"), -1);

    status_ = 0;
    MarkSent();
    rilko_->RunTriggerStep();
    // The request is cleared when the measurement ends, not when it starts.
    EXPECT_EQ(CodesByCaller(), (std::vector<std::string>{"STSG_1", "COMS_4"}));
    EXPECT_FALSE(rilko_->Trigger().Measuring());
    // The mark is from before the closing step, so the check covers both steps; with the request
    // cleared the second finds nothing to start.
    rilko_->RunTriggerStep();
    EXPECT_EQ(Only("MEAS_0").size(), 0u) << "one measurement per request";
}

TEST_F(RilkoTrigger, TheTriggerModeIsSentWhileTheMotorMoves) {
    ASSERT_NO_FATAL_FAILURE(Arm(24));
    motor_ = true;
    MarkSent();
    ASSERT_EQ(CodeOf([&] { rilko_->SetTriggerMode(1); }), 0);
    // The old request is cleared before the new mode is sent, and the moving motor holds up
    // neither.
    EXPECT_EQ(CodesByCaller(), (std::vector<std::string>{"COMS_4", "COMS_2"}));
}

// A mode other than 0 and 1 is refused before the trigger-request reset:
// nothing reaches the instrument, and a refusal stored for the application
// stays stored.
TEST_F(RilkoTrigger, ARefusedTriggerModeSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Arm(26));
    motor_ = true;
    // The moving motor refuses this start, which leaves the busy error waiting for the poll at the
    // end.
    ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0) << "the refusal is stored for the poll";
    // With the motor still again, a busy error from the last poll can only be the stored one.
    motor_ = false;
    for (const int mode : {2, -1}) {
        SCOPED_TRACE(mode);
        request_ = true;
        MarkSent();
        EXPECT_EQ(CodeOf([&] { rilko_->SetTriggerMode(mode); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(CodesByCaller(), std::vector<std::string>{});
        EXPECT_EQ(resets_.load(), 0);
        EXPECT_TRUE(request_.load()) << "the request is left pending";
    }
    EXPECT_EQ(Poll(), VELTO_ERROR_MECHANISM_BUSY);
}

TEST_F(RilkoTrigger, ConcurrencyOfApplicationAndTriggeredMeasurements) {
    ASSERT_NO_FATAL_FAILURE(Arm(25));
    std::atomic<bool> stop{false};
    // A cycle is 150 ms of measuring and 50 ms of idling, and it leaves the status at 0 when it
    // stops.
    std::thread instrument([&] {
        // Requests keep coming; each measurement runs a few polls.
        while (!stop) {
            request_ = true;
            status_ = 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            status_ = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Open stopped the worker; here it has to run against the application's thread.
    rilko_->StartInterval(CameraSupportState::kWorkerPeriodMs);
    // The pauses alone make the loop last 400 ms, so it spans at least two of the instrument's
    // cycles.
    for (int i = 0; i < 40; ++i) {
        const int start = CodeOf([&] { rilko_->PerformMeasurement(); });
        const int poll = Poll();
        EXPECT_EQ(start, 0);
        // Which answer comes depends on whether a triggered measurement is running at that moment;
        // another code would mean the two had mixed up their errors.
        EXPECT_TRUE(poll == 0 || poll == VELTO_ERROR_BUSY) << poll;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Joined before the first ASSERT, since leaving the test with the thread unjoined would end
    // the whole program.
    stop = true;
    instrument.join();
    // The loop's last request ends first (the instrument says idle now):
    // a measurement it left running would end at its next poll and could be
    // taken for the one below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Both are checked, because a request the worker has not taken yet may still become a
    // measurement.
    while ((rilko_->Trigger().Measuring() || request_.load()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(rilko_->Trigger().Measuring() || request_.load()) << "the loop's last request never ended";
    // A start that finds a triggered measurement running is refused: one
    // requested now runs until the instrument says it has ended.
    status_ = 1;
    // Set after the status, so the worker's first poll cannot read idle and end the measurement
    // too early.
    request_ = true;
    while (!rilko_->Trigger().Measuring() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(rilko_->Trigger().Measuring()) << "the worker never took the request";
    ASSERT_EQ(CodeOf([&] { rilko_->PerformMeasurement(); }), 0);
    EXPECT_EQ(Poll(), VELTO_ERROR_BUSY);
    status_ = 0;
    // Stopped before the last check, so no worker step can change the stored error while it is
    // read.
    rilko_->StopInterval();
    EXPECT_EQ(TriggerData(), 0) << "no triggered step failed";
}

}  // namespace
}  // namespace velto::test
