// Loads the library (its path the first argument) with dlopen, connects
// three simulated instruments (one with a camera worker), calls on them,
// takes and gives back a hold of one (VeltoSDK_LockInstrument) and unloads
// it with dlclose without disconnecting, 120 times.  The library must leave
// the process's memory as it found it: its end frees every connection, and
// nothing of it (a thread's hold list) keeps it loaded, so each load starts
// anew (its connects take the numbers 0, 1, 2 and the ids 1, 2, 3).  Exit 0;
// 2 the library did not load or unload (still mapped after dlclose); 3 a
// call failed; 4 the memory grew by more than 8 MB from cycle 20
// to the last (a connection or a registry kept per load); 5 a load met the
// numbers or ids of an earlier one.  It measures its memory itself (its
// resident memory, or its live heap under a sanitizer): a leak checker
// would name at its exit the tables the library keeps by design for each
// load (KeptForever), which the unloaded code no longer reaches (the test
// switches it off for this program).
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "support/MappedFile.h"
#include "VeltoSDK.h"

// A sanitizer's runtime keeps shadow memory (and, under ThreadSanitizer,
// each ended thread's history) for each mapping of the library: the
// resident memory there is mostly the sanitizer's own.  Those builds
// measure the bytes the program's allocations hold instead, through the
// sanitizer's allocator.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_HEAP_MEASURED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_HEAP_MEASURED 1
#endif
#endif
#ifndef VELTO_HEAP_MEASURED
#define VELTO_HEAP_MEASURED 0
#endif
#if VELTO_HEAP_MEASURED
// Clang ships the allocator's header; GCC's runtimes hold the same function
// without it, so it is declared here where the header is missing.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
#include <cstddef>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {
// The memory the process holds, in kB: its live heap under a sanitizer,
// its resident memory otherwise.
long MemoryKb() {
#if VELTO_HEAP_MEASURED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
#endif
}

template <class F>
F Symbol(void* library, const char* name) {
    return reinterpret_cast<F>(::dlsym(library, name));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    constexpr int kCycles = 120;
    long atCycle20 = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return 2;
        auto connect = Symbol<int (*)(const VeltoPortInfo*, int32_t, int*, int32_t*)>(library, "VeltoSDK_ConnectEx");
        auto warning = Symbol<int (*)(int, int*)>(library, "VeltoSDK_GetWarning");
        auto zero = Symbol<int (*)(int32_t)>(library, "VeltoSDK_PerformZeroCalibration");
        auto lock = Symbol<int (*)(int, int32_t*)>(library, "VeltoSDK_LockInstrument");
        auto unlock = Symbol<int (*)(int)>(library, "VeltoSDK_UnlockInstrument");
        if (connect == nullptr || warning == nullptr || zero == nullptr || lock == nullptr || unlock == nullptr)
            return 2;
        int made = 0;
        for (const char* model : {"Halvo_1", "Rilko_1", "Nerro_3"}) {
            VeltoPortInfo port{};
            std::snprintf(port.port_name, sizeof port.port_name, "%s", model);
            int number = -1;
            std::int32_t id = 0;
            int bits = 0;
            if (connect(&port, VELTO_OFFLINE, &number, &id) > VELTO_RET_WARNING) return 3;
            if (number != made || id != made + 1) {
                std::printf("cycle %d: %s connected at number %d with id %d\n", cycle, model, number, id);
                return 5;
            }
            ++made;
            if (warning(number, &bits) > VELTO_RET_WARNING || zero(number) > VELTO_RET_WARNING) return 3;
        }
        std::int32_t held = 0;
        if (lock(1, &held) != VELTO_RET_OK || held != 2 || zero(1) > VELTO_RET_WARNING || unlock(1) != VELTO_RET_OK)
            return 3;
        if (::dlclose(library) != 0) return 2;
        if (MapsFileNamed(argv[1])) {
            std::printf("cycle %d: the library is still mapped after dlclose\n", cycle);
            return 2;
        }
        if (cycle == 20) atCycle20 = MemoryKb();
    }
    const long grown = MemoryKb() - atCycle20;
    std::printf("%s from cycle 20 to %d: %+ld kB\n", VELTO_HEAP_MEASURED ? "live heap" : "resident memory", kCycles,
                grown);
    return grown > 8 * 1024 ? 4 : 0;
}
