// The system's number of the calling thread (the id a debugger and the
// system's tools show: the kernel's thread id on Linux, the thread id on
// Windows), for log lines that name a thread.  One body per system
// (Posix/, Win32/); nothing here exposes a system header.
#pragma once

#include <cstdint>

namespace velto::os {

// Never 0; read from the system once per thread.
std::uint64_t CurrentThreadNumber() noexcept;

// Runs `prepare` in the thread that forks the process just before the
// fork, then `parent` in the parent and `child` in the child just after it
// (POSIX fork; Windows has none: nothing is registered).
void OnFork(void (*prepare)(), void (*parent)(), void (*child)()) noexcept;

}  // namespace velto::os
