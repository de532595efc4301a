#include "Platform/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velto {
namespace {
// What tests have moved the clock on by; it only grows.  A step is made
// under the sleepers' mutex, so that a sleeper either reads the new value
// before it waits or is woken by the step.
std::atomic<std::int64_t> g_advancedMs{0};
std::mutex g_sleepers;
std::condition_variable g_clockMoved;
}  // namespace

std::int64_t MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() +
           g_advancedMs.load(std::memory_order_acquire);
}

void SleepMs(std::int32_t ms) {
    if (ms <= 0) return;
    const std::int64_t deadline = MonotonicMs() + ms;
    std::unique_lock<std::mutex> lock(g_sleepers);
    for (std::int32_t left = RemainingMs(deadline); left > 0; left = RemainingMs(deadline))
        g_clockMoved.wait_for(lock, std::chrono::milliseconds(left));
}

void AdvanceMonotonicMs(std::int64_t ms) {
    if (ms <= 0) return;
    {
        const std::lock_guard<std::mutex> lock(g_sleepers);
        g_advancedMs.fetch_add(ms, std::memory_order_acq_rel);
    }
    g_clockMoved.notify_all();
}

}  // namespace velto
