// The thread services the library needs of the system: the number of the
// calling thread, fork handlers, an end for a thread's own data, and a
// section that a thread cancellation never interrupts.  One body per system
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

// Holds a process-wide lock across fork(): `Lock()` (a function that returns
// the lock) is locked just before the fork and unlocked in the parent and in
// the child after it, so a child never starts with it held by a thread it
// does not have. Returns true, for the static initialiser that registers it.
template <auto Lock>
bool HoldAcrossFork() noexcept {
    OnFork([] { Lock().lock(); }, [] { Lock().unlock(); }, [] { Lock().unlock(); });
    return true;
}

// A value of each thread with an end: `end(value)` runs as a thread that
// set a value other than null ends (not for the thread that ends the
// process with exit()).  Unlike a thread-local object with a destructor, it
// never keeps a library that is being unloaded loaded: its destruction (at
// the unload) forgets every value, and threads that end afterwards run no
// code of the unloaded library.  Windows runs no end (a thread there lets
// go of its value itself).
class ThreadEnd {
public:
    explicit ThreadEnd(void (*end)(void*)) noexcept;
    ~ThreadEnd();
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    // The calling thread's value (false when the system refused).
    bool Set(void* value) const noexcept;

private:
    unsigned key_ = 0;
    bool made_ = false;
};

// While it lives, a cancellation of the calling thread (pthread_cancel)
// waits: the thread is cancelled at its next cancellation point after the
// section, never inside it (a library call ends whole, its locks and claims
// given back).  Sections nest.  Nothing on Windows, which has no such
// cancellation.
class NoCancelSection {
public:
    NoCancelSection() noexcept;
    ~NoCancelSection();
    NoCancelSection(const NoCancelSection&) = delete;
    NoCancelSection& operator=(const NoCancelSection&) = delete;

private:
    int before_ = 0;
};

}  // namespace velto::os
