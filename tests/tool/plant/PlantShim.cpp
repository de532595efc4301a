// A library preloaded into velto (LD_PRELOAD) for the sweeps of outputs
// and of the state's steps: at the first open or rename of a path that
// ends in VELTO_PLANT_AT, the moment between velto's check of a name and
// its use, it first puts a link in place of VELTO_PLANT_NAME (whatever is
// there is moved aside to NAME.away), then lets the call go on.
//
//   VELTO_PLANT_AT=SUFFIX     the path's end that sets it off, once
//                             ("{pid}" in it: the process's id); a rename
//                             sets it off by the name it renames
//   VELTO_PLANT_AFTER=SUFFIX  only once an open of a path of that end came
//                             (not that open itself)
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

bool g_planted = false, g_armed = false;

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The variable's value, "{pid}" in it replaced by the process's id.
std::string Setting(const char* variable) {
    const char* value = std::getenv(variable);
    std::string text = value != nullptr ? value : "";
    if (const std::size_t at = text.find("{pid}"); at != std::string::npos)
        text.replace(at, 5, std::to_string(getpid()));
    return text;
}

bool EndsIn(const char* path, const std::string& end) {
    const std::size_t n = std::strlen(path);
    return !end.empty() && n >= end.size() && std::strcmp(path + n - end.size(), end.c_str()) == 0;
}

void PlantIfDue(const char* path, bool opening) {
    const char* name = std::getenv("VELTO_PLANT_NAME");
    if (g_planted || name == nullptr || path == nullptr) return;
    if (!g_armed) {
        const std::string after = Setting("VELTO_PLANT_AFTER");
        if (!after.empty()) {
            g_armed = opening && EndsIn(path, after);
            return;
        }
        g_armed = true;
    }
    if (!EndsIn(path, Setting("VELTO_PLANT_AT"))) return;
    g_planted = true;
    Real<int (*)(const char*, const char*)>("rename")(name, (std::string(name) + ".away").c_str());
    if (const char* to = std::getenv("VELTO_PLANT_SYMLINK")) {
        if (symlink(to, name) != 0) std::perror("plant: symlink");
    } else if (const char* file = std::getenv("VELTO_PLANT_HARDLINK")) {
        if (link(file, name) != 0) std::perror("plant: link");
    }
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
    PlantIfDue(path, true);
    return Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

VELTO_PLANT_EXPORT int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path, true);
    return Real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}

VELTO_PLANT_EXPORT int openat(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path, true);
    return Real<int (*)(int, const char*, int, ...)>("openat")(folder, path, flags, mode);
}

VELTO_PLANT_EXPORT int openat64(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    PlantIfDue(path, true);
    return Real<int (*)(int, const char*, int, ...)>("openat64")(folder, path, flags, mode);
}

VELTO_PLANT_EXPORT int rename(const char* from, const char* to) {
    PlantIfDue(from, false);
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

VELTO_PLANT_EXPORT int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    PlantIfDue(from, false);
    return Real<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder, to);
}

VELTO_PLANT_EXPORT int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    PlantIfDue(from, false);
    return Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromFolder, from, toFolder, to,
                                                                                   flags);
}

}  // extern "C"
