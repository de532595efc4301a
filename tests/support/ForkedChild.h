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
#include <functional>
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

// A child process that starts with `start`, tells the test the byte it
// returns, then does `then` (by default, it lives until the test releases
// it or kills it).
class ChildThatSays {
public:
    explicit ChildThatSays(const std::function<char()>& start, const std::function<void()>& then = {}) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            char said = start();
            (void)!::write(ready[1], &said, 1);
            if (then) then();
            (void)!::read(release[0], &said, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        if (pid_ < 0 || ::read(ready[0], &said_, 1) != 1) said_ = 0;
        ::close(ready[0]);
    }
    ~ChildThatSays() { Release(); }
    ChildThatSays(const ChildThatSays&) = delete;
    ChildThatSays& operator=(const ChildThatSays&) = delete;
    pid_t pid() const { return pid_; }
    char said() const { return said_; }
    // Lets it end (or kills it with `signal`), and its wait status once it
    // ended (-1 where it did not within 30 s).
    int End(int signal = 0) {
        if (pid_ > 0 && signal != 0) ::kill(pid_, signal);
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ <= 0) return -1;
        const int status = velto::test::WaitForChildStatus(pid_, std::chrono::seconds(30));
        pid_ = -1;
        return status;
    }
    void Release() { (void)End(); }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    char said_ = 0;
};

}  // namespace velto::test
#endif
