// An application that forgets to join its worker: one thread measures a
// simulated Halvo in a loop through the C interface while main prints its
// result line (to a buffered stdout) and ends the process, with the worker
// still calling.  The first argument says how it ends:
//   return   main returns;
//   exit     main calls exit();
//   atexit   main returns, and an exit handler registered first reads the
//            warning and disconnects the worker's number meanwhile.
// The process must end with code 0 and its result line written; a crash
// ends it by a signal.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "VeltoSDK.h"

namespace {
std::atomic<int> g_readings{0};
int g_number = -1;

// Counts the readings made whole (the calls fail with 100 once the
// library's registry has ended).
void Measure() {
    for (;;) {
        if (VeltoSDK_PerformMeasurement(g_number) > VELTO_RET_WARNING) continue;
        std::int32_t status = VELTO_MEASUREMENT_RUNNING;
        int ret = VELTO_RET_OK;
        while (status != VELTO_MEASUREMENT_IDLE && ret <= VELTO_RET_WARNING)
            ret = VeltoSDK_PollingMeasurement(g_number, &status);
        double values[39];
        if (ret <= VELTO_RET_WARNING && VeltoSDK_LoadLatestData(g_number) <= VELTO_RET_WARNING &&
            VeltoSDK_GetLatestDataSpec(g_number, 1, values) <= VELTO_RET_WARNING)
            g_readings.fetch_add(1);
    }
}

void AtExit() {
    int bits = 0;
    VeltoSDK_GetWarning(g_number, &bits);
    VeltoSDK_Disconnect(g_number);
}
}  // namespace

int main(int argc, char** argv) {
    const char* how = argc > 1 ? argv[1] : "return";
    if (std::strcmp(how, "atexit") == 0) std::atexit(AtExit);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", "Halvo_1");
    if (VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE) != VELTO_RET_OK) return 2;
    if (VeltoSDK_Connect(&port, &g_number) > VELTO_RET_WARNING) return 3;
    if (VeltoSDK_PerformZeroCalibration(g_number) > VELTO_RET_WARNING) return 4;
    if (VeltoSDK_PerformWhiteCalibration(g_number) > VELTO_RET_WARNING) return 5;
    std::int32_t status = 0;
    if (VeltoSDK_GetCalibrationStatus(g_number, &status) > VELTO_RET_WARNING) return 6;
    if (status == VELTO_CALIBRATION_STATUS_GLOSS_MISSING && VeltoSDK_PerformGlossCalibration(g_number) > VELTO_RET_WARNING)
        return 7;
    std::thread(Measure).detach();
    while (g_readings.load() < 1) std::this_thread::yield();
    std::printf("result: %d reading(s) made\n", g_readings.load());
    if (std::strcmp(how, "exit") == 0) std::exit(0);
    return 0;
}
