// Whether the process maps a file of the name `path` ends in (its last
// part): a library that dlclose unloaded is no longer in /proc/self/maps.
// Linux only.
#pragma once

#include <cstring>
#include <fstream>
#include <string>

inline bool MapsFileNamed(const char* path) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    const char* base = std::strrchr(path, '/');
    while (std::getline(maps, line))
        if (line.find(base != nullptr ? base + 1 : path) != std::string::npos) return true;
    return false;
}
