// An instrument that stops answering, given up from another thread: the
// scripted Halvo on 127.<own>.4.<n> at the library's port and with its
// production time-outs (10 s an exchange), connected through the C
// functions and through velto.hpp, then silenced.  A disconnect ends the
// call waiting on it within the bound the header states (well within a
// second); as it cut that exchange short, it still tries remote mode off,
// once, within the 2 s the header gives the closing commands.
// After a call that timed out it sends nothing; an instrument that
// answered gets its disconnect sequence (remote mode off) as before.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "VeltoSDK.h"
#include "support/LinkRules.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/PortInfo.h"
#include "support/SerialPairs.h"
#include "velto/velto.hpp"

namespace {

using velto::test::FakeInstrument;
using Clock = std::chrono::steady_clock;

// The bound the header and docs/connecting.md state for giving up an
// instrument: about 0.2 s, a second at most.
constexpr auto kGiveUpBound = std::chrono::seconds(1);
// The bound of a disconnect's closing commands, whether it cut an exchange
// short or found the instrument idle: 2 s (loaded machines get more).
constexpr auto kClosing = std::chrono::milliseconds(2000);
constexpr auto kClosingBound = std::chrono::seconds(4);

class SilentInstrumentThreads : public ::testing::Test {
protected:
    void Start(int host) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(4, host)));
        ASSERT_TRUE(fake_->Ready());
        velto::test::ScriptHalvoConnect(*fake_);
    }
    int ConnectC() { return velto::test::ConnectPort(fake_->PortName()); }
    // From here on the instrument answers nothing.
    void Silence() { fake_->Inject(FakeInstrument::Fault::NoReply, 1 << 30); }
    // Silences the instrument while a call waits on it, then disconnects from
    // this thread: the call ends within the give-up bound with 100; as the
    // disconnect cut its exchange short, remote mode off is still sent, once,
    // and waited for within the closing commands' bound after a cut.
    void DisconnectTheCallWaitingOnASilentInstrument(int no) {
        Silence();
        const std::size_t before = fake_->RequestCount();
        int callRet = -1;
        Clock::time_point callEnd{};
        std::thread caller([&] {
            std::int32_t status = -1;
            callRet = VeltoSDK_GetCalibrationStatus(no, &status);
            callEnd = Clock::now();
        });
        // The call waits on the instrument: its command has arrived.
        const bool arrived = fake_->WaitForRequests(before + 1, 5000);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        const Clock::duration took = Clock::now() - start;
        caller.join();
        ASSERT_TRUE(arrived) << "the call's command never reached the instrument";
        EXPECT_LT(callEnd - start, kGiveUpBound) << std::chrono::duration<double>(callEnd - start).count() << " s";
        EXPECT_GE(took, kClosing - std::chrono::milliseconds(100)) << "remote mode off waited for";
        EXPECT_LT(took, kClosingBound) << std::chrono::duration<double>(took).count() << " s";
        EXPECT_EQ(callRet, VELTO_RET_CONNECTION_ERROR);
        // The call's command (no retry), then remote mode off once (left
        // unanswered: recorded in the instrument's own time).
        EXPECT_TRUE(fake_->WaitForRequest("COMS", 1, before, 5000)) << "remote mode off never arrived";
        EXPECT_EQ(SentSince(before), "STSG_4 COMS_1 ");
    }
    // The commands the instrument received from request `from` on.
    std::string SentSince(std::size_t from) const {
        std::string sent;
        const auto requests = fake_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            sent += requests[i].codeText + "_" + std::to_string(requests[i].variant) + " ";
        return sent;
    }

    std::unique_ptr<FakeInstrument> fake_;
};

TEST_F(SilentInstrumentThreads, ADisconnectEndsTheCallWaitingOnIt) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    const int no = ConnectC();
    ASSERT_GE(no, 0);
    ASSERT_NO_FATAL_FAILURE(DisconnectTheCallWaitingOnASilentInstrument(no));
    std::int32_t id = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(no, &id), VELTO_RET_CONNECTION_ERROR);
}

// The same on a serial line, a pty mapped straight to the port (under wine
// at the pty's own settings, XON/XOFF on): a reply that carries an XON and
// an XOFF byte stops none of the host's later commands, and a disconnect
// ends the call waiting on the silent instrument within the bound.
TEST_F(SilentInstrumentThreads, ADisconnectEndsTheCallWaitingOnASerialLine) {
    fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Serial(velto::test::kSilentPlainSerialPairs.At(1)));
    ASSERT_TRUE(fake_->Ready());
    velto::test::ScriptHalvoConnect(*fake_);
    int replies = 0;
    // The first status holds the bytes 0x11 0x13 (a value the model does
    // not have: that call fails); the later ones a valid status.
    fake_->OnCommand("STSG", 4, [&replies](const FakeInstrument::Request&) {
        return FakeInstrument::Reply(velto::test::Fields().U16(replies++ == 0 ? 0x1311 : 3));
    });
    const int no = ConnectC();
    ASSERT_GE(no, 0);
    std::int32_t status = -1;
    EXPECT_NE(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    const Clock::time_point next = Clock::now();
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_LT(Clock::now() - next, std::chrono::seconds(5));

    ASSERT_NO_FATAL_FAILURE(DisconnectTheCallWaitingOnASilentInstrument(no));
}

TEST_F(SilentInstrumentThreads, AfterATimeOutTheDisconnectSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    velto::test::ExchangeTimeouts timeouts;
    const int no = ConnectC();
    ASSERT_GE(no, 0);
    Silence();
    timeouts.Cap(200);  // the 10 s time-outs expire after 0.2 s
    const std::size_t before = fake_->RequestCount();
    std::int32_t status = -1;
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_TIMEOUT);
    // Tried, then reopened: the retry asks the instrument who it is first
    // (INIG 0), with the command's time-out, and goes no further.
    EXPECT_EQ(timeouts.For("STSG_4"), (std::vector<int>{10000}));
    EXPECT_TRUE(fake_->WaitForRequest("INIG", 0, before, 5000)) << "the retry's identity never arrived";
    EXPECT_EQ(SentSince(before), "STSG_4 INIG_0 ");
    const std::size_t afterCall = fake_->RequestCount();
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    const Clock::duration took = Clock::now() - start;
    EXPECT_LT(took, kGiveUpBound) << std::chrono::duration<double>(took).count() << " s";
    EXPECT_EQ(SentSince(afterCall), "") << "before the disconnect: " << SentSince(before);
}

TEST_F(SilentInstrumentThreads, AnInstrumentThatAnsweredLeavesRemoteModeAtTheDisconnect) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    const int no = ConnectC();
    ASSERT_GE(no, 0);
    const std::size_t before = fake_->RequestCount();
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    ASSERT_EQ(SentSince(before), "COMS_1 ");
    const std::vector<std::uint8_t> fields = fake_->Requests().back().Fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0] | fields[1] << 8, 0) << "remote mode off";
}

// An instrument that answered, silent from the disconnect on (idle when it
// came): the first disconnect has freed the number and waits on its
// remote-mode command; a second one from another thread returns 100 at once
// (the number is not connected) and leaves the first to the closing
// commands' bound, which ends it after 2 s with no retry.
TEST_F(SilentInstrumentThreads, ASecondDisconnectReturns100AtOnceAndLeavesTheFirstToTheClosingBound) {
    ASSERT_NO_FATAL_FAILURE(Start(6));
    const int no = ConnectC();
    ASSERT_GE(no, 0);
    Silence();
    const std::size_t before = fake_->RequestCount();
    std::atomic<int> firstRet{-1};
    const Clock::time_point firstStart = Clock::now();
    std::thread first([&] { firstRet = VeltoSDK_Disconnect(no); });
    ASSERT_TRUE(fake_->WaitForRequests(before + 1, 5000));
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_CONNECTION_ERROR) << "the number was freed by the first";
    const Clock::duration secondTook = Clock::now() - start;
    EXPECT_LT(secondTook, kGiveUpBound) << std::chrono::duration<double>(secondTook).count() << " s";
    EXPECT_EQ(firstRet.load(), -1) << "the first still waits";
    first.join();
    const Clock::duration firstTook = Clock::now() - firstStart;
    EXPECT_GE(firstTook, kClosing - std::chrono::milliseconds(100)) << "remote mode off waited for";
    EXPECT_LT(firstTook, kClosingBound) << std::chrono::duration<double>(firstTook).count() << " s";
    EXPECT_EQ(firstRet.load(), VELTO_RET_OK);
    EXPECT_EQ(SentSince(before), "COMS_1 ");
    std::int32_t id = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(no, &id), VELTO_RET_CONNECTION_ERROR);
}

TEST_F(SilentInstrumentThreads, TheCppClientGivesUpWithinTheBound) {
    ASSERT_NO_FATAL_FAILURE(Start(4));
    auto halvo = std::make_shared<velto::Instrument>(velto::connect(fake_->PortName()));
    Silence();
    const std::size_t before = fake_->RequestCount();
    std::error_code got;
    std::thread caller([halvo, &got] {
        try {
            (void)halvo->calibration_status();
        } catch (const velto::Error& e) {
            got = e.code();
        }
    });
    ASSERT_TRUE(fake_->WaitForRequests(before + 1, 5000));
    const Clock::time_point start = Clock::now();
    halvo->disconnect();
    const Clock::duration took = Clock::now() - start;
    caller.join();
    EXPECT_LT(took, kClosingBound) << std::chrono::duration<double>(took).count() << " s";
    EXPECT_EQ(got, velto::errc::connection_error);
    EXPECT_FALSE(halvo->connected());
    EXPECT_TRUE(fake_->WaitForRequest("COMS", 1, before, 5000)) << "remote mode off never arrived";
    EXPECT_EQ(SentSince(before), "STSG_4 COMS_1 ");

    // The destructor after a call that timed out: nothing more is sent.
    velto::test::ExchangeTimeouts timeouts;
    {
        fake_->ClearFaults();
        velto::Instrument again = velto::connect(fake_->PortName());
        Silence();
        timeouts.Cap(200);
        const std::size_t beforeCall = fake_->RequestCount();
        try {
            (void)again.calibration_status();
            ADD_FAILURE() << "a silent instrument answered";
        } catch (const velto::Error& e) {
            EXPECT_EQ(e.code(), velto::errc::timeout);
        }
        // The call's last command, its retry's identity, left unanswered.
        EXPECT_TRUE(fake_->WaitForRequest("INIG", 0, beforeCall, 5000)) << SentSince(beforeCall);
        const std::size_t afterCall = fake_->RequestCount();
        const Clock::time_point end = Clock::now();
        {
            velto::Instrument gone = std::move(again);
        }
        EXPECT_LT(Clock::now() - end, kGiveUpBound);
        EXPECT_EQ(SentSince(afterCall), "");
    }
}

// A peer that closes the connection: the call waiting on it (or the first
// after it) returns 100, every later one 10 at once, with the message that
// names the case; the number stays connected until the disconnect.
TEST_F(SilentInstrumentThreads, APeerThatClosesGivesOneHundredThenTen) {
    ASSERT_NO_FATAL_FAILURE(Start(5));
    velto::Instrument halvo = velto::connect(fake_->PortName());
    const int no = halvo.number();
    fake_.reset();  // the instrument closes its end
    std::int32_t status = -1;
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_NO_DEVICE);
    EXPECT_LT(Clock::now() - start, kGiveUpBound);
    try {
        (void)halvo.calibration_status();
        ADD_FAILURE() << "a closed link answered";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.code(), velto::errc::no_device);
        EXPECT_NE(std::string(e.what()).find("connection closed by peer"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(halvo.connected());
    const Clock::time_point closing = Clock::now();
    halvo.disconnect();
    EXPECT_LT(Clock::now() - closing, kGiveUpBound);
}

// An answer that comes within the disconnect's first 25 ms ends the
// exchange in flight as answered: the call of one exchange returns 0 with
// its data, as the header says, and the disconnect still sends remote
// mode off (the instrument answered).
TEST_F(SilentInstrumentThreads, AnAnswerWithinTheGraceEndsTheCallAsAnswered) {
    // (Two status reads answered alike: each reply is taken as it comes, so
    // that the list below is the calls' own.)
    const velto::test::LinkRulesScope takeAsTheyCome;
    ASSERT_NO_FATAL_FAILURE(Start(8));
    const int no = ConnectC();
    ASSERT_GE(no, 0);
    // Answered 10 ms after the command arrived: after the disconnect began
    // (it is called as soon as the command is seen), well within its 25 ms.
    FakeInstrument::Reply soon(velto::test::Fields().U16(3));
    soon.delayMs = 10;
    fake_->OnCommand("STSG", 4, soon);
    std::int32_t answered = -1;
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &answered), VELTO_RET_OK);
    const std::size_t before = fake_->RequestCount();
    int callRet = -1;
    std::int32_t status = -1;
    std::thread caller([&] { callRet = VeltoSDK_GetCalibrationStatus(no, &status); });
    ASSERT_TRUE(fake_->WaitForRequests(before + 1, 5000));
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    caller.join();
    EXPECT_EQ(callRet, VELTO_RET_OK);
    EXPECT_EQ(status, answered) << "the call's data are the answer's";
    EXPECT_EQ(SentSince(before), "STSG_4 COMS_1 ");
}

// The C++ message of the call that meets a peer's close: the code's words
// and hint are true of a number that stays connected (nothing says no
// instrument is connected there), and the Instrument stays connected.
TEST_F(SilentInstrumentThreads, TheMessageAfterAPeersCloseSaysTheNumberStaysConnected) {
    ASSERT_NO_FATAL_FAILURE(Start(7));
    fake_->OnCommand("STSG", 4, velto::test::Fields().U16(3));
    velto::Instrument halvo = velto::connect(fake_->PortName());
    fake_->Inject(FakeInstrument::Fault::Close);
    try {
        (void)halvo.calibration_status();
        ADD_FAILURE() << "a closed link answered";
    } catch (const velto::Error& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.code(), velto::errc::connection_error) << what;
        EXPECT_NE(what.find("(VELTO_RET_CONNECTION_ERROR, 100): the link to the instrument failed"), std::string::npos)
            << what;
        EXPECT_NE(what.find("stays connected until the program disconnects it"), std::string::npos) << what;
        EXPECT_EQ(what.find("no instrument is connected at that number"), std::string::npos) << what;
        EXPECT_EQ(what.find("no free slot"), std::string::npos) << what;
    }
    EXPECT_TRUE(halvo.connected());
}

// A lost link's words fit its kind (the header's "TCP hint:" and "serial
// hint:"): the call that meets the peer's close (100) and the call after it
// (10) name the TCP connection over TCP, the serial line on a serial line,
// and never the other kind. (The serial case needs a line that hangs up:
// POSIX's pseudo-terminal.)
TEST_F(SilentInstrumentThreads, ALostLinksWordsFitTheKindOfTheLink) {
    struct Case {
        const char* name;
        bool serial;
        const char* other;  // words of the other kind
    };
    std::vector<Case> cases = {{"TCP", false, "serial"}};
#if !defined(_WIN32)
    cases.push_back({"serial", true, "TCP"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.serial) {
            fake_ = std::make_unique<FakeInstrument>(
                FakeInstrument::Serial(velto::test::kSilentPlainSerialPairs.At(1)));
            ASSERT_TRUE(fake_->Ready());
            velto::test::ScriptHalvoConnect(*fake_);
        } else {
            ASSERT_NO_FATAL_FAILURE(Start(9));
        }
        fake_->OnCommand("STSG", 4, velto::test::Fields().U16(3));
        velto::Instrument halvo = velto::connect(fake_->PortName());
        (void)halvo.calibration_status();
        fake_->Inject(FakeInstrument::Fault::Close);
        const char* const failed = c.serial ? "the link to the instrument failed (its serial line broke"
                                            : "the link to the instrument failed (its TCP connection closed";
        const char* const closed = c.serial ? "the instrument's link is closed (its serial line failed"
                                            : "the instrument's link is closed (its TCP connection closed";
        for (const auto& [code, words] :
             {std::pair{velto::errc::connection_error, failed}, std::pair{velto::errc::no_device, closed}}) {
            try {
                (void)halvo.calibration_status();
                ADD_FAILURE() << "a lost link answered";
            } catch (const velto::Error& e) {
                const std::string detail(e.detail());
                EXPECT_EQ(e.code(), code) << e.what();
                EXPECT_EQ(detail.rfind(words, 0), 0u) << detail;
                EXPECT_EQ(detail.find(c.other), std::string::npos) << detail;
            }
        }
        EXPECT_TRUE(halvo.connected());
        halvo.disconnect();
        fake_.reset();
    }
}

// Each way a TCP link is lost, as the header's list after a lost link
// gives its codes: the call that meets it, the calls after it (each at
// once), the number still connected, and a disconnect that sends nothing
// and returns within the bound. A failed reopening stands for an
// instrument gone from the network (there the reopening's connect fails by
// the network's own time-outs, which loopback does not have).
TEST_F(SilentInstrumentThreads, EachLostLinkGivesTheCodesTheHeaderLists) {
    using Fault = FakeInstrument::Fault;
    struct Case {
        const char* name;
        std::function<void(FakeInstrument&)> lose;  // armed before the call that meets it
        bool between;  // the loss comes after an answer, before the next call
        int meets;     // the code of the call that meets the loss
        int later;     // the codes of the calls after it
    };
    const Case cases[] = {
        {"close in place of the answer", [](FakeInstrument& f) { f.Inject(Fault::Close); }, false,
         VELTO_RET_CONNECTION_ERROR, VELTO_RET_NO_DEVICE},
        {"half-close in place of the answer", [](FakeInstrument& f) { f.Inject(Fault::HalfClose); }, false,
         VELTO_RET_CONNECTION_ERROR, VELTO_RET_NO_DEVICE},
        {"reset in place of the answer", [](FakeInstrument& f) { f.Inject(Fault::Reset); }, false,
         VELTO_RET_CONNECTION_ERROR, VELTO_RET_NO_DEVICE},
        {"reset between two calls", [](FakeInstrument& f) { f.Inject(Fault::ResetAfter); }, true, VELTO_RET_NO_DEVICE,
         VELTO_RET_NO_DEVICE},
        {"silent, and the reopening after the time-out refused",
         [](FakeInstrument& f) {
             f.Inject(Fault::NoReply, 1 << 30);
             f.StopListening();
         },
         false, VELTO_RET_CONNECTION_ERROR, VELTO_RET_NO_DEVICE},
    };
    int host = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        velto::test::ExchangeTimeouts timeouts;
        ASSERT_NO_FATAL_FAILURE(Start(host++));
        fake_->OnCommand("STSG", 4, velto::test::Fields().U16(3));
        const int no = ConnectC();
        ASSERT_GE(no, 0);
        timeouts.Cap(200);  // (a time-out costs 0.2 s)
        std::int32_t status = -1;
        c.lose(*fake_);
        const std::size_t calls = fake_->RequestCount();
        const Clock::time_point start = Clock::now();
        if (c.between) {
            EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
            fake_->ResetNow();  // (the answer was read: the reset comes now)
        }
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), c.meets);
        const Clock::time_point met = Clock::now();
        for (int i = 0; i < 2; ++i) EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), c.later) << "call " << i + 2;
        EXPECT_LT(Clock::now() - met, std::chrono::milliseconds(500)) << "the later calls return at once";
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        std::int32_t id = 0;
        EXPECT_EQ(VeltoSDK_GetConnectionId(no, &id), VELTO_RET_OK) << "the number stays connected";
        // (A status read the instrument left unanswered is recorded in its
        // own time: counted before the disconnect, not as its.)
        EXPECT_TRUE(fake_->WaitForRequest("STSG", 4, calls, 5000)) << "no status read arrived";
        const std::size_t before = fake_->RequestCount();
        const Clock::time_point closing = Clock::now();
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        EXPECT_LT(Clock::now() - closing, kGiveUpBound);
        EXPECT_EQ(SentSince(before), "") << "nothing is sent after a lost link";
        fake_.reset();
    }
}

}  // namespace
