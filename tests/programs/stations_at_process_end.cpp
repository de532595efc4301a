// An application that ends its process while eight stations (simulated
// instruments, the camera models with their finders on and a Tavik in
// trigger mode 1 among them, so the library's workers run as well) are
// each inside calls on a thread of their own.  The first argument says how
// it ends, once every station has made a round of calls:
//   thread   another thread ends the process (ExitProcess on Windows,
//            exit() elsewhere);
//   exit     main calls exit();
//   return   main returns.
// A second argument "quiet" has the stations make only calls that log
// nothing (no reading).  Whether the library logs is the environment's
// (VeltoSDK_LOG, VeltoSDK_LOGLEVEL).  The process must end with code 0: a
// hang is the runner's to see.  Exit codes: 0; 2 a bad argument; 3 a
// connect or setting that failed.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

#include "VeltoSDK.h"

namespace {
struct Station {
    const char* model;
    bool finder;   // the finder camera on: the camera model's worker runs
    bool trigger;  // trigger mode 1: the trigger poller runs
};
constexpr Station kStations[] = {
    {"Rilko_1", true, false}, {"Rilko_2", true, false}, {"Pavor_1", true, false}, {"Quibra_1", true, false},
    {"Tavik_1", false, true}, {"Halvo_1", false, false}, {"Brask_1", false, false}, {"Wexo_3", false, false},
};
constexpr int kCount = static_cast<int>(sizeof kStations / sizeof kStations[0]);

std::atomic<int> g_rounds{0};
bool g_quiet = false;

// One station's calls, for ever: a reading (which logs), or calls that log
// nothing; each round counted once.
void Calls(int no) {
    bool counted = false;
    for (;;) {
        int warning = 0;
        int32_t id = 0;
        VeltoSDK_GetWarning(no, &warning);
        VeltoSDK_GetConnectionId(no, &id);
        if (!g_quiet && VeltoSDK_PerformMeasurement(no) <= VELTO_RET_WARNING) {
            int32_t status = VELTO_MEASUREMENT_RUNNING;
            for (int polls = 0; polls < 50 && status != VELTO_MEASUREMENT_IDLE; ++polls)
                if (VeltoSDK_PollingMeasurement(no, &status) > VELTO_RET_WARNING) break;
            VeltoSDK_LoadLatestData(no);
        }
        if (!counted) {
            counted = true;
            g_rounds.fetch_add(1);
        }
    }
}

[[noreturn]] void EndTheProcess() {
#ifdef _WIN32
    ::ExitProcess(0);
#else
    std::exit(0);
#endif
}
}  // namespace

int main(int argc, char** argv) {
    const char* how = argc > 1 ? argv[1] : "";
    g_quiet = argc > 2 && std::strcmp(argv[2], "quiet") == 0;
    const bool byThread = std::strcmp(how, "thread") == 0;
    if (!byThread && std::strcmp(how, "exit") != 0 && std::strcmp(how, "return") != 0) return 2;
    if (VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE) != VELTO_RET_OK) return 3;
    for (const Station& station : kStations) {
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s", station.model);
        int32_t no = -1;
        if (VeltoSDK_Connect(&port, &no) > VELTO_RET_WARNING) return 3;
        if (station.finder && VeltoSDK_SetFinderEnable(no, 1) > VELTO_RET_WARNING) return 3;
        if (station.trigger && VeltoSDK_SetTriggerMode(no, 1) > VELTO_RET_WARNING) return 3;
        std::thread(Calls, static_cast<int>(no)).detach();
    }
    while (g_rounds.load() < kCount) std::this_thread::yield();
    if (byThread) {
        std::thread(EndTheProcess).detach();
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (std::strcmp(how, "exit") == 0) std::exit(0);
    return 0;
}
