// A test's forked child: waiting for it within a bound, and the sanitizer
// builds in which a child of a process with threads cannot do everything.
// POSIX only; header-only, so every test program can include it.
//   VELTO_TSAN             ThreadSanitizer: it starts no thread in such a
//                          child
//   VELTO_FORK_SANITIZED   AddressSanitizer or ThreadSanitizer: their
//                          allocators take locks that no fork handler of
//                          theirs covers, so a child of many forks may hang
//                          in them
#pragma once

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELTO_TSAN 1
#endif
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_FORK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define VELTO_TSAN 1
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_FORK_SANITIZED 1
#endif

namespace velto::test {

// The child's wait status once it ended within `bound`; -1 when it still
// ran then (it is killed).
inline int WaitForChildStatus(pid_t pid, std::chrono::milliseconds bound) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return status;
}

// Its exit code; -1 when it still ran after `bound` (killed), -2 when a
// signal ended it.
inline int WaitForChild(pid_t pid, std::chrono::milliseconds bound) {
    const int status = WaitForChildStatus(pid, bound);
    if (status == -1) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

}  // namespace velto::test
#endif
