// Ctrl-C, for the whole run of velto: the first one is noted
// (Interrupted()) and said on standard error at once, and velto ends with
// status 130 once the call in progress returns (a series after the reading
// in progress, its file whole). An instrument that does not answer that
// call within kGiveUpAfter is given up (AfterInterrupt, which the session
// of an instrument holds): disconnected from another thread, which ends
// the call within about 0.2 s. A connect cannot be given up: velto leaves
// it and ends. A second Ctrl-C ends velto at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace velto::cli {

// Installs the handler (main, once, before any subcommand runs).
void CatchInterrupts();
// True once Ctrl-C came.
bool Interrupted();

// Reads a line of standard input into `line` (without its line feed):
// false at the end of input, and false once Ctrl-C came, which the read
// does not outlast (a prompt ends with the run).
bool ReadLine(std::string& line);

// How long velto waits after Ctrl-C for the call in progress before it
// gives the instrument up.
inline constexpr std::chrono::milliseconds kGiveUpAfter{1000};

// While it lives, a Ctrl-C that the run has not ended by itself within
// kGiveUpAfter runs `act` on a thread of its own (once); the destructor
// waits for `act` where it runs, so what `act` uses must outlive it.
class AfterInterrupt {
public:
    explicit AfterInterrupt(std::function<void()> act);
    ~AfterInterrupt();
    AfterInterrupt(const AfterInterrupt&) = delete;
    AfterInterrupt& operator=(const AfterInterrupt&) = delete;

private:
    void watch();

    std::function<void()> act_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool ending_ = false;
    std::thread watcher_;
};

}  // namespace velto::cli
