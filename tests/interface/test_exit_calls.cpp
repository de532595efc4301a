// Calls made while the process ends: a C program whose exit handler
// (registered as main's first statement) calls and disconnects, a C++
// program whose global velto::Instrument, assigned in main, disconnects in
// its destructor, and a C++ program whose exit handler reads every
// simulated model again after main read it (tests/programs).  Each runs
// as a process of its own; the library's registry and tables must still be
// whole then, and the process must end with the program's own exit code
// (not a crash or a sanitizer's report).
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "support/BuiltProgram.h"
#include "support/ProgramRun.h"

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
