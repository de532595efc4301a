// An application whose process another thread ends with exit() while a
// thread of its own is inside a call on a TCP instrument that answers that
// call late.  The first argument names the call:
//   reading      VeltoSDK_PerformMeasurement
//   getter       VeltoSDK_GetUserCalibrationEnable
//   calibration  VeltoSDK_PerformWhiteCalibration
//   connect      VeltoSDK_Connect (the instrument is not connected before)
// It connects the instrument that VELTO_END_PORT names (but for a connect),
// makes the call once (answered: the call's way through the library, its
// tables among it, has been taken before the end), then makes it again on a
// thread of its own and waits for the file VELTO_END_GO, which the test
// makes once that call's command has reached the instrument
// (support/GoFile.h).  Then another thread writes the moment (the steady
// clock's count, which every process of the machine shares) to the file
// VELTO_END_STAMP and calls exit(0); main waits meanwhile.  The process
// must end with code 0 (a sanitizer's report ends it with 1); a hang is the
// runner's to see.  Exit codes: 0; 2 a bad argument or a variable missing;
// 3 the first call failed; 5 no go-ahead within 30 s.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "VeltoSDK.h"
#include "support/GoFile.h"

namespace {
int g_no = -1;
const char* g_port = nullptr;

int Connect() {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", g_port);
    int32_t no = -1;
    const int ret = VeltoSDK_Connect(&port, &no);
    if (ret <= VELTO_RET_WARNING) g_no = no;
    return ret;
}

// The call of each kind, its return.
int Call(const char* kind) {
    if (std::strcmp(kind, "reading") == 0) return VeltoSDK_PerformMeasurement(g_no);
    if (std::strcmp(kind, "getter") == 0) {
        int32_t enabled = 0;
        return VeltoSDK_GetUserCalibrationEnable(g_no, &enabled);
    }
    if (std::strcmp(kind, "calibration") == 0) return VeltoSDK_PerformWhiteCalibration(g_no);
    const int ret = Connect();
    if (ret <= VELTO_RET_WARNING) VeltoSDK_Disconnect(g_no);
    return ret;
}

const char* g_stamp = nullptr;

[[noreturn]] void EndTheProcess() {
    if (std::FILE* out = std::fopen(g_stamp, "w")) {
        std::fprintf(out, "%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::fclose(out);
    }
    std::exit(0);
}
}  // namespace

int main(int argc, char** argv) {
    const char* kind = argc > 1 ? argv[1] : "";
    g_port = std::getenv("VELTO_END_PORT");
    g_stamp = std::getenv("VELTO_END_STAMP");
    const char* go = std::getenv("VELTO_END_GO");
    if (g_port == nullptr || g_stamp == nullptr || go == nullptr) return 2;
    bool known = false;
    for (const char* k : {"reading", "getter", "calibration", "connect"}) known = known || std::strcmp(kind, k) == 0;
    if (!known) return 2;
    const bool connects = std::strcmp(kind, "connect") == 0;
    if (!connects && Connect() > VELTO_RET_WARNING) return 3;
    if (Call(kind) > VELTO_RET_WARNING) return 3;
    std::thread([kind] { Call(kind); }).detach();
    if (!velto::test::WaitForGoFile(go, std::chrono::seconds(30))) return 5;
    std::thread(EndTheProcess).detach();
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
