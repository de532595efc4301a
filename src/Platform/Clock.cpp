#include "Platform/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Base/SystemThread.h"

namespace velto {
namespace {
// What tests have moved the clock on by; it only grows.  A step is made
// under the sleepers' mutex, so that a sleeper either reads the new value
// before it waits or is woken by the step.
std::atomic<std::int64_t> g_advancedMs{0};
// Never destroyed: a call made while the process ends (an exit handler's
// disconnect, which may pause) still sleeps here.
struct Sleepers {
    std::mutex mutex;
    std::condition_variable clockMoved;
};
Sleepers*& SleepersHere() {
    static Sleepers* sleepers = new Sleepers;
    return sleepers;
}
Sleepers& TheSleepers() { return *SleepersHere(); }

// fork(): the sleepers' mutex is taken across the fork, so a child never
// starts with it held by a thread it does not have; the child lets the old
// mutex go (its one thread is the one that took it) and sleeps on new ones,
// as the condition may count the sleeping threads of the parent, which the
// child does not have (the old ones are kept, never used).
void SleepersInChild() {
    SleepersHere()->mutex.unlock();
    SleepersHere() = new Sleepers;
}
[[maybe_unused]] const bool g_sleepersFork =
    (TheSleepers(),
     velto::os::OnFork([] { TheSleepers().mutex.lock(); }, [] { TheSleepers().mutex.unlock(); }, &SleepersInChild),
     true);
}  // namespace

namespace {
// The clock at the steady clock's own resolution: a sleep's deadline taken
// in whole milliseconds would end up to a millisecond early.
std::chrono::steady_clock::duration Now() {
    return std::chrono::steady_clock::now().time_since_epoch() +
           std::chrono::milliseconds(g_advancedMs.load(std::memory_order_acquire));
}
}  // namespace

std::int64_t MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now()).count();
}

void SleepMs(std::int32_t ms) {
    if (ms <= 0) return;
    const auto deadline = Now() + std::chrono::milliseconds(ms);
    Sleepers& sleepers = TheSleepers();
    std::unique_lock<std::mutex> lock(sleepers.mutex);
    for (auto left = deadline - Now(); left.count() > 0; left = deadline - Now())
        sleepers.clockMoved.wait_for(lock, left);
}

void AdvanceMonotonicMs(std::int64_t ms) {
    if (ms <= 0) return;
    Sleepers& sleepers = TheSleepers();
    {
        const std::lock_guard<std::mutex> lock(sleepers.mutex);
        g_advancedMs.fetch_add(ms, std::memory_order_acq_rel);
    }
    sleepers.clockMoved.notify_all();
}

}  // namespace velto
