// An application whose SIGTERM handler calls exit(), as programs write it,
// while main is inside the library's calls: calls on two simulated
// instruments and on a number not connected (a warning logged), each of
// which takes the registry's lock for a moment, in a tight loop.  A thread
// sends the signal to main after a pause drawn from the seed that the first
// argument gives (0 to 20 ms after the loop began): the handler lands inside
// whatever call main was making, the registry's lock or the logger's held
// now and then.  exit() runs the library's end there.  The process must end
// with code 0 (the handler's); a hang is the runner's to see.  Exit codes:
// 0; 2 a bad argument; 3 a connect that failed; 4 no signal came.  POSIX.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "VeltoSDK.h"
#include "support/SignalAfterPause.h"

namespace {
std::atomic<bool> g_looping{false};

extern "C" void EndOnSignal(int) { std::exit(0); }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    struct sigaction action {};
    action.sa_handler = &EndOnSignal;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGTERM, &action, nullptr) != 0) return 2;
    if (VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE) != VELTO_RET_OK) return 3;
    int numbers[2] = {-1, -1};
    const char* models[2] = {"Halvo_1", "Brask_1"};
    for (int i = 0; i < 2; ++i) {
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s", models[i]);
        if (VeltoSDK_Connect(&port, &numbers[i]) > VELTO_RET_WARNING) return 3;
    }
    velto::test::SignalAfterPause(g_looping, seed);
    g_looping.store(true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        for (int no : numbers) {
            int32_t id = 0;
            int warning = 0;
            VeltoSDK_GetConnectionId(no, &id);
            VeltoSDK_GetWarning(no, &warning);
        }
        int warning = 0;
        VeltoSDK_GetWarning(7, &warning);
    }
    return 4;
}
