// The library's end with eight TCP instruments connected: a program of its
// own (programs/instruments_at_the_end.cpp) connects eight scripted
// instruments at the library's port and returns from main, idle or with a
// status read in flight on some, and the test times the end from main's
// return to the process's end.  The end gives every link up at once, then
// closes every instrument at once, each on a thread of its own against the
// one bound of 2 s: the process ends within about 2.1 s of main's return
// however many are silent or slow, and every instrument that answers gets
// every closing command its model sends (remote mode off; the camera models'
// camera off first; protocol 4's wake-on read and shutdown), even one that
// answers each only after 0.45 s; the silent ones are sent the first.
// Where no thread starts, the end closes them one after another, each
// within its share of what is left of the bound (about 0.25 s each of
// eight): a Windows DLL (its end runs as it detaches), and a process whose
// address space has no room left for a thread's stack; then a slow
// instrument gets its first closing command alone.  On Windows the
// process's end also stops the program's other threads before the
// library's end, and an instrument whose call they had in flight stays
// theirs: it gets nothing more, and the end waits out its share.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/BuiltProgram.h"
#include "support/GoFile.h"
#include "support/ProgramRun.h"

#ifndef VELTO_INSTRUMENTS_AT_THE_END_PATH
#error "VELTO_INSTRUMENTS_AT_THE_END_PATH must name the program"
#endif

// A sanitizer's runtime reserves terabytes of address space and fails
// rather than goes on without room: no limit of it there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_END_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_END_SANITIZED 1
#endif
#endif

namespace library_end {

using velto::test::FakeInstrument;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The end's bound, and what a test allows a loaded machine beyond it.
constexpr auto kEndAtMost = 3500ms;
// A slow instrument's pause before each reply to a closing command: more
// than a share of the bound over eight (0.25 s), and three of them (protocol
// 4 with wake-on 1) well inside the bound.
constexpr int kSlowMs = 450;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

void UnsetVariable(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

// Whether the end closes every instrument at once, on threads of its own:
// everywhere but in a Windows DLL, whose end runs as it detaches.
#ifdef _WIN32
constexpr bool kEndClosesAtOnce = false;
#else
constexpr bool kEndClosesAtOnce = true;
#endif

// A model as the end closes it: what its connect sends, and what its close
// sends, each answered (remote mode's and the camera's field in brackets).
struct Model {
    const char* name;
    std::uint16_t version;
    const char* product;
    const char* connect;
    const char* closing;
    const char* firstClosing;
    bool camera;
    // Trigger mode 1 set after its connect (the program's commands for it
    // are part of `connect`): its worker polls the trigger.
    bool trigger = false;
};
const Model kHalvo1{"Halvo 1", 1, "Halvo", "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 ", "COMS_1(0) ", "COMS_1(0) ", false};
// Wake-on 1: the shutdown follows the wake-on read.
const Model kHalvo4{"Halvo 4", 4, "Halvo", "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 ", "COMS_1(0) DEVG_23 DEVS_25 ",
                    "COMS_1(0) ", false};
// A camera model: its connect's checks; it closes with the camera off, then
// remote mode off.
const Model kRilko1{"Rilko 1", 1, "Rilko",
                    "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_4 MCNG_24 MTRG_1 CLSG_1 MCNG_4 CLSG_6 STSG_7 ",
                    "CAIS_3(0) COMS_1(0) ", "CAIS_3(0) ", true};
// The trigger poller's model, switched to trigger mode 1 after its connect
// (the request cleared, then the mode set); wake-on 1: it closes as
// protocol 4 does.
const Model kTavik1{"Tavik 1 in trigger mode 1", 1, "Tavik",
                    "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 CAIG_11 COMS_4 COMS_2 ", "COMS_1(0) DEVG_23 DEVS_25 ",
                    "COMS_1(0) ", false, true};
const Model* const kModels[] = {&kHalvo1, &kHalvo4, &kRilko1};

// How an instrument answers its closing commands: each at once, each after
// a pause, or none (it falls silent at the first: no reply to it).
enum class Answers { AtOnce, Slowly, Never };
const char* Name(Answers a) { return a == Answers::AtOnce ? "at once" : a == Answers::Slowly ? "slowly" : "never"; }

struct Instrument {
    const Model* model;
    Answers answers;
    int pauseMs = kSlowMs;  // Slowly: before each reply
    bool callInFlight = false;
};

std::unique_ptr<FakeInstrument> Start(const Instrument& in, int net, int host) {
    auto fake = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(net, host)));
    if (!fake->Ready()) return {};
    velto::test::ScriptHalvoConnect(*fake, in.model->version);
    fake->OnCommand("INIG", 0, Fields().I32(12345678).Text(in.model->product, 32).I32(840).I32(1024).I32(1000));
    if (in.model->camera) {
        // An idle camera model with nothing to say at its connect's checks.
        velto::test::ScriptIdleCameraSupport(*fake);
        velto::test::ScriptQuietRilkoChecks(*fake);
    }
    if (in.model->trigger) {
        // Its camera image size at the connect; trigger mode 1, and never a
        // request.
        fake->OnCommand("CAIG", 11, Fields().U16(140).U16(140));
        fake->OnCommand("COMS", 4, Fields());
        fake->OnCommand("COMS", 2, Fields());
        fake->OnCommand("COMG", 2, Fields().U16(1));
        fake->OnCommand("COMG", 4, Fields().U16(0));
    }
    // The closing commands, each answered as `in` says.
    FakeInstrument* f = fake.get();
    const Answers answers = in.answers;
    const int pause = in.pauseMs;
    const auto closing = [f, answers, pause](Fields fields) {
        return [f, answers, pause, fields](const FakeInstrument::Request& r) {
            FakeInstrument::Reply reply(fields);
            // Remote mode on at the connect is answered at once.
            if (r.codeText == "COMS" && r.Fields().at(0) != 0) return reply;
            // Silent: no reply, and the end sends nothing more in that
            // session (the next connect, after an unload, is answered).
            if (answers == Answers::Never) f->Inject(FakeInstrument::Fault::NoReply, 1);
            if (answers == Answers::Slowly) reply.delayMs = pause;
            return reply;
        };
    };
    fake->OnCommand("COMS", 1, closing(Fields()));
    fake->OnCommand("CAIS", 3, closing(Fields()));
    fake->OnCommand("DEVG", 23, closing(Fields().U16(1)));
    fake->OnCommand("DEVS", 25, closing(Fields()));
    return fake;
}

// What an instrument received after each of its connects, a text a
// session ("CODE_variant ", remote mode's and the camera's field in
// brackets), and whether each connect sent what the model's sends.  The
// workers of the camera model and of one in trigger mode 1 poll the trigger
// switch (COMG 2; the latter the request too, COMG 4) all along, as the
// camera model's connect reads it: those are left out, counted per
// session in `polls` where given, and `endsOnAPoll` says of each session
// whether a poll was the last thing it received.
std::vector<std::string> ClosingsOf(const FakeInstrument& fake, const Model& model, bool* connectsAsExpected,
                                    std::vector<int>* polls = nullptr, std::vector<bool>* endsOnAPoll = nullptr) {
    std::vector<std::string> sessions;
    std::vector<int> polled;
    std::vector<bool> lastPolled;
    // (Read once the program's last connection has ended: a closing command
    // it left unanswered is recorded in the instrument's own time.  Under
    // wine a socket whose thread the process's end stopped inside a call
    // may close well after the process: seen at over 10 s on a loaded
    // machine.)
    EXPECT_TRUE(fake.WaitForNoConnection(30000)) << "still connected";
    for (const FakeInstrument::Request& r : fake.Requests()) {
        if ((r.codeText == "LANG" && r.variant == 8) || sessions.empty()) {
            sessions.emplace_back();
            polled.push_back(0);
            lastPolled.push_back(false);
        }
        // The identity questions the link asks after the connect (a reply
        // alike one it heard a moment before may be its copy) are the
        // link's own, not the model's, and belong to the exchange that
        // asked: a poll's question leaves its session ending on the poll.
        const std::string_view connect = model.connect;
        const bool connected = sessions.back().size() >= connect.size() && sessions.back().rfind(connect, 0) == 0;
        if (connected && r.codeText == "INIG" && (r.variant == 0 || r.variant == 9)) continue;
        const bool switchPoll = (model.camera || model.trigger) && r.codeText == "COMG" && r.variant == 2;
        const bool requestPoll = model.trigger && r.codeText == "COMG" && r.variant == 4;
        lastPolled.back() = switchPoll || requestPoll;
        if (switchPoll) ++polled.back();
        if (switchPoll || requestPoll) continue;
        // (A session begins with the connect's protocol query.)
        sessions.back() += r.codeText + "_" + std::to_string(r.variant);
        if ((r.codeText == "COMS" && r.variant == 1) || r.codeText == "CAIS")
            sessions.back() += "(" + std::to_string(r.Fields().at(0)) + ")";
        sessions.back() += " ";
    }
    if (polls != nullptr) *polls = polled;
    if (endsOnAPoll != nullptr) *endsOnAPoll = lastPolled;
    *connectsAsExpected = true;
    std::vector<std::string> closings;
    const std::string connect = model.connect;
    for (const std::string& session : sessions) {
        if (session.rfind(connect, 0) != 0) {
            *connectsAsExpected = false;
            std::printf("a connect of %s sent %s\n", model.name, session.c_str());
        }
        closings.push_back(session.size() >= connect.size() ? session.substr(connect.size()) : std::string());
    }
    return closings;
}

// The same of an instrument connected once: what it received after its
// connect; whether that was the one connect, as the model's.
std::string ClosingOf(const FakeInstrument& fake, const Model& model, bool* connectAsExpected = nullptr,
                      bool* endedOnAPoll = nullptr) {
    bool connected = false;
    std::vector<bool> endsOnAPoll;
    const std::vector<std::string> closings = ClosingsOf(fake, model, &connected, nullptr, &endsOnAPoll);
    if (connectAsExpected != nullptr) *connectAsExpected = connected && closings.size() == 1;
    if (endedOnAPoll != nullptr) *endedOnAPoll = !endsOnAPoll.empty() && endsOnAPoll.front();
    return closings.empty() ? std::string() : closings.front();
}

struct Ending {
    bool ran = false;  // started, ended within the limit, exit code 0, main returned
    Clock::duration took{};
};

// Runs the program against `fakes` (the environment names the rest) and
// times its end; the program is killed after 60 s.  Its end begins once
// the status read of each instrument that `calls` picks has reached it
// (the go-ahead of VELTO_END_GO).
Ending RunTheEnd(const std::vector<std::unique_ptr<FakeInstrument>>& fakes, const std::string& calls) {
    const std::string stampPath =
        testing::TempDir() + "velto_end_stamp_" + std::to_string(velto::test::OwnOctet()) + ".txt";
    std::string ports;
    std::vector<const FakeInstrument*> called;
    for (std::size_t i = 0; i < fakes.size(); ++i) {
        ports += (ports.empty() ? "" : ",") + fakes[i]->PortName();
        if (calls == "1" || (i < calls.size() && calls[i] == '1')) called.push_back(fakes[i].get());
    }
    SetVariable("VELTO_END_PORTS", ports);
    SetVariable("VELTO_END_STAMP", stampPath);
    SetVariable("VELTO_END_CALLS", calls);
    SetVariable("VELTO_END_GO", stampPath + ".go");
    std::remove(stampPath.c_str());
    const velto::test::GoFileWhen inFlight({{stampPath + ".go", [called] {
                                                 for (const FakeInstrument* f : called)
                                                     if (!f->WaitForRequest("STSG", 4, 0, 0)) return false;
                                                 return true;
                                             }}});
    const velto::test::ProgramRun run = velto::test::RunWithin(
        velto::test::BuiltProgramPath(VELTO_INSTRUMENTS_AT_THE_END_PATH), std::chrono::seconds(60));
    const Clock::time_point ended = Clock::now();
    Ending e;
    long long returned = 0;
    std::ifstream(stampPath) >> returned;
    std::remove(stampPath.c_str());
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.ended) << "still running after 60 s";
    EXPECT_EQ(run.exitCode, 0) << "2: a variable missing; 3: a connect, call or hold failed; 4: no limit set; 5: a "
                                  "status read never reached its instrument";
    EXPECT_GT(returned, 0) << "main did not return";
    e.ran = run.started && run.ended && run.exitCode == 0 && returned > 0;
    e.took = ended - Clock::time_point(Clock::duration(returned));
    return e;
}

std::vector<std::unique_ptr<FakeInstrument>> StartAll(const std::vector<Instrument>& instruments, int net, int& host) {
    std::vector<std::unique_ptr<FakeInstrument>> fakes;
    for (const Instrument& in : instruments) {
        fakes.push_back(Start(in, net, host++));
        EXPECT_NE(fakes.back(), nullptr) << "no listener at " << velto::test::OwnAddress(net, host - 1);
        if (!fakes.back()) fakes.clear();
        if (fakes.empty()) break;
    }
    return fakes;
}

std::string CallsOf(const std::vector<Instrument>& instruments) {
    std::string calls;
    for (const Instrument& in : instruments) calls += in.callInFlight ? '1' : '0';
    return calls;
}

TEST(LibraryEnd, EightInstrumentsCloseWithinTheEndsBoundEachThatAnswersGettingRemoteOff) {
    struct Case {
        const char* name;
        std::uint16_t version;  // the Halvo's protocol version
        bool callsInFlight;
        int silentEvery;  // every n-th instrument (from the first) falls silent; 1: all
        const char* closingOfAnAnsweringOne;
    };
    const Case cases[] = {
        {"Halvo 1, idle, all silent", 1, false, 1, ""},
        {"Halvo 4, idle, every other silent", 4, false, 2, "COMS_1(0) DEVG_23 "},
        // (On Windows the process's end stops the other threads first: the
        // calls in flight keep their instruments, which get nothing more.)
#ifdef _WIN32
        {"Halvo 1, a call in flight on each, every other silent", 1, true, 2, "STSG_4 "},
#else
        {"Halvo 1, a call in flight on each, every other silent", 1, true, 2, "STSG_4 COMS_1(0) "},
#endif
    };
    int net = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FakeInstrument>> fakes;
        for (int i = 0; i < 8; ++i) {
            auto fake = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(209, 10 * net + i)));
            ASSERT_TRUE(fake->Ready());
            velto::test::ScriptHalvoConnect(*fake, c.version);
            fake->OnCommand("DEVG", 23, Fields().U16(0));
            if (i % c.silentEvery == 0) {
                // Silent from its connect on: it answers remote mode on, and
                // nothing after (the status read has no answer anyway).
                FakeInstrument* f = fake.get();
                fake->OnCommand("COMS", 1, [f](const FakeInstrument::Request& r) {
                    if (r.Fields().at(0) == 0) f->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
                    return FakeInstrument::Reply(Fields());
                });
            }
            fakes.push_back(std::move(fake));
        }
        ++net;
        const Ending end = RunTheEnd(fakes, c.callsInFlight ? "1" : "0");
        ASSERT_TRUE(end.ran);
        std::printf("%s: the end took %.3f s\n", c.name, Seconds(end.took));
        EXPECT_LT(end.took, kEndAtMost) << "the end took " << Seconds(end.took) << " s";
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("instrument " + std::to_string(i));
            const std::string closing = ClosingOf(*fakes[static_cast<std::size_t>(i)], kHalvo1);
            if (i % c.silentEvery != 0) {
                EXPECT_EQ(closing, c.closingOfAnAnsweringOne);
            } else if (std::string(c.closingOfAnAnsweringOne).find("COMS_1(0)") != std::string::npos ||
                       !c.callsInFlight) {
                EXPECT_NE(closing.find("COMS_1(0)"), std::string::npos) << closing << "remote mode off never sent";
            }
        }
    }
}

// What an instrument received after its connect (`closing`), against what
// the rule of the end gives it: on a thread of its own (`threaded`) one
// that answers gets its model's every closing command, slow or not, and a
// silent one the first; closed in turn within a share of the bound (about
// 0.25 s of eight) one that answers each only after 0.45 s gets its first
// command alone (the share ends before the reply), and one quicker at
// least that and nothing its model does not send.
// On Windows the process's end stops every other thread first: a worker
// stopped inside its poll (`endedOnAPoll`: the instrument's last request)
// keeps its device's call lock, and the instrument gets nothing more, as
// one with a call in flight.
bool KeptByAWorkerStoppedInItsPoll(const std::string& closing, bool endedOnAPoll) {
    return !kEndClosesAtOnce && endedOnAPoll && closing.empty();
}

void ExpectTheClosing(const Instrument& in, const std::string& closing, bool threaded, bool endedOnAPoll = false) {
    const std::string call = in.callInFlight ? "STSG_4 " : "";
    if (!kEndClosesAtOnce && in.callInFlight) {
        // The process's end stopped the thread of the call first.
        EXPECT_EQ(closing, call);
    } else if (KeptByAWorkerStoppedInItsPoll(closing, endedOnAPoll)) {
        // (Nothing more to expect.)
    } else if (in.answers == Answers::Never || (!threaded && in.answers == Answers::Slowly && in.pauseMs >= kSlowMs)) {
        EXPECT_EQ(closing, call + in.model->firstClosing);
    } else if (threaded) {
        EXPECT_EQ(closing, call + in.model->closing);
    } else {
        EXPECT_EQ(closing.rfind(call + in.model->firstClosing, 0), 0u) << closing;
        EXPECT_EQ((call + in.model->closing).rfind(closing, 0), 0u) << closing;
    }
}

std::string Describe(std::size_t i, const Instrument& in) {
    return "instrument " + std::to_string(i) + ", " + in.model->name + ", answering " + Name(in.answers) +
           (in.answers == Answers::Slowly ? " (" + std::to_string(in.pauseMs) + " ms)" : "") +
           (in.callInFlight ? ", a call in flight" : "");
}

// Each instrument of an end: its connect the model's, the one session, and
// its closing as the rule gives it (the first `threaded` on threads of their
// own, the rest in turn).
// Prints how many of those that answer got every closing command, and how
// many of all got remote mode off.
void ExpectTheClosings(const std::vector<Instrument>& instruments,
                       const std::vector<std::unique_ptr<FakeInstrument>>& fakes, std::size_t threaded) {
    int answering = 0;
    int closedWhole = 0;
    int remoteOff = 0;
    int keptByAPoll = 0;
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        const Instrument& in = instruments[i];
        SCOPED_TRACE(Describe(i, in));
        bool connected = false;
        bool endedOnAPoll = false;
        const std::string closing = ClosingOf(*fakes[i], *in.model, &connected, &endedOnAPoll);
        EXPECT_TRUE(connected) << "its connect was not the model's, or not one";
        ExpectTheClosing(in, closing, i < threaded, endedOnAPoll);
        if (KeptByAWorkerStoppedInItsPoll(closing, endedOnAPoll)) ++keptByAPoll;
        const std::string call = in.callInFlight ? "STSG_4 " : "";
        if (in.answers != Answers::Never) {
            ++answering;
            if (closing == call + in.model->closing) ++closedWhole;
        }
        if (closing.find("COMS_1(0)") != std::string::npos) ++remoteOff;
    }
    std::printf("  %d of %d answering got every closing command; %d of %zu got remote mode off\n", closedWhole,
                answering, remoteOff, instruments.size());
    if (!kEndClosesAtOnce) std::printf("  %d kept by a worker stopped inside its poll\n", keptByAPoll);
}

// Eight instruments of three models, each answering every closing command
// only after 0.45 s (protocol 4 with wake-on 1 sends three, the camera
// model two), some silent among them: each that answers gets all of its
// closing commands, and the end ends within the bound (it waits for the
// slowest: 3 x 0.45 s; for a silent one, the bound).  Closed one after
// another in their shares (Windows), each gets its first command alone.
TEST(LibraryEndParallel, SlowInstrumentsGetEveryClosingCommandWithinTheBound) {
    struct Case {
        const char* name;
        std::vector<Instrument> instruments;
        Clock::duration atLeast;
    };
    const Case cases[] = {
        {"eight answering slowly",
         {{&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly}, {&kHalvo1, Answers::Slowly},
          {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly}, {&kHalvo1, Answers::Slowly},
          {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly}},
         3 * std::chrono::milliseconds(kSlowMs) - 100ms},
        {"six answering slowly, two silent",
         {{&kHalvo1, Answers::Never}, {&kHalvo4, Answers::Slowly}, {&kRilko1, Answers::Slowly},
          {&kHalvo1, Answers::Slowly}, {&kRilko1, Answers::Never}, {&kHalvo4, Answers::Slowly},
          {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly}},
         1900ms},
    };
    int host = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fakes = StartAll(c.instruments, 211, host);
        ASSERT_EQ(fakes.size(), c.instruments.size());
        const Ending end = RunTheEnd(fakes, CallsOf(c.instruments));
        ASSERT_TRUE(end.ran);
        std::printf("%s: the end took %.3f s\n", c.name, Seconds(end.took));
        EXPECT_LT(end.took, kEndAtMost) << Seconds(end.took) << " s";
        if (kEndClosesAtOnce) {
            EXPECT_GE(end.took, c.atLeast) << Seconds(end.took) << " s";
        }
        ExpectTheClosings(c.instruments, fakes, kEndClosesAtOnce ? c.instruments.size() : 0);
    }
}

// The process ends with exit() inside a hold of the first of eight slow
// instruments: the ending thread holds its call lock, so it closes that one
// itself (with all of the bound, as the others close on threads of their
// own), and each gets every closing command (on Windows, in turn, each its
// first).
TEST(LibraryEndParallel, AnEndInsideAHoldClosesTheHeldInstrumentToo) {
    const std::vector<Instrument> instruments = {
        {&kHalvo4, Answers::Slowly}, {&kRilko1, Answers::Slowly}, {&kHalvo1, Answers::Slowly},
        {&kHalvo4, Answers::Slowly}, {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly},
        {&kHalvo1, Answers::Slowly}, {&kRilko1, Answers::Slowly}};
    int host = 40;
    const auto fakes = StartAll(instruments, 211, host);
    ASSERT_EQ(fakes.size(), instruments.size());
    SetVariable("VELTO_END_HOLD", "1");
    const Ending end = RunTheEnd(fakes, CallsOf(instruments));
    UnsetVariable("VELTO_END_HOLD");
    ASSERT_TRUE(end.ran);
    std::printf("an end inside a hold: the end took %.3f s\n", Seconds(end.took));
    EXPECT_LT(end.took, kEndAtMost) << Seconds(end.took) << " s";
    ExpectTheClosings(instruments, fakes, kEndClosesAtOnce ? instruments.size() : 0);
}

// The process ends with quick_exit(), which runs nothing of the library's
// end: no instrument gets a closing command (the page says so, as of
// _exit()).
TEST(LibraryEndParallel, AQuickExitSendsTheInstrumentsNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows C runtime of the tests has no quick_exit";
#endif
    const std::vector<Instrument> instruments = {{&kHalvo4, Answers::AtOnce}, {&kHalvo1, Answers::AtOnce}};
    int host = 45;
    const auto fakes = StartAll(instruments, 211, host);
    ASSERT_EQ(fakes.size(), instruments.size());
    SetVariable("VELTO_END_QUICK", "1");
    const Ending end = RunTheEnd(fakes, "0");
    UnsetVariable("VELTO_END_QUICK");
    ASSERT_TRUE(end.ran);
    for (std::size_t i = 0; i < fakes.size(); ++i) {
        SCOPED_TRACE(Describe(i, instruments[i]));
        EXPECT_EQ(ClosingOf(*fakes[i], *instruments[i].model), "") << "a closing command after quick_exit()";
    }
}

#if defined(__linux__) && !defined(VELTO_END_SANITIZED)
// No room in the address space for a thread's stack at the end (a
// resource limit): the devices for which no thread starts close in the
// ending thread, one after another, each within its share of what is left
// of the bound: with room for none, all eight; with room for two, the first
// two on threads of their own (every closing command) and the other six in
// turn (each slow one its first command alone).  The end keeps its bound.
TEST(LibraryEndParallel, WhereNoThreadStartsTheDevicesCloseInTurnWithinTheBound) {
    const std::vector<Instrument> instruments = {
        {&kHalvo4, Answers::Slowly}, {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly},
        {&kRilko1, Answers::Slowly}, {&kHalvo1, Answers::Slowly}, {&kHalvo4, Answers::Slowly},
        {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Slowly}};
    int host = 50;
    for (const std::size_t room : {0, 2}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " threads");
        const auto fakes = StartAll(instruments, 211, host);
        ASSERT_EQ(fakes.size(), instruments.size());
        SetVariable("VELTO_END_THREAD_ROOM", std::to_string(room));
        const Ending end = RunTheEnd(fakes, CallsOf(instruments));
        UnsetVariable("VELTO_END_THREAD_ROOM");
        ASSERT_TRUE(end.ran);
        std::printf("room for %zu threads: the end took %.3f s\n", room, Seconds(end.took));
        EXPECT_LT(end.took, kEndAtMost) << Seconds(end.took) << " s";
        ExpectTheClosings(instruments, fakes, room);
    }
}
#endif

// A seeded random mix over several rounds: eight instruments, each of a
// random model, answering its closing commands at once, after a random
// pause (0.2 to 0.45 s each) or never, some with a call in flight: every
// end keeps its bound, and each instrument gets what the rule gives it.
// The program's limit (60 s) is the watchdog of each end.
TEST(LibraryEndParallel, ARandomMixOfAnsweringSlowAndSilentInstrumentsKeepsTheRule) {
    constexpr int kRounds = 4;
    int host = 70;
    for (int round = 0; round < kRounds; ++round) {
        const unsigned seed = 208u + static_cast<unsigned>(round);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<Instrument> instruments;
        for (int i = 0; i < 8; ++i) {
            Instrument in{kModels[random() % 3], static_cast<Answers>(random() % 3)};
            in.pauseMs = 200 + static_cast<int>(random() % 251);
            in.callInFlight = random() % 4 == 0;
            instruments.push_back(in);
        }
        const auto fakes = StartAll(instruments, 211, host);
        ASSERT_EQ(fakes.size(), instruments.size());
        const Ending end = RunTheEnd(fakes, CallsOf(instruments));
        ASSERT_TRUE(end.ran);
        std::printf("seed %u: the end took %.3f s\n", seed, Seconds(end.took));
        EXPECT_LT(end.took, kEndAtMost) << Seconds(end.took) << " s";
        ExpectTheClosings(instruments, fakes, kEndClosesAtOnce ? instruments.size() : 0);
    }
}

// The library loaded at run time, eight instruments connected (slow ones
// and silent ones, camera models and ones in trigger mode 1, whose workers
// poll), then unloaded with them connected, three times, the first time
// at once, then after 0.15 s and 0.3 s of their workers' polling: each
// unload keeps the end's bound and closes them as the end does (on POSIX
// at once, on threads the unload joins: the process has no thread more
// after it, and none runs the unmapped code; a Windows DLL in turn, under
// the loader lock, the workers stopped and joined there), each next load
// starts anew (its numbers from 0), and the program ends cleanly.
TEST(LibraryEndParallel, AnUnloadWithSlowInstrumentsLeavesNoThreadBehind) {
    const std::vector<Instrument> instruments = {
        {&kRilko1, Answers::Slowly}, {&kHalvo4, Answers::Never}, {&kTavik1, Answers::Slowly},
        {&kHalvo1, Answers::Slowly}, {&kRilko1, Answers::Never}, {&kHalvo1, Answers::AtOnce},
        {&kRilko1, Answers::Slowly}, {&kTavik1, Answers::Never}};
    constexpr int kCycles = 3;
    int host = 110;
    const auto fakes = StartAll(instruments, 211, host);
    ASSERT_EQ(fakes.size(), instruments.size());
    const std::string stampPath =
        testing::TempDir() + "velto_unload_stamp_" + std::to_string(velto::test::OwnOctet()) + ".txt";
    std::string ports;
    for (const auto& fake : fakes) ports += (ports.empty() ? "" : ",") + fake->PortName();
    SetVariable("VELTO_END_LIBRARY", velto::test::BuiltProgramPath(VELTO_LIBRARY_PATH));
    SetVariable("VELTO_END_PORTS", ports);
    SetVariable("VELTO_END_STAMP", stampPath);
    SetVariable("VELTO_END_CYCLES", std::to_string(kCycles));
    std::string trigger;
    std::vector<const FakeInstrument*> polling;
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        trigger += instruments[i].model->trigger ? '1' : '0';
        if (instruments[i].model->trigger) polling.push_back(fakes[i].get());
    }
    SetVariable("VELTO_END_TRIGGER", trigger);
    // The unloads after a pause go ahead once each worker in trigger mode 1
    // has polled in their cycle (its connect's session, the cycle's, begins
    // with the protocol query).
    const std::string go = stampPath + ".go";
    SetVariable("VELTO_END_GO", go);
    std::vector<velto::test::GoFileWhen::Step> steps;
    for (int cycle = 1; cycle < kCycles; ++cycle) {
        steps.push_back({go + "." + std::to_string(cycle), [polling, cycle] {
                             for (const FakeInstrument* f : polling) {
                                 int session = -1;
                                 bool polled = false;
                                 for (const FakeInstrument::Request& r : f->Requests()) {
                                     if (r.codeText == "LANG" && r.variant == 8) ++session;
                                     if (session == cycle && r.codeText == "COMG" && r.variant == 2) polled = true;
                                 }
                                 if (!polled) return false;
                             }
                             return true;
                         }});
    }
    const velto::test::GoFileWhen polled(std::move(steps));
    // (The leak checker of a sanitizer build would report the tables kept
    // by design for each load.)
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan != nullptr ? asan : "";
    SetVariable("ASAN_OPTIONS", asanBefore + ":detect_leaks=0");
    const velto::test::ProgramRun run = velto::test::RunWithin(
        velto::test::BuiltProgramPath(VELTO_UNLOAD_WITH_INSTRUMENTS_PATH), std::chrono::seconds(60));
    UnsetVariable("VELTO_END_TRIGGER");
    UnsetVariable("VELTO_END_GO");
    if (asan != nullptr) {
        SetVariable("ASAN_OPTIONS", asanBefore);
    } else {
        UnsetVariable("ASAN_OPTIONS");
    }
    std::ifstream stamps(stampPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stamps, line);) lines.push_back(line);
    stamps.close();
    std::remove(stampPath.c_str());
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.ended) << "still running after 60 s";
    EXPECT_EQ(run.exitCode, 0) << "-1: a signal ended it; 2: no load or unload (or still loaded); 3: a connect "
                                  "or trigger mode change failed; 4: a load's numbers not from 0; 5: a worker "
                                  "that never polled; 6: a thread more after an unload: "
                               << (lines.empty() ? std::string() : lines.back());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCycles));
    for (const std::string& line : lines) {
        const long long ms = std::atoll(line.c_str());
        std::printf("an unload took %.3f s\n", ms / 1000.0);
        EXPECT_LT(std::chrono::milliseconds(ms), kEndAtMost) << line;
    }
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        SCOPED_TRACE(Describe(i, instruments[i]));
        bool connected = false;
        std::vector<int> polls;
        const std::vector<std::string> closings = ClosingsOf(*fakes[i], *instruments[i].model, &connected, &polls);
        EXPECT_TRUE(connected) << "a connect was not the model's";
        ASSERT_EQ(closings.size(), static_cast<std::size_t>(kCycles));
        for (const std::string& closing : closings) ExpectTheClosing(instruments[i], closing, kEndClosesAtOnce);
        // The worker ran before the unloads that came after a pause: the
        // end had a running worker to stop.
        if (instruments[i].model->trigger) {
            for (int cycle = 1; cycle < kCycles; ++cycle)
                EXPECT_GT(polls[static_cast<std::size_t>(cycle)], 0) << "no trigger poll before unload " << cycle;
        }
    }
}

}  // namespace library_end
