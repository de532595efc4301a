// Runs a test's work on threads of its own and waits for all of them within
// a bound; past it, reports what `where()` says and ends the test program,
// since threads deadlocked in the library can be neither joined nor left.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace velto::test {

inline void RunBounded(const char* test, std::chrono::seconds bound, std::vector<std::function<void()>> work,
                       const std::function<std::string()>& where) {
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (auto& w : work)
        threads.emplace_back([&done, w] {
            w();
            done.fetch_add(1);
        });
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (done.load() < static_cast<int>(threads.size()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done.load() < static_cast<int>(threads.size())) {
        std::fprintf(stderr, "%s: threads blocked for %lld s: %s\n", test, static_cast<long long>(bound.count()),
                     where().c_str());
        std::fflush(stderr);
        std::_Exit(3);
    }
    for (auto& t : threads) t.join();
}

}  // namespace velto::test
