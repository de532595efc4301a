#include "Platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace velto {
namespace {
// What tests have moved the clock on by; it only grows.
std::atomic<std::int64_t> g_advancedMs{0};
}  // namespace

std::int64_t MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() +
           g_advancedMs.load(std::memory_order_acquire);
}

void SleepMs(std::int32_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AdvanceMonotonicMs(std::int64_t ms) {
    if (ms > 0) g_advancedMs.fetch_add(ms, std::memory_order_acq_rel);
}

}  // namespace velto
