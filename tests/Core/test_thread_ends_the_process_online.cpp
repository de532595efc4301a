// The process ended by exit() on another thread while a thread is inside a
// call on a TCP instrument that answers that call late: a reading, a
// getter and a calibration on a Halvo, and a connect
// (programs/ended_inside_a_call.cpp, which loads the library at run time
// after registering an exit handler, so that the handler runs once the
// library's end and the destruction of its objects of static storage are
// over).  Each kind's call is made once answered first, so that its way
// through the library (its code tables, the class table, the transports'
// factory) has been taken before the end; the program ends the process once
// the second call's command has reached the instrument (the instrument's
// side says so, not a time).  exit() stops no thread: while a call is
// inside, the library's objects of static storage are left as they are, the
// registry's end gives the calls on its connections up and closes them
// within its bound (remote mode off after the call's command, the late
// reply dropped), and the process ends with exit()'s code, no sanitizer's
// report.  A connect in flight is not the registry's: the instrument
// answers it only once the exit handler runs, and it goes on with the
// library's tables whole, its class found, to be refused as the library
// has ended and closed.  (Before: the class table was gone by then, the
// connect found no class for the instrument and left it in its command
// mode.)  POSIX: on Windows the process's end stops every other thread
// before the library's objects are destroyed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/BuiltProgram.h"
#include "support/FakeInstrument.h"
#include "support/GoFile.h"
#include "support/OwnAddress.h"
#include "support/ProgramRun.h"
#include "support/TestHelpers.h"

#ifndef _WIN32

#if !defined(VELTO_ENDED_INSIDE_A_CALL_PATH) || !defined(VELTO_LIBRARY_PATH)
#error "VELTO_ENDED_INSIDE_A_CALL_PATH and VELTO_LIBRARY_PATH must name the program and the library"
#endif

namespace thread_ends_the_process {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The end's bound (2 s), and what a loaded machine is allowed beyond it.
constexpr auto kEndAtMost = 3500ms;
// The instrument's pause before it answers the held call: well past the
// grace the end gives an exchange in flight (25 ms), well inside the end's
// bound for the closing commands that follow.
constexpr int kLateMs = 600;

struct Kind {
    const char* name;     // the program's argument
    const char* code;     // the command the held call waits on
    std::int32_t variant;
    bool connected;       // the call runs on a connection of the registry's
    int net;              // the instruments' addresses: 127.<own>.<net>.<run>
    const char* after;    // what the instrument gets after that command
};
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const Kind kKinds[] = {
    // The end closes a connection with a call in flight: remote mode off.
    {"reading", "MEAS", 0, true, 240, "COMS_1(0) "},
    {"getter", "CLSG", 6, true, 241, "COMS_1(0) "},
    {"calibration", "CALB", 0, true, 242, "COMS_1(0) "},
    // A connect goes on with the rest of the model's connect, and closes
    // the connection it made as the library has ended.
    {"connect", "LANG", 8, false, 243, "INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_1(0) "},
};

// A Halvo of protocol 1 that answers every command of the kinds at once,
// but the kind's own from its second request on: after kLateMs, or (a
// connect's) once the file `answer` exists.
std::unique_ptr<FakeInstrument> StartHalvo(const Kind& kind, int host, const std::string& answer) {
    auto fake = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(kind.net, host)));
    EXPECT_TRUE(fake->Ready());
    if (!fake->Ready()) return {};
    velto::test::ScriptHalvoConnect(*fake, 1);
    velto::test::ScriptHalvoMeasuring(*fake);
    fake->OnCommand("CLSG", 6, Fields().U16(1));
    fake->OnCommand("CALB", 0, Fields());
    fake->OnCommand("STSG", 4, Fields().U16(1));
    auto seen = std::make_shared<std::atomic<int>>(0);
    const std::string code = kind.code;
    const std::int32_t variant = kind.variant;
    const bool connected = kind.connected;
    fake->SetReplyHook([seen, code, variant, connected, answer](const FakeInstrument::Request& r,
                                                                FakeInstrument::Reply& reply) {
        if (r.codeText != code || r.variant != variant || seen->fetch_add(1) == 0) return true;
        if (connected) reply.delayMs = kLateMs;
        else velto::test::WaitForGoFile(answer, std::chrono::seconds(30));
        return true;
    });
    return fake;
}

// The number of requests of the kind's command the instrument received.
int Count(const FakeInstrument& fake, const Kind& kind) {
    int n = 0;
    for (const FakeInstrument::Request& r : fake.Requests()) n += r.codeText == kind.code && r.variant == kind.variant;
    return n;
}

// What the instrument received after the held call's command, as
// "CODE_variant " each (remote mode's field in brackets).
std::string AfterTheHeldCall(const FakeInstrument& fake, const Kind& kind) {
    std::string after;
    int n = 0;
    for (const FakeInstrument::Request& r : fake.Requests()) {
        if (n >= 2) {
            after += r.codeText + "_" + std::to_string(r.variant);
            if (r.codeText == "COMS" && r.variant == 1) after += "(" + std::to_string(r.Fields().at(0)) + ")";
            after += " ";
        }
        n += r.codeText == kind.code && r.variant == kind.variant;
    }
    return after;
}

void SetVariable(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

class ThreadEndsTheProcess : public testing::TestWithParam<Kind> {};

// Three runs each: every one ends with code 0 (no sanitizer's report) within
// the end's bound of the exit() call, the instrument closed as a disconnect
// closes it; the connect's instrument gets the rest of the connect, then
// remote mode off.
TEST_P(ThreadEndsTheProcess, InsideACallOnALateInstrumentEachRunEndsCleanWithinTheBound) {
    constexpr int kRuns = 3;
    const Kind& kind = GetParam();
    const std::string path = velto::test::BuiltProgramPath(VELTO_ENDED_INSIDE_A_CALL_PATH);
    const std::string stampPath = testing::TempDir() + "velto_ended_inside_" + std::to_string(velto::test::OwnOctet()) +
                                  "_" + kind.name + ".txt";
    // (LeakSanitizer's check at the process's end faults in its tracer in
    // this program, which loads the library at run time and ends with a
    // thread inside a call; what the end leaves is reachable anyway, and
    // the linked programs' tests of the ends check for leaks.)
    const char* asan = std::getenv("ASAN_OPTIONS");
    const velto::test::EnvVarGuard noLeakCheck("ASAN_OPTIONS",
                                               std::string(asan != nullptr ? asan : "") + ":detect_leaks=0");
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string answer = stampPath + ".answer";
        std::remove(answer.c_str());
        const auto fake = StartHalvo(kind, run + 1, answer);
        ASSERT_NE(fake, nullptr);
        SetVariable("VELTO_END_LIBRARY", velto::test::BuiltProgramPath(VELTO_LIBRARY_PATH));
        SetVariable("VELTO_END_PORT", fake->PortName());
        SetVariable("VELTO_END_STAMP", stampPath);
        SetVariable("VELTO_END_GO", stampPath + ".go");
        SetVariable("VELTO_END_ANSWER", answer);
        std::remove(stampPath.c_str());
        const FakeInstrument* f = fake.get();
        const velto::test::GoFileWhen inside({{stampPath + ".go", [f, &kind] { return Count(*f, kind) >= 2; }}});
        const velto::test::ProgramRun ran = velto::test::RunWithin(path, std::chrono::seconds(60), {kind.name});
        const Clock::time_point ended = Clock::now();
        long long exited = 0;
        std::ifstream(stampPath) >> exited;
        std::remove(stampPath.c_str());
        std::remove(answer.c_str());
        ASSERT_TRUE(ran.started);
        ASSERT_TRUE(ran.ended) << "still running after 60 s";
        ASSERT_EQ(ran.exitCode, 0) << "1: a sanitizer's report; 2: a bad argument; 3: the first call failed; 5: the "
                                      "held call's command never reached the instrument; -1: a signal ended it";
        ASSERT_GT(exited, 0) << "exit() was not called";
        const auto took = ended - Clock::time_point(Clock::duration(exited));
        EXPECT_LT(took, kEndAtMost) << std::chrono::duration<double>(took).count() << " s from exit()";
        EXPECT_TRUE(fake->WaitForNoConnection(30000)) << "still connected";
        EXPECT_EQ(AfterTheHeldCall(*fake, kind), kind.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, ThreadEndsTheProcess, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace thread_ends_the_process

#endif
