// Where a test finds a program of the build it starts: the path CMake gave
// it; on Windows the directory of the running test program, where every
// program of the build lands (the build-machine path means nothing under
// the emulator).
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velto::test {

inline std::string BuiltProgramPath(const std::string& built) {
#ifdef _WIN32
    char self[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, n);
    dir.erase(dir.find_last_of("\\/") + 1);
    return dir + built.substr(built.find_last_of("\\/") + 1);
#else
    return built;
#endif
}

}  // namespace velto::test
