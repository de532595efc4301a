// The monotonic clock that tests move on, and the library's sleep on it: a
// sleep lasts its time in real time when nobody moves the clock, and ends
// as soon as a test has moved the clock past its end, for every sleeping
// thread at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Clock.h"
#include "support/TestHelpers.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kHourMs = 3600 * 1000;

// Threads that each sleep `ms` on the clock and count themselves done.  A
// sleep that never ends leaves its thread detached (it holds the shared
// count, not the test's frame), so that the test fails instead of hanging.
struct Sleepers {
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> done = std::make_shared<std::atomic<int>>(0);

    void Start(int count, std::int32_t ms) {
        for (int i = 0; i < count; ++i) {
            std::thread([started = started, done = done, ms] {
                ++*started;
                SleepMs(ms);
                ++*done;
            }).detach();
        }
    }
};

TEST(Clock, ASleepLastsItsTimeWhenTheClockIsLeftAlone) {
    for (const std::int32_t ms : {0, -5, 150}) {
        const auto begin = std::chrono::steady_clock::now();
        SleepMs(ms);
        const auto slept = std::chrono::steady_clock::now() - begin;
        EXPECT_GE(slept, std::chrono::milliseconds(ms > 0 ? ms : 0)) << ms;
        EXPECT_LT(slept, std::chrono::milliseconds(ms > 0 ? ms : 0) + 10s) << ms;
    }
}

TEST(Clock, MovingTheClockOnEndsEverySleepItPasses) {
    Sleepers sleepers;
    sleepers.Start(4, 2 * kHourMs);
    ASSERT_TRUE(WaitUntil([&] { return sleepers.started->load() == 4; }));
    // A sleeper counts itself started just before it takes its deadline, so
    // this step may come before or after a sleep began: either way at least
    // an hour of every sleep is left.
    AdvanceMonotonicMs(kHourMs);
    EXPECT_EQ(sleepers.done->load(), 0);
    // Past every sleep's end, wherever it began (at most two hours after the
    // first step): all end at once, not in hours.
    AdvanceMonotonicMs(2 * kHourMs + 1);
    EXPECT_TRUE(WaitUntil([&] { return sleepers.done->load() == 4; }, 20s))
        << sleepers.done->load() << " of 4 sleeps ended";
}

TEST(Clock, TheClockNeverGoesBack) {
    const std::int64_t before = MonotonicMs();
    AdvanceMonotonicMs(-kHourMs);
    AdvanceMonotonicMs(0);
    EXPECT_GE(MonotonicMs(), before);
    AdvanceMonotonicMs(kHourMs);
    EXPECT_GE(MonotonicMs(), before + kHourMs);
}

}  // namespace
}  // namespace velto::test
