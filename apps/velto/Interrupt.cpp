#include "Interrupt.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#define velto_write _write
#define velto_isatty _isatty
#else
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#define velto_write write
#define velto_isatty isatty
#endif

namespace velto::cli {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
// (A progress line may stand on a terminal: the note begins on a line of
// its own there.)
volatile std::sig_atomic_t g_terminal = 0;

constexpr char kNote[] =
    "\nvelto: Ctrl-C: velto ends once the call in progress returns; an instrument that does not answer it within "
    "1 s is given up (disconnected) (Ctrl-C again ends velto at once)\n";

extern "C" void OnInterrupt(int) {
    if (g_interrupted) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    g_interrupted = 1;
    const char* note = g_terminal ? kNote : kNote + 1;
    const unsigned size = static_cast<unsigned>(sizeof kNote - (g_terminal ? 1 : 2));
    if (velto_write(2, note, size) < 0) {
        // (Nothing to be done where standard error is gone.)
    }
    // (Windows puts the default handler back before it calls this one.)
    std::signal(SIGINT, OnInterrupt);
}

// How often a watch looks for Ctrl-C (a handler may not wake a thread).
constexpr std::chrono::milliseconds kLook{20};

}  // namespace

void CatchInterrupts() {
    g_terminal = velto_isatty(2) ? 1 : 0;
    std::signal(SIGINT, OnInterrupt);
}

bool Interrupted() { return g_interrupted != 0; }

bool ReadLine(std::string& line) {
    line.clear();
#ifdef _WIN32
    // (The console ends a read at Ctrl-C.)
    return std::getline(std::cin, line) && !Interrupted();
#else
    // Short waits for input with Ctrl-C looked at between them (a blocked
    // read would go on after the handler, which the system restarts), then
    // a byte at a time, so that nothing after the line is taken from what
    // the run reads next.
    for (;;) {
        if (Interrupted()) return false;
        pollfd p{0, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(kLook.count()));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        char c = 0;
        const ssize_t n = read(0, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return !line.empty() && !Interrupted();
        if (c == '\n') return !Interrupted();
        line += c;
    }
#endif
}

AfterInterrupt::AfterInterrupt(std::function<void()> act) : act_(std::move(act)), watcher_([this] { watch(); }) {}

AfterInterrupt::~AfterInterrupt() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    ended_.notify_all();
    watcher_.join();
}

void AfterInterrupt::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ending_ && !Interrupted()) ended_.wait_for(lock, kLook);
    if (ending_ || ended_.wait_for(lock, kGiveUpAfter, [this] { return ending_; })) return;
    lock.unlock();
    try {
        act_();
    } catch (...) {
        // (What `act` could not do is its own to say.)
    }
}

}  // namespace velto::cli
