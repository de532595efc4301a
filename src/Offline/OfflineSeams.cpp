#include "Offline/OfflineSeams.h"

#include <atomic>
#include <chrono>
#include <limits>

#include "Base/SystemThread.h"

namespace {
constexpr std::int64_t kWallClock = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> g_fixedTime{kWallClock};
}  // namespace

std::time_t OfflineClock::Now() noexcept {
    const std::int64_t fixed = g_fixedTime.load(std::memory_order_relaxed);
    return fixed == kWallClock ? std::time(nullptr) : static_cast<std::time_t>(fixed);
}
void OfflineClock::Fix(std::time_t t) noexcept { g_fixedTime.store(static_cast<std::int64_t>(t), std::memory_order_relaxed); }
void OfflineClock::UseWallClock() noexcept { g_fixedTime.store(kWallClock, std::memory_order_relaxed); }

OfflineRandom::OfflineRandom() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    const auto ticks = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    engine_.seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu));
}

std::int32_t OfflineRandom::Uniform(std::int32_t lo, std::int32_t hi) {
    std::uniform_int_distribution<std::int32_t> dist(lo, hi);
    std::lock_guard<std::mutex> lock(mutex_);
    return dist(engine_);
}

void OfflineRandom::Seed(std::uint32_t seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    engine_.seed(seed);
}

OfflineRandom& OfflineRandomEngine() {
    static OfflineRandom engine;
    return engine;
}

std::mutex& OfflineRandom::ForkLock() { return OfflineRandomEngine().mutex_; }

namespace {
// fork(): the simulated readings draw from the engine, so its lock is taken
// across the fork: a child never starts with it held by a thread it does
// not have (another thread's simulated reading at the fork).
[[maybe_unused]] const bool g_engineForks = (OfflineRandomEngine(), velto::os::HoldAcrossFork<&OfflineRandom::ForkLock>());
}  // namespace
