// velto against the project's scripted instrument over loopback TCP: a
// Halvo that answers the connect sequence, then falls silent or closes the
// connection. Ctrl-C during a call the silent instrument never answers
// ends velto with status 130 once the call's own time-out has passed (the
// terminal told so at once), a second Ctrl-C at once; a closed connection
// is named as such.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using velto::test::FakeInstrument;

class ToolOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // On 127.0.171.<host> and the library's default port, where velto (a
    // process of its own) looks.
    void Start(int host) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.171." + std::to_string(host)));
        ASSERT_TRUE(fake_->Ready());
        ScriptConnect();
    }
    // Waits until the instrument got a command it leaves unanswered.
    bool WaitForSilence() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (fake_->Unanswered() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fake_->Unanswered() > 0;
    }
    velto::test::TempDir dir_;
};

TEST_F(ToolOnline, CtrlCDuringACallToASilentInstrumentGivesStatus130) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    // The conditions answer (area 0, mode colour and gloss); the first
    // command of the measurement stays unanswered.
    fake_->OnCommand("MCNG", 2, velto::test::Fields().U16(0));
    fake_->OnCommand("MCNG", 4, velto::test::Fields().U16(0));
    Background run({"measure", fake_->PortName(), "-n", "1000", "-o", dir_.File("series.cgats")}, dir_.File("out"),
                   dir_.File("err"));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(WaitForSilence()) << ReadFile(dir_.File("err"));
    const auto signalled = std::chrono::steady_clock::now();
    run.signal(SIGINT);
    // The terminal hears of it at once, while the call still waits.
    const auto deadline = signalled + std::chrono::seconds(10);
    while (!Contains(ReadFile(dir_.File("err")), "velto: Ctrl-C") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string note = ReadFile(dir_.File("err"));
    EXPECT_TRUE(Contains(note, "velto: Ctrl-C: velto ends once the call in progress returns; an instrument that "
                               "stopped answering holds the call until its own time-out has passed"))
        << note;
    EXPECT_EQ(run.waitAtMost(std::chrono::minutes(3)), 130) << ReadFile(dir_.File("err"));
    const std::string err = ReadFile(dir_.File("err"));
    EXPECT_TRUE(Contains(err, "velto: interrupted after 0 readings")) << err;
    // The call the interrupt found, named once it failed.
    EXPECT_TRUE(Contains(err, "VeltoSDK_PerformMeasurement returned 210 (VELTO_RET_TIMEOUT")) << err;
}

// A second Ctrl-C does not wait for the call: velto ends at once.
TEST_F(ToolOnline, ASecondCtrlCEndsVeltoAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Start(4));
    fake_->OnCommand("MCNG", 2, velto::test::Fields().U16(0));
    fake_->OnCommand("MCNG", 4, velto::test::Fields().U16(0));
    Background run({"measure", fake_->PortName(), "-n", "1000"}, dir_.File("out"), dir_.File("err"));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(WaitForSilence()) << ReadFile(dir_.File("err"));
    run.signal(SIGINT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Contains(ReadFile(dir_.File("err")), "velto: Ctrl-C") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Contains(ReadFile(dir_.File("err")), "velto: Ctrl-C")) << ReadFile(dir_.File("err"));
    run.signal(SIGINT);
    // (Well within the call's time-out of some ten seconds.)
    EXPECT_EQ(run.waitAtMost(std::chrono::seconds(5)), 130) << ReadFile(dir_.File("err"));
}

TEST_F(ToolOnline, AConnectionTheInstrumentClosedIsNamedAsSuch) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    fake_->OnCommand("MCNG", 2, velto::test::Fields().U16(0));
    fake_->OnCommand("MCNG", 4, velto::test::Fields().U16(0));
    // The measurement's start: the connection closed in place of its
    // answer.
    fake_->OnCommand("COMS", 3, [this](const FakeInstrument::Request&) {
        fake_->Inject(FakeInstrument::Fault::Close);
        return FakeInstrument::Reply(velto::test::Fields());
    });
    const Outcome o = RunVelto({"measure", fake_->PortName()});
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_TRUE(Contains(o.err, "velto: " + fake_->PortName() +
                                    ": the instrument closed the TCP connection (or the network between broke) during "))
        << o.err;
    EXPECT_FALSE(Contains(o.err, "no instrument is connected at that number")) << o.err;
}

}  // namespace
