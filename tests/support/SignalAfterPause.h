// A test program's signal to its own main thread at a moment drawn from a
// seed: a thread of its own waits until the program says it loops, sleeps
// 0 to 20 ms (the seed's draw) and sends SIGTERM to the thread that called.
// The handler then lands anywhere in what the loop does.  POSIX.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace velto::test {

// Starts the signalling thread for the calling thread; it waits for
// `looping` to turn true, which the caller sets as its loop begins.
inline void SignalAfterPause(const std::atomic<bool>& looping, unsigned seed) {
    const pthread_t target = ::pthread_self();
    std::thread([target, seed, &looping] {
        std::mt19937 random(seed);
        const auto pause = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random));
        while (!looping.load()) std::this_thread::yield();
        std::this_thread::sleep_for(pause);
        ::pthread_kill(target, SIGTERM);
    }).detach();
}

}  // namespace velto::test
