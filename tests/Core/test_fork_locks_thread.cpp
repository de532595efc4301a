// The process-wide plain mutexes (docs/connecting.md, Lock order: the device
// class table, the simulator's random engine, the sleeps' clock, the
// transports' factory, the serial lines' table, the built-on products'
// defaults) are taken across fork(): a child forked while another thread of
// the parent holds one never waits for it. For each, a parent thread takes
// it in a tight loop (so that a fork nearly always lands while it is held)
// and children forked meanwhile take it once each, then connect a family
// built on another's model (its changed default declared in the child:
// the connect reads the built-on products' defaults and writes them), each
// within a bound far beyond a loaded machine's delays.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "Communication/Communication.h"
#include "Instrument/DeviceFactory.h"
#include "Offline/OfflineBuiltOnProducts.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineSeams.h"
#include "Platform/Clock.h"
#include "Platform/SystemIo.h"
#include "VeltoSDK.h"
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
// The slave end of a pty pair the test keeps open (its name; empty where
// the system gave none).
const std::string& ALine() {
    static const std::string name = [] {
        int master = -1, slave = -1;
        char path[256] = {};
        return ::openpty(&master, &slave, path, nullptr, nullptr) == 0 ? std::string(path) : std::string();
    }();
    return name;
}
void OpenAndCloseALine() {
    int error = 0;
    const velto::os::NativeHandle line = velto::os::SerialOpen(ALine(), error);
    if (line != velto::os::kInvalidHandle) velto::os::SerialClose(line);
}
void ReadTheBuiltOnDefaults() { (void)OfflineOwnDefaults("Wexo"); }

constexpr LockCase kLocks[] = {
    {"DeviceClassTable", &LookUpAClass},
    {"RandomEngine", &DrawANumber},
    {"Sleeps", &SleepAMillisecond},
    {"TransportFactory", &ReadTheTransportSettings},
    {"SerialLines", &OpenAndCloseALine},
    {"BuiltOnDefaults", &ReadTheBuiltOnDefaults},
};

// The child's connect of a family built on Wexo_3 whose trigger mode
// defaults to 1: its exit code names the step that failed.
int ConnectABuiltOnFamily() {
    static constexpr DefaultEntry kOwn[] = {{"COM_2_TriggerMode", "1"}};
    static constexpr OfflineBuiltOnProduct kBuiltOn[] = {{"Wexo", "Wexo_3", kOwn}};
    UseOfflineBuiltOnProducts(kBuiltOn);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "Wexo_3");
    int number = -1;
    std::int32_t id = 0;
    if (VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &number, &id) > VELTO_RET_WARNING) return 2;
    std::int32_t trigger = -1;
    if (VeltoSDK_GetTriggerMode(number, &trigger) != VELTO_RET_OK || trigger != 1) return 3;
    if (VeltoSDK_Disconnect(number) != VELTO_RET_OK) return 4;
    return 0;
}

class ForkLocksThread : public ::testing::TestWithParam<LockCase> {};

TEST_P(ForkLocksThread, AChildForkedWhileAParentThreadHoldsTheLockTakesItAtOnceAndConnects) {
#ifdef VELTO_FORK_SANITIZED
    GTEST_SKIP() << "a sanitizer's allocator is not safe across a fork of a process with threads";
#endif
    ASSERT_FALSE(ALine().empty()) << "no pty";
    const LockCase& lock = GetParam();
    lock.take();  // built before the threads start
    std::atomic<bool> stop{false};
    std::thread parent([&] {
        while (!stop.load()) lock.take();
    });
    constexpr int kChildren = 20;
    int hung = 0;
    int failed = 0;
    int firstFailure = 0;
    for (int c = 0; c < kChildren && hung == 0; ++c) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            lock.take();
            ::_exit(ConnectABuiltOnFamily());
        }
        const int code = WaitForChild(pid, 5000ms);
        hung += code == -1 ? 1 : 0;
        if (code != 0 && code != -1 && failed++ == 0) firstFailure = code;
    }
    stop.store(true);
    parent.join();
    EXPECT_EQ(hung, 0) << "a child waited 5 s for the " << lock.name << " lock of a thread it does not have";
    EXPECT_EQ(failed, 0) << "the first failing child's exit code " << firstFailure;
}

INSTANTIATE_TEST_SUITE_P(Locks, ForkLocksThread, ::testing::ValuesIn(kLocks), velto::test::CaseName{});

}  // namespace fork_locks
#endif
