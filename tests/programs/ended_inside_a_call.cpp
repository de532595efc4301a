// An application whose process another thread ends with exit() while a
// thread of its own is inside a call on a TCP instrument that answers that
// call late.  The first argument names the call:
//   reading      VeltoSDK_PerformMeasurement
//   getter       VeltoSDK_GetUserCalibrationEnable
//   calibration  VeltoSDK_PerformWhiteCalibration
//   connect      VeltoSDK_Connect (the instrument is not connected before)
// It registers an exit handler, then loads the library at run time (the
// path VELTO_END_LIBRARY names), as a program that loads its plug-ins does:
// the handler runs after the library's end and the destruction of the
// library's objects of static storage, which are registered after it.  It
// connects the instrument that VELTO_END_PORT names (but for a connect),
// makes the call once (answered: the call's way through the library, its
// tables among it, has been taken before the end), then makes it again on a
// thread of its own and waits for the file VELTO_END_GO, which the test
// makes once that call's command has reached the instrument
// (support/GoFile.h).  Then another thread writes the moment (the steady
// clock's count, which every process of the machine shares) to the file
// VELTO_END_STAMP and calls exit(0); main waits meanwhile.  The exit
// handler makes the file VELTO_END_ANSWER, once the registry and the
// library's objects have had their end (a test's instrument may answer a
// connect in flight only then: the registry's end does not know it, and
// gives it no grace), and waits up to 10 s for the held call to return.
// The process must end with code 0 (a sanitizer's report ends it with 1);
// a hang is the runner's to see.  Exit codes: 0; 2 a bad argument, a
// variable missing or a library that did not load; 3 the first call
// failed; 5 no go-ahead within 30 s.  POSIX.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "VeltoSDK.h"
#include "support/GoFile.h"

namespace {
// The library's functions this program calls, looked up after the load.
// (Of the header's very types: a call through another type is undefined.)
struct Functions {
    decltype(&VeltoSDK_Connect) connect = nullptr;
    decltype(&VeltoSDK_Disconnect) disconnect = nullptr;
    decltype(&VeltoSDK_PerformMeasurement) measure = nullptr;
    decltype(&VeltoSDK_GetUserCalibrationEnable) userCalibrationEnable = nullptr;
    decltype(&VeltoSDK_PerformWhiteCalibration) whiteCalibration = nullptr;
};
Functions g_f;

template <class F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

int g_no = -1;
const char* g_port = nullptr;
const char* g_stamp = nullptr;
const char* g_answer = nullptr;
std::atomic<bool> g_heldCallReturned{false};

int Connect() {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", g_port);
    int32_t no = -1;
    const int ret = g_f.connect(&port, &no);
    if (ret <= VELTO_RET_WARNING) g_no = no;
    return ret;
}

// The call of each kind, its return.
int Call(const char* kind) {
    if (std::strcmp(kind, "reading") == 0) return g_f.measure(g_no);
    if (std::strcmp(kind, "getter") == 0) {
        int32_t enabled = 0;
        return g_f.userCalibrationEnable(g_no, &enabled);
    }
    if (std::strcmp(kind, "calibration") == 0) return g_f.whiteCalibration(g_no);
    const int ret = Connect();
    if (ret <= VELTO_RET_WARNING) g_f.disconnect(g_no);
    return ret;
}

void MakeFile(const char* path, long long value) {
    if (std::FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%lld\n", value);
        std::fclose(out);
    }
}

[[noreturn]] void EndTheProcess() {
    MakeFile(g_stamp, static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::exit(0);
}

extern "C" void AfterTheLibrarysEnd() {
    MakeFile(g_answer, 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!g_heldCallReturned.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

int main(int argc, char** argv) {
    const char* kind = argc > 1 ? argv[1] : "";
    const char* path = std::getenv("VELTO_END_LIBRARY");
    g_port = std::getenv("VELTO_END_PORT");
    g_stamp = std::getenv("VELTO_END_STAMP");
    g_answer = std::getenv("VELTO_END_ANSWER");
    const char* go = std::getenv("VELTO_END_GO");
    if (path == nullptr || g_port == nullptr || g_stamp == nullptr || g_answer == nullptr || go == nullptr) return 2;
    bool known = false;
    for (const char* k : {"reading", "getter", "calibration", "connect"}) known = known || std::strcmp(kind, k) == 0;
    if (!known) return 2;
    if (std::atexit(&AfterTheLibrarysEnd) != 0) return 2;
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr || !Find(library, "VeltoSDK_Connect", g_f.connect) ||
        !Find(library, "VeltoSDK_Disconnect", g_f.disconnect) ||
        !Find(library, "VeltoSDK_PerformMeasurement", g_f.measure) ||
        !Find(library, "VeltoSDK_GetUserCalibrationEnable", g_f.userCalibrationEnable) ||
        !Find(library, "VeltoSDK_PerformWhiteCalibration", g_f.whiteCalibration))
        return 2;
    const bool connects = std::strcmp(kind, "connect") == 0;
    if (!connects && Connect() > VELTO_RET_WARNING) return 3;
    if (Call(kind) > VELTO_RET_WARNING) return 3;
    std::thread([kind] {
        Call(kind);
        g_heldCallReturned.store(true);
    }).detach();
    if (!velto::test::WaitForGoFile(go, std::chrono::seconds(30))) return 5;
    std::thread(EndTheProcess).detach();
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
