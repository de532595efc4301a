// A library preloaded into velto (LD_PRELOAD) for the sweep of outputs: at
// the first open of a path that ends in VELTO_PLANT_AT, the moment between
// velto's check of an output and its use, it first puts a link in place
// of VELTO_PLANT_NAME (whatever is there is moved aside to NAME.away),
// then lets the open go on.
//
//   VELTO_PLANT_AT=SUFFIX     the path's end that sets it off, once
//   VELTO_PLANT_NAME=PATH     what the link replaces
//   VELTO_PLANT_SYMLINK=TO    a symbolic link to TO, or
//   VELTO_PLANT_HARDLINK=TO   a hard link to the file TO
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool g_planted = false;

void PlantIfDue(const char* path) {
    const char* at = std::getenv("VELTO_PLANT_AT");
    const char* name = std::getenv("VELTO_PLANT_NAME");
    if (g_planted || at == nullptr || name == nullptr || path == nullptr) return;
    const std::size_t n = std::strlen(path), m = std::strlen(at);
    if (m == 0 || n < m || std::strcmp(path + n - m, at) != 0) return;
    g_planted = true;
    std::rename(name, (std::string(name) + ".away").c_str());
    if (const char* to = std::getenv("VELTO_PLANT_SYMLINK")) {
        if (symlink(to, name) != 0) std::perror("plant: symlink");
    } else if (const char* file = std::getenv("VELTO_PLANT_HARDLINK")) {
        if (link(file, name) != 0) std::perror("plant: link");
    }
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

// (The build hides symbols by default; these are the library's face.)
#define VELTO_PLANT_EXPORT __attribute__((visibility("default")))

extern "C" {

VELTO_PLANT_EXPORT int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path);
    return Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

VELTO_PLANT_EXPORT int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path);
    return Real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}

VELTO_PLANT_EXPORT int openat(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path);
    return Real<int (*)(int, const char*, int, ...)>("openat")(folder, path, flags, mode);
}

VELTO_PLANT_EXPORT int openat64(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path);
    return Real<int (*)(int, const char*, int, ...)>("openat64")(folder, path, flags, mode);
}

}  // extern "C"
