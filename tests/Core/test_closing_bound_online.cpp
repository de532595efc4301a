// The bound of a disconnect's closing commands, on every path that reaches
// them, against the scripted Halvo at its production time-outs: whether the
// disconnect cut a call short (in its first attempt, in the wait for a late
// reply, or in its retry) or found the instrument idle, the closing commands
// share one bound of 2 s, so the disconnect returns within about 2.1 s: a
// reply of garbage late in the bound is not waited for again, protocol 4's
// read of the wake-on setting waits for what is left of it, and an idle
// instrument that has gone silent costs the bound, not its time-outs.  A
// call cut in its retry still gets them; over TCP, once the reopened
// connection has shown it reaches the same instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/PortInfo.h"
#include "support/SerialPairs.h"
#include "velto/velto.hpp"

namespace closing_bound {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The closing commands' bound the header states, and what a test allows a
// loaded machine beyond it: far below a second wait of the bound, or any
// time-out of the instrument's own.
constexpr auto kClosing = 2000ms;
constexpr auto kClosingAtMost = 3200ms;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class ClosingBound : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:
    // The scripted Halvo of `version` at the library's port (its production
    // TCP limits), or on a pty; status reads and remote mode answered
    // unless a test says otherwise.
    void StartHalvo(bool serial, int host, std::uint16_t version = 1) {
        if (serial) {
            ASSERT_NO_FATAL_FAILURE(StartSerial(velto::test::kClosingBoundSerialPairs.At(1)));
        } else {
            fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(12, host)));
            ASSERT_TRUE(fake_->Ready());
        }
        ScriptConnect(version);
    }
    int ConnectC() { return velto::test::ConnectPort(fake_->PortName()); }
    // The commands received since request `from`.
    std::string SentSince(std::size_t from) const {
        std::string out;
        for (const auto& [name, fields] : Sent(from)) out += name + " ";
        return out;
    }
    // A status read on a thread of its own (the instrument leaves it
    // unanswered); `cut` waits until the moment to cut it, then the
    // disconnect runs here: how long the disconnect took.
    Clock::duration CutTheCall(int no, const std::function<void()>& cut) {
        std::future<int> call = std::async(std::launch::async, [no] {
            std::int32_t status = -1;
            return VeltoSDK_GetCalibrationStatus(no, &status);
        });
        cut();
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        const Clock::duration took = Clock::now() - start;
        EXPECT_EQ(call.get(), VELTO_RET_CONNECTION_ERROR);
        return took;
    }
    void WaitForRequests(std::size_t n) { ASSERT_TRUE(fake_->WaitForRequests(n, 10000)) << SentSince(0); }
    // Waits until as many commands as `sent` names ("STSG_4 COMS_1 ") are
    // recorded from request `from` on: the last, left unanswered, may be
    // recorded after the disconnect has returned.
    void WaitForSent(std::size_t from, const std::string& sent) {
        WaitForRequests(from + static_cast<std::size_t>(std::count(sent.begin(), sent.end(), ' ')));
    }
};

// Garbage for a reply, 1.9 s into the bound: the remote-off command's
// retry after it waits for the 0.1 s left, not for the bound again; over
// TCP and a serial line through the C functions, and through velto.hpp.
TEST_F(ClosingBound, AGarbageReplyLateInTheBoundIsNotWaitedForAgain) {
    struct Way {
        const char* name;
        bool serial;
        bool cpp;
    };
    const Way ways[] = {{"C, TCP", false, false}, {"C, serial", true, false}, {"velto.hpp, TCP", false, true}};
    int host = 1;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(StartHalvo(w.serial, host++));
        FakeInstrument::Reply garbage;
        garbage.delayMs = 1900;
        garbage.raw = std::vector<std::uint8_t>(32, 0x5A);
        Clock::duration took{};
        std::size_t before = 0;
        if (w.cpp) {
            auto halvo = std::make_shared<velto::Instrument>(velto::connect(fake_->PortName()));
            fake_->OnCommand("COMS", 1, garbage);
            before = fake_->RequestCount();
            std::thread caller([halvo] {
                try {
                    (void)halvo->calibration_status();
                } catch (const velto::Error&) {
                }
            });
            WaitForRequests(before + 1);
            const Clock::time_point start = Clock::now();
            halvo->disconnect();
            took = Clock::now() - start;
            caller.join();
        } else {
            const int no = ConnectC();
            ASSERT_GE(no, 0);
            fake_->OnCommand("COMS", 1, garbage);
            before = fake_->RequestCount();
            took = CutTheCall(no, [&] { WaitForRequests(before + 1); });
        }
        std::printf("%s: the disconnect took %.3f s\n", w.name, Seconds(took));
        EXPECT_GE(took, kClosing - 100ms);
        EXPECT_LT(took, kClosingAtMost) << Seconds(took) << " s";
        EXPECT_EQ(SentSince(before).substr(0, 14), "STSG_4 COMS_1 ") << SentSince(before);
        velto::test::DisconnectAll();
        fake_.reset();
    }
}

// Protocol 4 (a Halvo 4), remote mode off answered, then silent at the
// read of the wake-on setting (or, with wake-on 1, at the shutdown): the
// disconnect ends with the bound, whether it cut a call short or found the
// instrument idle.
TEST_F(ClosingBound, Protocol4ClosingReadsEndWithTheBound) {
    struct Case {
        const char* name;
        bool cut;
        bool wakeOn;
        const char* sent;
    };
    const Case cases[] = {
        {"idle, silent at the wake-on read", false, false, "COMS_1 DEVG_23 "},
        {"a call cut, silent at the wake-on read", true, false, "STSG_4 COMS_1 DEVG_23 "},
        {"idle, silent at the shutdown", false, true, "COMS_1 DEVG_23 DEVS_25 "},
    };
    int host = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartHalvo(false, host++, 4));
        if (c.wakeOn) fake_->OnCommand("DEVG", 23, Fields().U16(1));
        const int no = ConnectC();
        ASSERT_GE(no, 0);
        const std::size_t before = fake_->RequestCount();
        Clock::duration took{};
        if (c.cut) {
            took = CutTheCall(no, [&] { WaitForRequests(before + 1); });
        } else {
            const Clock::time_point start = Clock::now();
            EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
            took = Clock::now() - start;
        }
        std::printf("%s: the disconnect took %.3f s\n", c.name, Seconds(took));
        EXPECT_GE(took, kClosing - 100ms);
        EXPECT_LT(took, kClosingAtMost) << Seconds(took) << " s";
        WaitForSent(before, c.sent);
        EXPECT_EQ(SentSince(before), c.sent);
        fake_.reset();
    }
}

// An idle instrument that has gone silent: each way of closing it (the C
// disconnect, the disconnect by id, velto.hpp's disconnect) sends remote
// mode off once and returns with the bound.
TEST_F(ClosingBound, AnIdleSilentInstrumentClosesWithTheBound) {
    enum class Way { Disconnect, DisconnectConnection, Cpp };
    const std::pair<const char*, Way> ways[] = {{"VeltoSDK_Disconnect", Way::Disconnect},
                                                {"VeltoSDK_DisconnectConnection", Way::DisconnectConnection},
                                                {"velto.hpp disconnect()", Way::Cpp}};
    int host = 20;
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(StartHalvo(false, host++));
        VeltoPortInfo port{};
        std::memcpy(port.port_name, fake_->PortName().data(), fake_->PortName().size());
        int no = -1;
        std::int32_t id = 0;
        std::unique_ptr<velto::Instrument> halvo;
        if (way == Way::Cpp) {
            halvo = std::make_unique<velto::Instrument>(velto::connect(fake_->PortName()));
        } else {
            ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &id), VELTO_RET_OK);
        }
        fake_->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
        const std::size_t before = fake_->RequestCount();
        const Clock::time_point start = Clock::now();
        if (way == Way::Disconnect) {
            EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        } else if (way == Way::DisconnectConnection) {
            EXPECT_EQ(VeltoSDK_DisconnectConnection(no, id), VELTO_RET_OK);
        } else {
            halvo->disconnect();
        }
        const Clock::duration took = Clock::now() - start;
        std::printf("%s: the close took %.3f s\n", name, Seconds(took));
        EXPECT_GE(took, kClosing - 100ms);
        EXPECT_LT(took, kClosingAtMost) << Seconds(took) << " s";
        WaitForSent(before, "COMS_1 ");
        EXPECT_EQ(SentSince(before), "COMS_1 ");
        velto::test::DisconnectAll();
        fake_.reset();
    }
}

// A call cut short wherever it waits gets the closing commands: in its
// first attempt, in the wait for a late reply after its time-out, and in
// its retry after the reopening (over TCP the retry begins with the
// instrument's identity: cut there, the closing commands ask it again
// first, and a silent instrument gets nothing more).  Only one whose call
// ran out its time-outs gets none.
TEST_F(ClosingBound, ACallCutInItsRetryGetsTheClosingCommands) {
    struct Case {
        const char* name;
        bool serial;
        bool silent;  // nothing answered from the status read on
        std::function<void(std::size_t)> waitForTheCut;
        const char* sent;
    };
    const auto requests = [this](std::size_t n) {
        return [this, n](std::size_t before) { WaitForRequests(before + n); };
    };
    const Case cases[] = {
        {"serial, in the retry", true, false, requests(2), "STSG_4 STSG_4 COMS_1 "},
        {"TCP, in the retry after the identity", false, false, requests(3), "STSG_4 INIG_0 STSG_4 COMS_1 "},
        {"TCP, in the wait for a late reply", false, false,
         [this](std::size_t) {
             // The line that comes right before the wait.
             const char* retry = "(Command) VELTO_ERROR_TIMEOUT retry:1 ";
             const int seen = log_.Count(retry);
             const auto deadline = Clock::now() + 10s;
             while (log_.Count(retry) == seen && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
         },
         "STSG_4 COMS_1 "},
        {"TCP, in the identity, silent", false, true, requests(2), "STSG_4 INIG_0 INIG_0 "},
    };
    int host = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velto::test::ExchangeTimeouts timeouts;
        ASSERT_NO_FATAL_FAILURE(StartHalvo(c.serial, host++));
        const int no = ConnectC();
        ASSERT_GE(no, 0);
        if (c.silent) fake_->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
        const std::size_t before = fake_->RequestCount();
        // The status read waits 0.5 s, not its 10 s; the closing commands
        // keep their bound.
        timeouts.Cap(500);
        const Clock::duration took = CutTheCall(no, [&] { c.waitForTheCut(before); });
        WaitForSent(before, c.sent);
        std::printf("%s: the disconnect took %.3f s, sent %s\n", c.name, Seconds(took), SentSince(before).c_str());
        EXPECT_LT(took, kClosingAtMost) << Seconds(took) << " s";
        EXPECT_EQ(SentSince(before), c.sent);
        fake_.reset();
    }
}

}  // namespace closing_bound
