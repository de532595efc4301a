// velto against the project's scripted instrument over loopback TCP: a
// Halvo that answers the connect sequence, then falls silent or closes the
// connection. Ctrl-C during a call the silent instrument never answers
// ends velto with status 130 once velto has given the instrument up, a
// second after the Ctrl-C (the terminal told so at once); Ctrl-C during a
// connect ends it after the same second; a second Ctrl-C at once; a closed
// connection is named as such. An instrument that falls silent, or closes
// the connection, under the first call after the connect ends the run at
// that call, named with its code: within the one call's time-outs. A
// serial line that one velto holds is refused to another, root's included,
// and left as the holder has it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/HeldLineSettings.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using velto::test::FakeInstrument;

class ToolOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // On 127.<own>.171.<host> and the library's default port, where velto (a
    // process of its own) looks.
    void Start(int host) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(171, host)));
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

// One Ctrl-C during a call the silent instrument never answers: velto
// waits for it kGiveUpAfter (a second), then gives the instrument up (a
// disconnect from another thread, which still tries remote mode off within
// its 2 s), and ends with status 130 and the file whole, within about 3 s
// of the Ctrl-C, where the call's own time-outs would hold it 22 s.
TEST_F(ToolOnline, CtrlCDuringACallToASilentInstrumentGivesItUpWithinTheBound) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    // The conditions answer (area 0, mode colour and gloss); the first
    // command of the measurement stays unanswered.
    fake_->OnCommand("MCNG", 2, velto::test::Fields().U16(0));
    fake_->OnCommand("MCNG", 4, velto::test::Fields().U16(0));
    const std::string file = dir_.File("series.cgats");
    Background run({"measure", fake_->PortName(), "-n", "1000", "-o", file}, dir_.File("out"), dir_.File("err"));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(WaitForSilence()) << ReadFile(dir_.File("err"));
    const std::size_t asked = fake_->RequestCount();
    const auto signalled = std::chrono::steady_clock::now();
    run.signal(SIGINT);
    const int status = run.waitAtMost(std::chrono::seconds(60));
    const auto took = std::chrono::steady_clock::now() - signalled;
    const std::string err = ReadFile(dir_.File("err"));
    EXPECT_EQ(status, 130) << err;
    // (The bound velto states is about 3 s; loaded machines get more.)
    EXPECT_GE(took, std::chrono::milliseconds(900)) << "the call in flight gets its second";
    EXPECT_LT(took, std::chrono::seconds(7)) << std::chrono::duration<double>(took).count() << " s\n" << err;
    EXPECT_TRUE(Contains(err, "velto: Ctrl-C: velto ends once the call in progress returns; an instrument that does "
                              "not answer it within 1 s is given up (disconnected)"))
        << err;
    EXPECT_TRUE(Contains(err, "velto: " + fake_->PortName() + " did not answer within 1000 ms of Ctrl-C: velto gives "
                                   "it up (disconnects it)"))
        << err;
    EXPECT_TRUE(Contains(err, "velto: interrupted after 0 readings")) << err;
    // The call velto gave up is said in a technician's words, velto.hpp's
    // for a program (its disconnect()) left out.
    EXPECT_TRUE(Contains(err, "velto gave the instrument up after Ctrl-C, as it did not answer: check that the "
                              "instrument is switched on"))
        << err;
    EXPECT_FALSE(Contains(err, "velto::Instrument::disconnect()")) << err;
    // Given up: the call cut short, remote mode off tried once (it goes
    // unanswered), nothing more: all velto sent, once its connection ended.
    EXPECT_TRUE(fake_->WaitForNoConnection(10000)) << "velto's connection never ended";
    std::string after;
    const std::vector<FakeInstrument::Request> sent = fake_->Requests();
    for (std::size_t i = asked; i < sent.size(); ++i)
        after += sent[i].codeText + "_" + std::to_string(sent[i].variant) + " ";
    EXPECT_EQ(after, "COMS_1 ");
    // The file is whole: a CGATS file with its header and an empty table.
    const std::string cgats = ReadFile(file);
    EXPECT_TRUE(Contains(cgats, "BEGIN_DATA")) << cgats;
    EXPECT_TRUE(Contains(cgats, "END_DATA")) << cgats;
}

// Ctrl-C during a connect to a peer that accepts and never answers: the
// connect cannot be given up, so velto leaves it and ends with 130 after
// the same second, where the connect's own time-outs take about 5.3 s.
TEST_F(ToolOnline, CtrlCDuringAConnectEndsVeltoWithoutWaitingForIt) {
    fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(171, 5)));
    ASSERT_TRUE(fake_->Ready());  // (nothing scripted: the connect sequence goes unanswered)
    Background run({"info", fake_->PortName()}, dir_.File("out"), dir_.File("err"));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(WaitForSilence()) << ReadFile(dir_.File("err"));
    const auto signalled = std::chrono::steady_clock::now();
    run.signal(SIGINT);
    const int status = run.waitAtMost(std::chrono::seconds(60));
    const auto took = std::chrono::steady_clock::now() - signalled;
    const std::string err = ReadFile(dir_.File("err"));
    EXPECT_EQ(status, 130) << err;
    EXPECT_LT(took, std::chrono::seconds(4)) << std::chrono::duration<double>(took).count() << " s\n" << err;
    EXPECT_TRUE(Contains(err, "velto: the connect to " + fake_->PortName() + " cannot be given up")) << err;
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

// A connection the instrument closed: velto names the call and its code,
// then tells a technician what to do; the library's words for a program
// ("a number whose link failed stays connected ... disconnect, then connect
// again") only with --verbose.
TEST_F(ToolOnline, AConnectionTheInstrumentClosedIsNamedAsSuch) {
    const struct {
        int host;
        bool verbose;
    } runs[] = {{2, false}, {8, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.verbose ? "--verbose" : "plain");
        ASSERT_NO_FATAL_FAILURE(Start(run.host));
        fake_->OnCommand("MCNG", 2, velto::test::Fields().U16(0));
        fake_->OnCommand("MCNG", 4, velto::test::Fields().U16(0));
        // The measurement's start: the connection closed in place of its
        // answer.
        fake_->OnCommand("COMS", 3, [this](const FakeInstrument::Request&) {
            fake_->Inject(FakeInstrument::Fault::Close);
            return FakeInstrument::Reply(velto::test::Fields());
        });
        std::vector<std::string> args = {"measure", fake_->PortName()};
        if (run.verbose) args.insert(args.begin(), "--verbose");
        const Outcome o = RunVelto(args);
        EXPECT_EQ(o.status, 3) << o.err;
        EXPECT_TRUE(Contains(o.err, "velto: " + fake_->PortName() + ": VeltoSDK_PerformMeasurement returned 100 "
                                    "(VELTO_RET_CONNECTION_ERROR): the link to the instrument broke"))
            << o.err;
        EXPECT_TRUE(Contains(o.err, "check that the instrument is switched on and ready, and its cable (or its "
                                    "network) is connected, then run velto again"))
            << o.err;
        // (The library's words for a program over TCP: velto.hpp's for a
        // connected instrument's lost link.)
        EXPECT_EQ(Contains(o.err, "the link to the instrument failed (its TCP connection closed, or the network "
                                  "broke): a number whose link failed stays connected until the program disconnects "
                                  "it, so disconnect, then connect again"),
                  run.verbose)
            << o.err;
        EXPECT_FALSE(Contains(o.err, "no instrument is connected at that number")) << o.err;
    }
}

// The first call after the connect meets a closed connection: velto names
// that call and its 100 with the link's words, and makes no call after it
// (a later one would return 10 at once, and be the one named).
TEST_F(ToolOnline, AConnectionClosedUnderTheFirstCallEndsTheRunAtThatCall) {
    ASSERT_NO_FATAL_FAILURE(Start(6));
    fake_->OnCommand("MCNG", 2, [this](const FakeInstrument::Request&) {
        fake_->Inject(FakeInstrument::Fault::Close);
        return FakeInstrument::Reply(velto::test::Fields());
    });
    const Outcome o = RunVelto({"measure", fake_->PortName()});
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_TRUE(Contains(o.err, "velto: " + fake_->PortName() + ": VeltoSDK_GetMeasurementArea returned 100 "
                                "(VELTO_RET_CONNECTION_ERROR"))
        << o.err;
    EXPECT_TRUE(Contains(o.err, "the link to the instrument broke (its connection closed")) << o.err;
    EXPECT_FALSE(Contains(o.err, "returned 10 ")) << o.err;
}

// The timing of the same with an instrument that falls silent: the run
// ends once that one call's time-outs are over (twice 10 s and the
// reopening, about 22 s), where each later call would add as much.
class ToolTiming : public ToolOnline {};

TEST_F(ToolTiming, AnInstrumentSilentFromTheFirstCallEndsTheRunWithinThatCallsTimeOuts) {
    ASSERT_NO_FATAL_FAILURE(Start(7));  // (nothing after the connect is answered)
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = RunVelto({"measure", fake_->PortName()});
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_TRUE(Contains(o.err, "velto: " + fake_->PortName() + ": VeltoSDK_GetMeasurementArea returned 210 "
                                "(VELTO_RET_TIMEOUT): the instrument did not answer in time: check that the "
                                "instrument is switched on"))
        << o.err;
    // (One call: about 22 s; a second would make it 44 s.)
    EXPECT_LT(took, 40.0) << o.err;
    // (All velto sent, once its connection ended.)
    EXPECT_TRUE(fake_->WaitForNoConnection(10000)) << "velto's connection never ended";
    EXPECT_EQ(fake_->Unanswered(), 2) << "the call's exchange and its one retry, nothing after them";
}

// The serial line of the test of two processes on one line (on Linux a
// fake instrument makes a pseudo-terminal of its own for any number).
constexpr int kHeldLine = 93;

// Two processes on one serial line: velto measuring holds it, and the
// connects of a second velto (root's too: the tests run as root in CI) are
// refused in words, with nothing sent there; the line keeps the settings
// its holder has (9600 baud, two stop bits and a read timer, and the
// exclusive mode a program may set, set while it held it) and its input;
// every reading of the first is whole.
TEST_F(ToolOnline, ASerialLineOneVeltoHoldsIsRefusedToAnotherAndLeftAsItWas) {
    fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Serial(kHeldLine));
    ASSERT_TRUE(fake_->Ready());
    ScriptConnect();
    FakeInstrument& f = *fake_;
    for (const auto& [code, variant] : std::vector<std::pair<const char*, std::int32_t>>{
             {"MCNG", 2}, {"MCNG", 4}, {"MCNG", 7}, {"MCNG", 8}, {"MCNG", 9}, {"STSG", 1}, {"COMG", 3}})
        f.OnCommand(code, variant, velto::test::Fields().U16(0));
    for (const std::int32_t variant : {0, 1}) f.OnCommand("MEAS", variant, velto::test::Fields());
    f.OnCommand("COMS", 3, velto::test::Fields());
    velto::test::Fields reading;
    for (int i = 0; i < 39; ++i) reading.F32(20.0f + static_cast<float>(i));
    reading.F32(85.5f);
    f.OnCommand("MSCG", 10, reading);

    constexpr int kReadings = 20;
    const std::string file = dir_.File("held.csv");
    Background first({"measure", f.PortName(), "-n", std::to_string(kReadings), "--interval", "0.1", "--format", "csv",
                      "-o", file},
                     dir_.File("first.out"), dir_.File("first.err"));
    ASSERT_TRUE(first.started());
    const auto readings = [&f] {
        int n = 0;
        for (const FakeInstrument::Request& r : f.Requests()) n += r.codeText == "MSCG";
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readings() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(readings(), 0) << ReadFile(dir_.File("first.err"));

    // The holder's settings, read and set where root may open the line
    // beside the holder (an ordinary user's open would meet the exclusive
    // mode set here).
    const std::string device = std::getenv(("VeltoSDK_COM" + std::to_string(kHeldLine)).c_str());
    const bool root = ::geteuid() == 0;
    const int observer = root ? ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (root) {
        ASSERT_GE(observer, 0) << device << ": " << std::strerror(errno);
        ASSERT_NO_FATAL_FAILURE(velto::test::GiveHoldersSettings(observer));
        ASSERT_EQ(::ioctl(observer, TIOCEXCL), 0) << std::strerror(errno);
    }
    const std::size_t before = f.RequestCount();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const Outcome o = RunVelto({"info", f.PortName()});
        EXPECT_EQ(o.status, 3) << o.err;
        EXPECT_TRUE(Contains(o.err, "VeltoSDK_Connect returned 100")) << o.err;
        EXPECT_TRUE(Contains(o.err, "COM93's device " + device + " is open in another program (another process "
                                    "connected it through this library, root's included, or a program holds the "
                                    "line exclusively): the line was left as it was, nothing was sent there, so "
                                    "'COM93' was not connected: end that program's connection of the line first, "
                                    "or connect another port"))
            << o.err;
        EXPECT_FALSE(Contains(o.err, "plugged in")) << o.err;
    }
    std::size_t connects = 0;
    const std::vector<FakeInstrument::Request> sent = f.Requests();
    // (A connect begins with the protocol query; the holder's link may ask
    // who is there between its readings, INIG, a question of its own.)
    for (std::size_t i = before; i < sent.size(); ++i) connects += sent[i].codeText == "LANG";
    EXPECT_EQ(connects, 0u) << "a refused velto sent its connect's commands on the held line";
    if (root) {
        velto::test::ExpectHoldersSettings(observer, "a refused open");
        int exclusive = 0;
        ASSERT_EQ(::ioctl(observer, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1) << "a refused open ended the holder's exclusive use";
        ::ioctl(observer, TIOCNXCL);
        ::close(observer);
    }

    EXPECT_EQ(first.waitAtMost(std::chrono::seconds(60)), 0) << ReadFile(dir_.File("first.err"));
    std::string spectrum;
    for (int i = 0; i <= 30; ++i) spectrum += "," + std::to_string(20 + i) + ".0000";
    int whole = 0;
    const std::vector<std::string> rows = SplitLines(ReadFile(file));
    // (The spectrum whole after the unit; the columns added since velto
    // first wrote CSV come after it.)
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const bool ok = Contains(rows[i], ",percent" + spectrum + ",D65,10,COM93,") && Contains(rows[i], ",85.5000,");
        whole += ok;
        EXPECT_TRUE(ok) << "reading " << i << ": " << rows[i];
    }
    EXPECT_EQ(whole, kReadings) << ReadFile(file);
}

}  // namespace
