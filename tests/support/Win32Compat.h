// Included first into every C++ test source of the Windows build: the few
// POSIX calls the tests use on both systems, over the C runtime's own.
#pragma once
#ifdef _WIN32

#include <direct.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr) return 0;
    return ::_putenv_s(name, value) == 0 ? 0 : -1;  // an empty value removes the variable
}
inline int unsetenv(const char* name) { return ::_putenv_s(name, "") == 0 ? 0 : -1; }
inline int mkdir(const char* path, int) { return ::_mkdir(path); }
inline char* mkdtemp(char* pattern) {
    if (::_mktemp_s(pattern, std::strlen(pattern) + 1) != 0) return nullptr;
    return ::_mkdir(pattern) == 0 ? pattern : nullptr;
}

#endif
