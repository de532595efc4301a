// Runs a program of the build as a process of its own, with the arguments
// given (plain words, none by default), and waits for its end within a
// limit (killing it after that): whether it started, whether it ended in
// time, its exit code (-1 for a process that a signal ended, and that
// signal) and how long it ran.  `beforeKill`, where given, sees the process
// id of a run that ran out its limit before it is killed (POSIX; to read
// its stacks).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace velto::test {

struct ProgramRun {
    bool started = false;
    bool ended = false;  // within the limit (else it was killed)
    long exitCode = -1;
    int signal = 0;  // the signal that ended the process, where one did (POSIX)
    std::chrono::milliseconds elapsed{0};
};

inline ProgramRun RunWithin(const std::string& path, std::chrono::milliseconds limit,
                            const std::vector<std::string>& arguments = {},
                            const std::function<void(long)>& beforeKill = {}) {
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
#ifdef _WIN32
    (void)beforeKill;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + path + "\"";
    for (const std::string& argument : arguments) commandLine += " " + argument;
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
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return run;
    run.started = true;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start >= limit) {
            if (beforeKill) beforeKill(static_cast<long>(pid));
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
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
#endif
    return run;
}

}  // namespace velto::test
