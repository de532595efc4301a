// POSIX body of the thread number: the kernel's thread id on Linux; on
// other systems, which have no such number, the threads are counted in the
// order they first ask.
#include "Base/SystemThread.h"

#include <pthread.h>

#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#else
#include <atomic>
#endif

namespace velto::os {

std::uint64_t CurrentThreadNumber() noexcept {
    thread_local std::uint64_t number = 0;
    if (number == 0) {
#ifdef __linux__
        number = static_cast<std::uint64_t>(::syscall(SYS_gettid));
#else
        static std::atomic<std::uint64_t> counted{0};
        number = ++counted;
#endif
        if (number == 0) number = 1;
    }
    return number;
}

void OnFork(void (*prepare)(), void (*parent)(), void (*child)()) noexcept {
    ::pthread_atfork(prepare, parent, child);
}

}  // namespace velto::os
