// An application in C++ whose SIGTERM handler calls exit() while main
// measures in a loop on a static velto::Instrument: exit() runs that
// Instrument's destructor (its disconnect) on the very thread whose
// measure() the signal interrupted, then the library's end.  The first
// argument names the port: an IP name connects it, any other is a model
// simulated (calibrated first).  A thread sends the signal to main after a
// pause drawn from the seed that the second argument gives (0 to 20 ms
// after the loop began, each measure() taking well under a millisecond):
// the handler lands anywhere in a measure(), inside its exchanges, its
// waits and its locks.  The process must end with code 0 (the handler's);
// a hang is the runner's to see.  Exit codes: 0; 2 a bad argument; 3 a
// connect or calibration that failed; 4 no signal came.  POSIX.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/SignalAfterPause.h"
#include "velto/velto.hpp"

namespace {
std::atomic<bool> g_looping{false};

extern "C" void EndOnSignal(int) { std::exit(0); }

velto::Instrument Open(const std::string& port) {
    try {
        if (port.rfind("IP", 0) == 0) return velto::connect(port);
        velto::Instrument simulated = velto::simulate(port);
        simulated.calibrate();
        return simulated;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "static_instrument_at_signal: %s\n", e.what());
        std::exit(3);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string port = argv[1];
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    struct sigaction action {};
    action.sa_handler = &EndOnSignal;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGTERM, &action, nullptr) != 0) return 2;
    static velto::Instrument local = Open(port);
    velto::test::SignalAfterPause(g_looping, seed);
    g_looping.store(true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        try {
            (void)local.measure();
        } catch (const velto::Error&) {
            // (A failed reading is no failure here: the loop goes on.)
        }
    }
    return 4;
}
