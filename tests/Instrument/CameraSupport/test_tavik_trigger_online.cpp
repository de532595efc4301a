// The Tavik's trigger poller on the line (a scripted instrument over
// loopback TCP, 127.0.116.x): the worker's steps, the stored refusals, the
// guards, one worker at most, and a disconnect while the worker starts a
// measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "Instrument/Tavik/QorTriggerSupportDevice.h"
#include "Instrument/CameraSupport/TriggerScript.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

using Tavik = QorTriggerSupportDevice<TavikDevice>;

// Each test calls Start with a host number of its own, then steers the instrument's side through
// script_ while the worker polls it. MarkSent sets a new starting point for Count, so a test can
// tell the worker's commands from those of the set-up.
class TavikTriggerOnline : public ScriptedHalvoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(116, host));
        ScriptConnectAs("Tavik", 1);
        fake_->OnCommand("DEVG", 23, Fields().U16(0));
        // The replies are in place before the connect, which already exchanges commands with the
        // instrument.
        script_.Install(*fake_);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(tavik_));
    }
    std::size_t Count(const std::string& code) const {
        const auto sent = Sent();
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first == code; }));
    }

    TriggerScript script_;
    std::shared_ptr<Tavik> tavik_;
};

TEST_F(TavikTriggerOnline, TheRegistryMakesTheTriggerClassAndConnectStartsNoWorker) {
    Start(1);
    EXPECT_FALSE(tavik_->WorkerRunning());
    // Two ticks of 100 ms fit into this wait, so a worker started by the connect would have polled
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(Count("COMG_2"), 0u) << "no polling before trigger mode 1";
}

TEST_F(TavikTriggerOnline, ARequestIsMeasuredPolledToItsEndAndCleared) {
    Start(2);
    // Three polls answer that the measurement still runs and a fourth sees its end, hence the four
    // STSG_1 expected below.
    script_.measuringPolls = 3;
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return script_.starts.load() == 1 && tavik_->Trigger().State() == 0; }));
    // Gives the worker two more ticks, in which a request left uncleared would lead to a second
    // start.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(script_.starts.load(), 1) << "one start per request";
    EXPECT_GE(Count("STSG_1"), 4u) << "one poll per tick while it measures";
    EXPECT_GE(Count("COMS_4"), 2u) << "cleared by the mode change and at the end";
    int32_t data = -1;
    EXPECT_EQ(CodeOf([&] { tavik_->IsTriggerData(&data); }), 0);
    EXPECT_EQ(data, 1);
}

TEST_F(TavikTriggerOnline, TriggerModeZeroReadByTheWorkerEndsTheStateWithoutClearingTheRequest) {
    Start(3);
    // At one poll per 100 ms this lasts about 100 seconds, so the measurement cannot end by itself
    // during the test.
    script_.measuringPolls = 1000;
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return tavik_->Trigger().Measuring(); }));
    // The change to trigger mode 1 has already sent a COMS_4; without the mark it would be counted
    // below.
    MarkSent();
    // Changed on the instrument's side only, not through SetTriggerMode, so the worker has to find
    // it out by its own poll.
    script_.mode = 0;
    ASSERT_TRUE(Eventually([&] { return tavik_->Trigger().State() == 0; }));
    EXPECT_EQ(Count("COMS_4"), 0u);
    EXPECT_EQ(script_.request.load(), 1);
}

TEST_F(TavikTriggerOnline, AnApplicationMeasurementDuringATriggeredOneIsRefusedOnceByThePoll) {
    Start(4);
    script_.measuringPolls = 1000;
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return tavik_->Trigger().Measuring(); }));
    // The call itself succeeds: the refusal is stored and comes out of the next
    // PollingMeasurement.
    EXPECT_EQ(CodeOf([&] { tavik_->PerformMeasurement(); }), 0);
    ASSERT_TRUE(script_.StartedThenPolledAgain());
    EXPECT_EQ(script_.starts.load(), 1) << "no second start";
    int32_t status = -1;
    EXPECT_EQ(CodeOf([&] { tavik_->PollingMeasurement(&status); }), VELTO_ERROR_BUSY);
    // The first poll used up the stored refusal; this one reports the triggered measurement, which
    // is still running.
    EXPECT_EQ(CodeOf([&] { tavik_->PollingMeasurement(&status); }), 0);
    EXPECT_EQ(status, 1);
    // The guarded operations and the mode change refuse while it runs.
    EXPECT_EQ(CodeOf([&] { tavik_->PerformZeroCalibration(); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(CodeOf([&] { tavik_->SetMeasurementMode(0); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(CodeOf([&] { tavik_->SetTriggerMode(0); }), VELTO_ERROR_BUSY);
}

TEST_F(TavikTriggerOnline, TriggerModeOneTwiceLeavesOneWorkerThatAnotherModeStops) {
    Start(5);
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    // The repeated mode must not add a second worker beside the first; the poll rate measured
    // below shows whether it did.
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    EXPECT_TRUE(tavik_->WorkerRunning());
    // Waits until the polling is under way, so the window measured next does not include the
    // worker's start.
    ASSERT_TRUE(Eventually([&] { return Count("COMG_2") >= 2; }));
    MarkSent();
    const auto begin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The time really slept is used, not the nominal 500 ms, since a loaded machine may sleep
    // longer. 500 ms give 5 ticks and allow 7 polls, where two workers would send about 10.
    const double ticks = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() / 100;
    // Ticks start 100 ms apart, but a tick held up before its poll (or a
    // poll received late) brings two polls closer: one more at each edge of
    // the window.  A second worker would double the count.
    EXPECT_LE(static_cast<double>(Count("COMG_2")), ticks + 2) << "one poll per 100 ms: one worker";
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(0); }), 0);
    // The worker is already gone when SetTriggerMode returns, so the silence checked next needs no
    // grace period.
    EXPECT_FALSE(tavik_->WorkerRunning());
    MarkSent();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Count("COMG_2"), 0u) << "no worker left";
}

TEST_F(TavikTriggerOnline, AFailingStartOnTheWorkerIsKeptForTheTriggerDataOnce) {
    Start(6);
    fake_->OnCommand("MEAS", 0, Error(2));
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    // Set after the mode change, so the COMS_4 awaited below can only be the worker's, sent after
    // its failed start.
    MarkSent();
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return tavik_->Trigger().StoredError() != 0; }));
    EXPECT_EQ(tavik_->Trigger().State(), 0);
    ASSERT_TRUE(Eventually([&] { return Count("COMS_4") >= 1; })) << "the request is cleared";
    // The code stored by the failed start is dropped here, not thrown: the mode change still
    // returns 0.
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(0); }), 0) << "stops the worker, clears the code";
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    // A second round shows that a failed start does not end the polling for good: after the
    // restart the next request is served, fails and is stored again.
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return tavik_->Trigger().StoredError() != 0; }));
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(0); }), 0);
    EXPECT_EQ(tavik_->Trigger().StoredError(), 0) << "the mode change clears it";
}

TEST_F(TavikTriggerOnline, TheStoredWorkerErrorIsThrownOnceByTheTriggerData) {
    Start(7);
    fake_->OnCommand("MEAS", 0, Error(2));
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return tavik_->Trigger().StoredError() != 0; }));
    script_.mode = 0;  // no further request is served
    // Read before the IsTriggerData calls, because the first of them throws the code and clears
    // it.
    const int stored = tavik_->Trigger().StoredError();
    int32_t data = -1;
    EXPECT_EQ(CodeOf([&] { tavik_->IsTriggerData(&data); }), stored);
    EXPECT_EQ(CodeOf([&] { tavik_->IsTriggerData(&data); }), 0);
    EXPECT_EQ(data, 1);
}

TEST_F(TavikTriggerOnline, DisconnectWhileTheWorkersStartWaitsForItsReplyAndNoStepFollows) {
    Start(8);
    FakeInstrument::Reply slow{Fields()};
    // The delay spans several ticks, so the disconnect normally arrives while the worker is still
    // waiting for the reply to its start.
    slow.delayMs = 600;
    fake_->OnCommand("MEAS", 0, slow);
    ASSERT_EQ(CodeOf([&] { tavik_->SetTriggerMode(1); }), 0);
    script_.request = 1;
    // The request counts as soon as the instrument has it, well before the delayed reply, so the
    // worker is now inside its exchange.
    ASSERT_TRUE(Eventually([&] { return Count("MEAS_0") == 1; }));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(CodeOf([&] { tavik_->Disconnect(); }), 0);
    const auto took = std::chrono::steady_clock::now() - begin;
    // The start's reply went out before the disconnect returned, however
    // late the disconnect began (a time bound would not hold on a loaded
    // machine, where this thread may see the start late).
    const auto requests = fake_->Requests();
    const auto start = std::find_if(requests.begin(), requests.end(), [](const FakeInstrument::Request& r) {
        return r.codeText == "MEAS" && r.variant == 0;
    });
    ASSERT_NE(start, requests.end());
    EXPECT_GE(start->replyPackets, 1u) << "the worker's exchange ends first";
    EXPECT_LT(took, std::chrono::seconds(10)) << "no hang";
    EXPECT_FALSE(tavik_->WorkerRunning());
    const std::size_t after = fake_->RequestCount();
    // Three ticks long: a worker that outlived the disconnect would send at least one more
    // request.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(fake_->RequestCount(), after) << "no step after the disconnect";
}

TEST(TavikTriggerOffline, NoRequestIsEverSeenOffline) {
    Tavik tavik(0, ConnectInfo{}, nullptr);
    tavik.OfflineMode = true;
    tavik.BuildOfflineMap();
    ASSERT_EQ(CodeOf([&] { tavik.SetTriggerMode(1); }), 0);
    // Long enough for three ticks of the worker, each of which must find no request and leave both
    // the state and the stored error at zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_EQ(tavik.Trigger().State(), 0);
    EXPECT_EQ(tavik.Trigger().StoredError(), 0);
    ASSERT_EQ(CodeOf([&] { tavik.SetTriggerMode(0); }), 0);
}

}  // namespace
}  // namespace velto::test
