// An application that ends with its instruments connected: it connects the
// TCP instruments that VELTO_END_PORTS names (separated by commas), starts a
// status read from a thread of its own on each that VELTO_END_CALLS picks
// (left waiting on instruments that do not answer it), then writes the
// moment main returns (the steady clock's count, which every process of the
// machine shares) to the file VELTO_END_STAMP and returns: the library's end
// closes the connections, and the test that started it times that end.
//   VELTO_END_CALLS   "1": a status read on every instrument; a string of
//                     0s and 1s, one an instrument: on those with a 1
//   VELTO_END_GO      with calls picked: a file that the test makes once
//                     each status read's command has reached its instrument
//                     (support/GoFile.h); the program goes on to its end
//                     only then, so that every call is in flight at the end
//   VELTO_END_HOLD    "1": it holds the first instrument
//                     (VeltoSDK_LockInstrument) and ends the process with
//                     exit() inside that hold, in place of the return
//   VELTO_END_QUICK   "1": it ends the process with quick_exit(0) in place
//                     of the return, which runs nothing of the library
//   VELTO_END_THREAD_ROOM  (Linux) n: its address space is limited, just
//                     before the end, to what it uses and room for the
//                     stacks of n more threads (and 1 MB), so that the
//                     end's threads after the first n cannot start
// Exit codes: 0, 2 for a missing variable, 3 for a connect, a call or a
// hold that failed, 4 for a limit that could not be set, 5 for a go-ahead
// that did not come within 30 s.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#endif

#include "VeltoSDK.h"
#include "support/GoFile.h"

namespace {
#ifdef __linux__
// The address space in use now, in kB (0 where it cannot be read).
unsigned long long AddressSpaceKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7));
    return 0;
}

// Limits the address space to its size now and room for `threads` more
// thread stacks of the default size (each with its guard page), and 1 MB
// for the rest of the end.  The library's own threads run meanwhile (a
// worker's tick): a mapping one of them makes between the size's reading
// and the limit would take the room, so the limit is set again until the
// size read before it is the size after it.
bool LimitTheRoomFor(int threads) {
    pthread_attr_t attr;
    std::size_t stack = 0;
    if (::pthread_getattr_default_np(&attr) != 0) return false;
    ::pthread_attr_getstacksize(&attr, &stack);
    ::pthread_attr_destroy(&attr);
    if (stack == 0) return false;
    const unsigned long long room = static_cast<unsigned long long>(threads) * (stack + 64 * 1024) + (1 << 20);
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long sizeKb = AddressSpaceKb();
        if (sizeKb == 0) return false;
        limit.rlim_cur = static_cast<rlim_t>(sizeKb * 1024 + room);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return false;
        if (AddressSpaceKb() == sizeKb) return true;
    }
    return false;
}
#endif
}  // namespace

int main() {
#ifdef __linux__
    // One heap for every thread: a thread's first allocation then takes no
    // heap of its own (64 MB of address space, or, past the limit, a page
    // of its own for each allocation), and the room left for the end's
    // threads is what the limit gave.
    ::mallopt(M_ARENA_MAX, 1);
#endif
    const char* ports = std::getenv("VELTO_END_PORTS");
    const char* stamp = std::getenv("VELTO_END_STAMP");
    const char* calls = std::getenv("VELTO_END_CALLS");
    const char* hold = std::getenv("VELTO_END_HOLD");
    const char* room = std::getenv("VELTO_END_THREAD_ROOM");
    const char* go = std::getenv("VELTO_END_GO");
    const char* quick = std::getenv("VELTO_END_QUICK");
    if (ports == nullptr || stamp == nullptr) return 2;
    std::vector<int> numbers;
    for (std::string rest = ports; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string name = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s", name.c_str());
        int no = -1;
        if (VeltoSDK_Connect(&port, &no) > VELTO_RET_WARNING) return 3;
        numbers.push_back(no);
    }
    const std::string picked = calls != nullptr ? calls : "";
    int reads = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (picked != "1" && (i >= picked.size() || picked[i] != '1')) continue;
        ++reads;
        std::thread([no = numbers[i]] {
            std::int32_t status = 0;
            VeltoSDK_GetCalibrationStatus(no, &status);
        }).detach();
    }
    // (A thread's own mark, set before its call, would not say that the
    // command is out: the instruments' side says it.)
    if (reads > 0) {
        if (go == nullptr) return 2;
        if (!velto::test::WaitForGoFile(go, std::chrono::seconds(30))) return 5;
    }
    const bool exitInsideTheHold = hold != nullptr && std::strcmp(hold, "1") == 0;
    if (exitInsideTheHold) {
        std::int32_t id = 0;
        if (numbers.empty() || VeltoSDK_LockInstrument(numbers[0], &id) != VELTO_RET_OK) return 3;
    }
    std::FILE* out = std::fopen(stamp, "w");
    if (out == nullptr) return 2;
    std::fprintf(out, "%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::fclose(out);
    if (room != nullptr) {
#ifdef __linux__
        if (!LimitTheRoomFor(std::atoi(room))) return 4;
#else
        return 4;
#endif
    }
    if (exitInsideTheHold) std::exit(0);
    if (quick != nullptr && std::strcmp(quick, "1") == 0) {
#ifdef _WIN32
        return 4;  // (the Windows C runtime of the tests has no quick_exit)
#else
        std::quick_exit(0);
#endif
    }
    return 0;
}
