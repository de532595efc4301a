// The process-wide locks a child's connect and reading take (the device
// class table, the simulator's random engine, the sleeps' clock, the
// transports' factory) are taken
// across fork(): a child forked while another thread of the parent holds
// one never waits for it.  For each, a parent thread takes it in a tight
// loop (so that a fork nearly always lands while it is held) and children
// forked meanwhile take it once each, within a bound far beyond a loaded
// machine's delays.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <atomic>
#include <chrono>
#include <thread>

#include "Communication/Communication.h"
#include "Instrument/DeviceFactory.h"
#include "Offline/OfflineSeams.h"
#include "Platform/Clock.h"
#include "support/ForkedChild.h"
#include "support/ParamNames.h"

namespace fork_locks {

using namespace std::chrono_literals;
using velto::test::WaitForChild;

struct LockCase {
    const char* name;
    void (*take)();  // takes the lock once, as a connect or a reading does
};

void LookUpAClass() {
    DeviceClassRow row{};
    FindDeviceClass("Halvo", 1, &row);
}
void DrawANumber() { (void)OfflineRandomEngine().Uniform(0, 1000); }
void SleepAMillisecond() { velto::SleepMs(1); }
void ReadTheTransportSettings() { (void)CCommunication::GetWirelessLimits(); }

constexpr LockCase kLocks[] = {
    {"DeviceClassTable", &LookUpAClass},
    {"RandomEngine", &DrawANumber},
    {"Sleeps", &SleepAMillisecond},
    {"TransportFactory", &ReadTheTransportSettings},
};

class ForkLocksThread : public ::testing::TestWithParam<LockCase> {};

TEST_P(ForkLocksThread, AChildForkedWhileAParentThreadHoldsTheLockTakesItAtOnce) {
#ifdef VELTO_FORK_SANITIZED
    GTEST_SKIP() << "a sanitizer's allocator is not safe across a fork of a process with threads";
#endif
    const LockCase& lock = GetParam();
    lock.take();  // built before the threads start
    std::atomic<bool> stop{false};
    std::thread parent([&] {
        while (!stop.load()) lock.take();
    });
    constexpr int kChildren = 20;
    int hung = 0;
    int failed = 0;
    for (int c = 0; c < kChildren && hung == 0; ++c) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            lock.take();
            ::_exit(0);
        }
        const int code = WaitForChild(pid, 5000ms);
        hung += code == -1 ? 1 : 0;
        failed += code != 0 && code != -1 ? 1 : 0;
    }
    stop.store(true);
    parent.join();
    EXPECT_EQ(hung, 0) << "a child waited 5 s for the " << lock.name << " lock of a thread it does not have";
    EXPECT_EQ(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Locks, ForkLocksThread, ::testing::ValuesIn(kLocks), velto::test::CaseName{});

}  // namespace fork_locks
#endif
