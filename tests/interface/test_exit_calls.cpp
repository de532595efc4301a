// Calls made while the process ends: a C program whose exit handler
// (registered as main's first statement) calls and disconnects, a C++
// program whose global velto::Instrument, assigned in main, disconnects in
// its destructor, and a C++ program whose exit handler reads every
// simulated model again after main read it (tests/programs).  Each runs
// as a process of its own; the library's registry and tables must still be
// whole then, and the process must end with the program's own exit code
// (not a crash or a sanitizer's report).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/BuiltProgram.h"
#include "support/ProgramRun.h"
#include "support/TestHelpers.h"

namespace exit_calls {

struct ExitProgram {
    const char* name;
    const char* path;
};
void PrintTo(const ExitProgram& program, std::ostream* out) { *out << program.name; }

class ExitCalls : public testing::TestWithParam<ExitProgram> {};

TEST_P(ExitCalls, RunWhileTheProcessEndsAndTheProcessEndsWithItsOwnCode) {
    const std::string path = velto::test::BuiltProgramPath(GetParam().path);
    const velto::test::ProgramRun run = velto::test::RunWithin(path, std::chrono::seconds(60));
    ASSERT_TRUE(run.started) << path;
    ASSERT_TRUE(run.ended) << "still running after 60 s";
    EXPECT_EQ(run.exitCode, 0) << "1: a sanitizer's report; 2 to 9: a step of main failed; 10 and above: a step "
                                  "at the exit; -1: a signal ended it";
}

INSTANTIATE_TEST_SUITE_P(Programs, ExitCalls,
                         testing::Values(ExitProgram{"CExitHandler", VELTO_EXIT_HANDLER_CALLS_PATH},
                                         ExitProgram{"CppGlobalInstrument", VELTO_GLOBAL_INSTRUMENT_PATH},
                                         ExitProgram{"CppExitHandlerReadsEveryModel", VELTO_EXIT_HANDLER_READINGS_PATH}),
                         [](const testing::TestParamInfo<ExitProgram>& info) { return std::string(info.param.name); });

// Eight simulated stations in calls, each on a thread of its own (the
// camera models' and the trigger poller's workers running too), as the
// process ends: ended by another thread (ExitProcess on Windows), by exit()
// from main or by main's return; with the library logging every call to a
// folder or not logging; with readings or with calls that log nothing.  On
// Windows the end stops every thread wherever it was, inside the logger's
// or the device-class table's lock too, and the DLL's statics must not
// wait for them.  Each way runs kRuns times, four processes at a time, each
// within a watchdog: every run ends, with code 0.
struct EndWay {
    const char* name;
    const char* how;
    bool logging;
    bool quiet;
};
void PrintTo(const EndWay& way, std::ostream* out) { *out << way.name; }

class StationsAtProcessEnd : public testing::TestWithParam<EndWay> {};

TEST_P(StationsAtProcessEnd, EveryRunEnds) {
    constexpr int kRuns = 24;
    constexpr int kAtOnce = 4;
    const EndWay& way = GetParam();
    const std::string path = velto::test::BuiltProgramPath(VELTO_STATIONS_AT_PROCESS_END_PATH);
    velto::test::TempDir logs("velto_end_logs_");
    ASSERT_TRUE(logs.ok());
    const velto::test::EnvVarGuard folder("VeltoSDK_LOG", way.logging ? std::optional<std::string>(logs.path())
                                                                      : std::nullopt);
    const velto::test::EnvVarGuard level("VeltoSDK_LOGLEVEL", way.logging ? std::optional<std::string>("DEBUG")
                                                                          : std::nullopt);
    std::vector<std::string> arguments{way.how};
    if (way.quiet) arguments.emplace_back("quiet");
    std::atomic<int> next{0};
    std::atomic<int> hung{0};
    std::atomic<int> failed{0};
    std::mutex codesMutex;
    std::string codes;
    std::vector<std::thread> runners;
    for (int r = 0; r < kAtOnce; ++r) {
        runners.emplace_back([&] {
            while (next.fetch_add(1) < kRuns) {
                const velto::test::ProgramRun run = velto::test::RunWithin(path, std::chrono::seconds(60), arguments);
                if (!run.started || !run.ended) {
                    hung.fetch_add(run.started ? 1 : 0);
                    failed.fetch_add(run.started ? 0 : 1);
                } else if (run.exitCode != 0) {
                    failed.fetch_add(1);
                    const std::lock_guard<std::mutex> lock(codesMutex);
                    codes += " " + std::to_string(run.exitCode);
                }
            }
        });
    }
    for (std::thread& t : runners) t.join();
    EXPECT_EQ(hung.load(), 0) << "runs of " << kRuns << " still running after 60 s";
    EXPECT_EQ(failed.load(), 0) << "runs of " << kRuns << " that did not start or ended with another code:" << codes
                                << " (3: a connect failed; -1: a signal ended it)";
}

// (Windows: the ways with readings in flight are not run there yet. The
// end's closing of the instruments can still wait for ever for the process
// heap's lock, which a thread stopped inside an allocation holds, inside the
// threads library and the C runtime: about 1 run in 20 under wine.)
INSTANTIATE_TEST_SUITE_P(
    Ends, StationsAtProcessEnd,
    testing::Values(
#ifndef _WIN32
        EndWay{"ThreadLogging", "thread", true, false}, EndWay{"ThreadNotLogging", "thread", false, false},
        EndWay{"ExitLogging", "exit", true, false}, EndWay{"ExitNotLogging", "exit", false, false},
        EndWay{"ReturnLogging", "return", true, false}, EndWay{"ReturnNotLogging", "return", false, false},
#endif
        EndWay{"ThreadQuietCalls", "thread", false, true}),
    [](const testing::TestParamInfo<EndWay>& info) { return std::string(info.param.name); });

}  // namespace exit_calls

// A worker thread still measuring when the process ends (main returns,
// main calls exit(), or an exit handler disconnects the worker's number
// meanwhile), each way run 100 times, eight processes at a time: every run
// ends with code 0 and its buffered result line written.
#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace exit_calls {

struct EndedRun {
    int status = -1;
    bool resultWritten = false;
};

// Runs the program with one argument, its stdout in `outPath`, with the
// environment of this process and the variables of `extra` ("NAME=value").
EndedRun RunEndingProgram(const std::string& path, const char* how, const std::string& outPath,
                          const std::vector<std::string>& extra = {}) {
    EndedRun run;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(how), nullptr};
    std::vector<std::string> variables = extra;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string variable(*e);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || variable.substr(0, variable.find('=')) == x.substr(0, x.find('='));
        if (!replaced) variables.push_back(variable);
    }
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, env.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return run;
    run.status = status;
    std::ifstream out(outPath);
    std::stringstream text;
    text << out.rdbuf();
    run.resultWritten = text.str().rfind("result: ", 0) == 0;
    return run;
}

TEST(ExitCallsThread, AWorkerStillMeasuringWhenTheProcessEndsNeverCrashesItNorLosesItsOutput) {
    const std::string path = velto::test::BuiltProgramPath(VELTO_CALLS_WHILE_PROCESS_ENDS_PATH);
    constexpr int kRunsEachWay = 100;
    constexpr int kAtOnce = 8;
    for (const char* how : {"return", "exit", "atexit"}) {
        std::atomic<int> crashed{0};
        std::atomic<int> lost{0};
        std::atomic<int> next{0};
        std::vector<std::thread> runners;
        for (int r = 0; r < kAtOnce; ++r) {
            runners.emplace_back([&, r] {
                const std::string out = testing::TempDir() + "calls_while_process_ends_" + std::to_string(::getpid()) +
                                        "_" + std::to_string(r) + ".txt";
                while (next.fetch_add(1) < kRunsEachWay) {
                    const EndedRun run = RunEndingProgram(path, how, out);
                    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) crashed.fetch_add(1);
                    if (!run.resultWritten) lost.fetch_add(1);
                }
                std::remove(out.c_str());
            });
        }
        for (std::thread& t : runners) t.join();
        EXPECT_EQ(crashed.load(), 0) << how << ": runs of " << kRunsEachWay << " that crashed or failed";
        EXPECT_EQ(lost.load(), 0) << how << ": runs of " << kRunsEachWay << " whose result line was lost";
    }
}

// A SIGTERM handler that calls exit() (as programs write it) while main is
// inside the library's calls, which take the registry's lock, and the
// logger's, for a moment each: the library's end, which exit() runs there,
// waits for no lock the interrupted call holds.  120 runs, each with its own
// seed for the moment of the signal, eight at a time, each within a
// watchdog: every run ends with the handler's code 0.
TEST(ExitFromSignalHandler, ExitInAHandlerThatInterruptedACallEnds) {
    const std::string path = velto::test::BuiltProgramPath(VELTO_EXIT_FROM_SIGNAL_HANDLER_PATH);
    constexpr int kRuns = 120;
    constexpr int kAtOnce = 8;
    std::atomic<int> next{0};
    std::atomic<int> hung{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> runners;
    for (int r = 0; r < kAtOnce; ++r) {
        runners.emplace_back([&] {
            for (int seed = next.fetch_add(1); seed < kRuns; seed = next.fetch_add(1)) {
                const velto::test::ProgramRun run =
                    velto::test::RunWithin(path, std::chrono::seconds(30), {std::to_string(seed)});
                if (run.started && !run.ended) hung.fetch_add(1);
                else if (!run.started || run.exitCode != 0) failed.fetch_add(1);
            }
        });
    }
    for (std::thread& t : runners) t.join();
    EXPECT_EQ(hung.load(), 0) << "runs of " << kRuns << " still running after 30 s";
    EXPECT_EQ(failed.load(), 0) << "runs of " << kRuns << " that ended with another code than 0";
}

// The library loaded and unloaded 120 times with connections left open and
// a hold taken and given back: each unload frees them (the program checks
// its resident memory), the library leaves the process's mappings, and the
// next load starts anew (numbers from 0, ids from 1).
TEST(ExitCallsThread, UnloadingTheLibraryFreesEveryConnectionItHeld) {
    const std::string path = velto::test::BuiltProgramPath(VELTO_DLOPEN_CYCLES_PATH);
    const std::string out = testing::TempDir() + "dlopen_cycles_" + std::to_string(::getpid()) + ".txt";
    // (The leak checker of a sanitizer build would report the tables kept
    // by design for each load: the program measures its memory itself.)
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0";
    const EndedRun run = RunEndingProgram(path, VELTO_LIBRARY_PATH, out, {options});
    std::ifstream printed(out);
    std::stringstream text;
    text << printed.rdbuf();
    std::remove(out.c_str());
    ASSERT_TRUE(WIFEXITED(run.status)) << "a signal ended it";
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << "2: no load or unload (or still mapped); 3: a call failed; 4: memory grew; 5: a load "
                                           "met an earlier one's numbers: " << text.str();
}

}  // namespace exit_calls
#endif
