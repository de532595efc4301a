// The disconnect of a Rilko and of a Brask whose camera worker's poll is in
// flight, through the exported functions against the scripted instrument
// over loopback TCP (127.0.192.x): an instrument that answers the poll,
// at once or late (after the disconnect cut the poll short), gets the
// disconnect's commands (camera power off, remote mode off); one that
// leaves the poll and them unanswered is given up within the bound the
// header states.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/CameraSupport/CameraSupportState.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Platform/Clock.h"

namespace disconnect_during_poll {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;

// A camera model connected through the registry, its worker polling the
// trigger mode (COMG_2) every 100 ms; the poll answers after a pause
// (pollReplyMs_, short unless a test makes it late).
class DisconnectDuringThePoll : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:

    void Start(const char* product, int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(192, host));
        ScriptConnectAs(product, 1);
        velto::test::ScriptIdleCameraSupport(*fake_);
        velto::test::ScriptFinderFacts(*fake_, "HUB1", "1a2b3c4d");
        velto::test::ScriptQuietRilkoChecks(*fake_);
        fake_->OnCommand("MCNG", 2, Fields().U16(0));
        fake_->OnCommand("STSG", 9, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
        fake_->OnCommand("LANG", 0, Fields().U8(0));
        fake_->OnCommand("DEVG", 23, Fields().U16(0));
        fake_->OnCommand("CAIG", 11, Fields().U16(140).U16(141));
        fake_->OnCommand("COMS", 2, Fields());
        // A Brask's worker runs in trigger mode 1; a Rilko's from its connect.
        startWorker_ = std::string(product) == "Brask";
        fake_->OnCommand("COMG", 2, FakeInstrument::Handler([this](const FakeInstrument::Request&) {
            FakeInstrument::Reply reply(Fields().U16(0));
            reply.delayMs = pollReplyMs_;
            const std::lock_guard<std::mutex> lock(mutex_);
            if (armed_) {
                armed_ = false;
                polled_ = true;
                changed_.notify_all();
            }
            return reply;
        }));
        port_ = fake_->PortName();
    }
    // Connects, waits for a poll of the worker to arrive and disconnects
    // while the instrument is about to answer it; the closing commands the
    // instrument received from the connect's end on, as "CAIS_3 COMS_1 ".
    std::string DisconnectDuringAPoll() {
        std::int32_t id = 0;
        VeltoPortInfo port{};
        std::strncpy(port.port_name, port_.c_str(), sizeof port.port_name - 1);
        int no = -1;
        if (VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &id) != VELTO_RET_OK) return "no connect";
        if (startWorker_ && VeltoSDK_SetTriggerMode(no, 1) != VELTO_RET_OK) return "no trigger mode";
        const std::size_t from = fake_->RequestCount();
        // The worker's next poll is brought forward: its pause is on the
        // clock that tests move, moved on by a worker period while the
        // instrument is held (no exchange is in flight then, and the poll
        // armed is one that starts after the hold).
        std::int32_t held = 0;
        if (VeltoSDK_LockInstrument(no, &held) != VELTO_RET_OK) {
            VeltoSDK_Disconnect(no);
            return "no hold";
        }
        velto::AdvanceMonotonicMs(CameraSupportState::kWorkerPeriodMs);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            armed_ = true;
            polled_ = false;
        }
        if (VeltoSDK_UnlockInstrument(no) != VELTO_RET_OK) {
            VeltoSDK_Disconnect(no);
            return "no unlock";
        }
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!changed_.wait_for(lock, std::chrono::seconds(5), [this] { return polled_; })) {
                VeltoSDK_Disconnect(no);
                return "no poll";
            }
        }
        if (VeltoSDK_Disconnect(no) != VELTO_RET_OK) return "no disconnect";
        std::string closing;
        // Camera power off and remote mode off.
        for (const FakeInstrument::Request& r : SentRequests(from)) {
            const std::string name = Name(r);
            if ((name == "CAIS_3" || name == "COMS_1") && r.Fields() == Bytes{0, 0}) closing += name + " ";
        }
        return closing;
    }

    std::string port_;
    std::atomic<int> pollReplyMs_{2};
    bool startWorker_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool polled_ = false;
};

TEST_F(DisconnectDuringThePoll, AnInstrumentAnsweringThePollGetsTheClosingCommands) {
    constexpr int kRounds = 100;
    struct Model {
        const char* product;
        int host;
    };
    for (const Model& m : {Model{"Rilko", 11}, Model{"Brask", 12}}) {
        SCOPED_TRACE(m.product);
        ASSERT_NO_FATAL_FAILURE(Start(m.product, m.host));
        int closed = 0;
        std::string firstOther;
        for (int round = 0; round < kRounds; ++round) {
            const std::string got = DisconnectDuringAPoll();
            if (got == "CAIS_3 COMS_1 ")
                ++closed;
            else if (firstOther.empty())
                firstOther = "round " + std::to_string(round) + ": '" + got + "'";
        }
        EXPECT_EQ(closed, kRounds) << "disconnects that sent camera power off and remote mode off; " << firstOther;
        EXPECT_EQ(fake_->Unanswered(), 0);
        limits_.reset();
        fake_.reset();
    }
}

// The poll answered late, after the disconnect's 25-ms grace cut it short:
// the instrument is answering, slowly, and gets the closing commands, each
// once (the late reply is not taken for theirs).
TEST_F(DisconnectDuringThePoll, AnInstrumentAnsweringThePollLateGetsTheClosingCommands) {
    constexpr int kRounds = 5;
    ASSERT_NO_FATAL_FAILURE(Start("Brask", 15));
    for (const int late : {20, 30, 60, 200}) {
        SCOPED_TRACE(std::to_string(late) + " ms late");
        pollReplyMs_ = late;
        for (int round = 0; round < kRounds; ++round) {
            const Clock::time_point start = Clock::now();
            EXPECT_EQ(DisconnectDuringAPoll(), "CAIS_3 COMS_1 ") << "round " << round;
            // (The bound the header states for the closing commands after
            // a cut: 2 s; loaded machines get more.)
            EXPECT_LT(Clock::now() - start, std::chrono::seconds(4)) << "round " << round;
        }
    }
    EXPECT_EQ(fake_->Unanswered(), 0);
}

// The poll in flight is never answered, nor are the closing commands: the
// disconnect tries them within the bound the header states (2 s for them
// all after a cut: the first waits it out, no other is sent) and returns.
TEST_F(DisconnectDuringThePoll, AnInstrumentLeavingThePollUnansweredIsGivenUpWithinTheBound) {
    for (const auto& [product, host] : {std::pair{"Rilko", 13}, std::pair{"Brask", 14}}) {
        SCOPED_TRACE(product);
        ASSERT_NO_FATAL_FAILURE(Start(product, host));
        std::int32_t id = 0;
        VeltoPortInfo port{};
        std::strncpy(port.port_name, port_.c_str(), sizeof port.port_name - 1);
        int no = -1;
        ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &id), VELTO_RET_OK);
        if (startWorker_) {
            ASSERT_EQ(VeltoSDK_SetTriggerMode(no, 1), VELTO_RET_OK);
        }
        fake_->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
        const std::size_t from = fake_->RequestCount();
        ASSERT_TRUE(fake_->WaitForRequests(from + 1, 5000)) << "the worker polled nothing";
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        const Clock::duration took = Clock::now() - start;
        EXPECT_GE(took, std::chrono::milliseconds(1900)) << "the closing command's wait";
        EXPECT_LT(took, std::chrono::seconds(4)) << std::chrono::duration<double>(took).count() << " s";
        // (The closing command, left unanswered, is recorded in the instrument's own time.)
        EXPECT_TRUE(fake_->WaitForRequests(from + 2, 5000)) << "the closing command never arrived";
        EXPECT_EQ(SentRequests(from).size(), 2u) << "the poll and the first closing command, nothing after them";
        limits_.reset();
        fake_.reset();
    }
}

}  // namespace disconnect_during_poll
