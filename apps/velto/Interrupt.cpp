#include "Interrupt.h"

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define velto_write _write
#define velto_isatty _isatty
#else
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
    "\nvelto: Ctrl-C: velto ends once the call in progress returns; an instrument that stopped answering holds the "
    "call until its own time-out has passed (Ctrl-C again ends velto at once)\n";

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

}  // namespace

void CatchInterrupts() {
    g_terminal = velto_isatty(2) ? 1 : 0;
    std::signal(SIGINT, OnInterrupt);
}

bool Interrupted() { return g_interrupted != 0; }

}  // namespace velto::cli
