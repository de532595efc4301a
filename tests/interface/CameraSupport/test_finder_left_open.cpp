// An application that opens the finder of a simulated Rilko and returns
// from main without disconnecting (tests/programs/finder_left_open.cpp):
// the camera and the instrument's worker still run at the process's exit,
// and the library lets the process end at once, with the program's own
// exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/BuiltProgram.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace {

struct ProgramRun {
    bool started = false;
    bool ended = false;  // within the limit (else it was killed)
    long exitCode = -1;
    std::chrono::milliseconds elapsed{0};
};

// Runs the program without arguments and waits for it at most `limit`.
ProgramRun RunWithin(const std::string& path, std::chrono::milliseconds limit) {
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
#ifdef _WIN32
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + path + "\"";
    if (!::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return run;
    run.started = true;
    run.ended = ::WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!run.ended) {
        ::TerminateProcess(process.hProcess, 255);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) run.exitCode = static_cast<long>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
#else
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return run;
    run.started = true;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start >= limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.elapsed = limit;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.ended = true;
    run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return run;
}

TEST(FinderLeftOpen, TheProcessEndsWithinFiveSecondsWithItsExitCode) {
    const std::string path = velto::test::BuiltProgramPath(VELTO_FINDER_LEFT_OPEN_PATH);
    // A hang is waited for a while longer, so that it shows as such and not
    // as the test's own time-out.
    const ProgramRun run = RunWithin(path, std::chrono::seconds(30));
    ASSERT_TRUE(run.started) << path;
    ASSERT_TRUE(run.ended) << "still running after 30 s";
    EXPECT_EQ(run.exitCode, 0) << "1 to 5: the step that failed; anything else: the exit itself";
    EXPECT_LT(run.elapsed, std::chrono::seconds(5));
}

}  // namespace
