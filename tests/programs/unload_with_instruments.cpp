// Loads the library (the path VELTO_END_LIBRARY names) at run time,
// connects the TCP instruments that VELTO_END_PORTS names (separated by
// commas), switches trigger mode 1 on for those that VELTO_END_TRIGGER
// marks ('1' at an instrument's place, '0' or nothing else: left as it is)
// and unloads it without disconnecting them, VELTO_END_CYCLES times (3
// unless named), cycle n (from 0) n x 150 ms after the last connect: the
// library's end closes them as it unloads, the first time with the workers
// just started, later with them running: from cycle 1 on, where any is
// marked, not before the file VELTO_END_GO names, with ".n" after it,
// exists, which the test makes once each marked instrument's worker has
// polled in that cycle (support/GoFile.h).  Each load starts anew: its
// connects take the numbers from 0.
// After each unload the library must be gone from the process and so must
// every thread it started: on Linux the process has the threads it had
// before the load, and none runs the library's code (which is unmapped:
// the process would crash).  It writes how long each unload took, in
// milliseconds, a line each, to the file VELTO_END_STAMP.
// Exit codes: 0; 2 a missing variable, or a library that did not load,
// unload or leave; 3 a connect or trigger mode change that failed; 4 a
// connect of a load that did not take the next number from 0; 5 a go-ahead
// that did not come within 30 s; 6 (Linux) more threads after an unload
// than before its load.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <dlfcn.h>

#include "support/MappedFile.h"
#endif

#include "VeltoSDK.h"
#include "support/GoFile.h"

namespace {
using Clock = std::chrono::steady_clock;

#ifdef _WIN32
using Library = HMODULE;
Library Load(const char* path) { return ::LoadLibraryA(path); }
bool Unload(Library library) { return ::FreeLibrary(library) != 0; }
void* Symbol(Library library, const char* name) { return reinterpret_cast<void*>(::GetProcAddress(library, name)); }
bool Loaded(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    const char* other = std::strrchr(path, '/');
    if (other != nullptr && (slash == nullptr || other > slash)) slash = other;
    return ::GetModuleHandleA(slash != nullptr ? slash + 1 : path) != nullptr;
}
// (Windows starts threads of its own, the sockets' among them, whenever it
// likes: not counted there.  The library starts none as it detaches.)
int Threads() { return -1; }
#else
using Library = void*;
Library Load(const char* path) { return ::dlopen(path, RTLD_NOW | RTLD_LOCAL); }
bool Unload(Library library) { return ::dlclose(library) == 0; }
void* Symbol(Library library, const char* name) { return ::dlsym(library, name); }
bool Loaded(const char* path) { return MapsFileNamed(path); }
int Threads() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int n = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++n;
    ::closedir(tasks);
    return n;
}
#endif
}  // namespace

int main() {
    const char* path = std::getenv("VELTO_END_LIBRARY");
    const char* ports = std::getenv("VELTO_END_PORTS");
    const char* stamp = std::getenv("VELTO_END_STAMP");
    const char* cyclesText = std::getenv("VELTO_END_CYCLES");
    const std::string trigger = std::getenv("VELTO_END_TRIGGER") != nullptr ? std::getenv("VELTO_END_TRIGGER") : "";
    const char* go = std::getenv("VELTO_END_GO");
    if (path == nullptr || ports == nullptr || stamp == nullptr) return 2;
    if (trigger.find('1') != std::string::npos && go == nullptr) return 2;
    const int cycles = cyclesText != nullptr ? std::atoi(cyclesText) : 3;
    std::vector<std::string> names;
    for (std::string rest = ports; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        names.push_back(rest.substr(0, comma));
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    std::FILE* out = std::fopen(stamp, "w");
    if (out == nullptr) return 2;
    // A thread started and joined first: a runtime that starts a helper
    // thread with the process's first thread (ThreadSanitizer's) has it
    // before the first count.
    std::thread([] {}).join();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const int before = Threads();
        const Library library = Load(path);
        if (library == nullptr) return 2;
        auto connect = reinterpret_cast<int (*)(const VeltoPortInfo*, int*)>(Symbol(library, "VeltoSDK_Connect"));
        auto setTrigger = reinterpret_cast<int (*)(std::int32_t, std::int32_t)>(Symbol(library, "VeltoSDK_SetTriggerMode"));
        if (connect == nullptr || setTrigger == nullptr) return 2;
        for (std::size_t i = 0; i < names.size(); ++i) {
            VeltoPortInfo port{};
            std::snprintf(port.port_name, sizeof port.port_name, "%s", names[i].c_str());
            int no = -1;
            if (connect(&port, &no) > VELTO_RET_WARNING) return 3;
            if (no != static_cast<int>(i)) return 4;
            if (i < trigger.size() && trigger[i] == '1' && setTrigger(no, VELTO_TRIGGER_ON) > VELTO_RET_WARNING) return 3;
        }
        const Clock::time_point connected = Clock::now();
        // (The workers' polling, which this cycle's unload must meet, is
        // seen by the instruments.)
        if (cycle > 0 && go != nullptr &&
            !velto::test::WaitForGoFile(std::string(go) + "." + std::to_string(cycle), std::chrono::seconds(30)))
            return 5;
        std::this_thread::sleep_until(connected + std::chrono::milliseconds(150 * cycle));
        const Clock::time_point start = Clock::now();
        if (!Unload(library)) return 2;
        const long long took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::fprintf(out, "%lld\n", took);
        std::fflush(out);
        if (Loaded(path)) return 2;
        // A thread that outlived the unload would be counted here, or crash
        // the process in the unmapped code meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int after = Threads();
        if (before >= 0 && after > before) {
            std::fprintf(out, "cycle %d: %d threads before the load, %d after the unload\n", cycle, before, after);
            std::fclose(out);
            return 6;
        }
    }
    std::fclose(out);
    return 0;
}
