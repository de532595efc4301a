// fork() in a process whose other thread holds and measures an instrument
// (docs/connecting.md, Process end, fork() and signal handlers): the
// child's library has no connections (every number answers 100 there) and
// the child connects anew, measures and disconnects, whatever the parent's
// thread was doing at the fork; the parent's connection stays its own.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "VeltoSDKLog.h"
#include "support/ForkedChild.h"

namespace fork_thread {

using namespace std::chrono_literals;
using velto::test::WaitForChild;

int ConnectSimulated(const char* model, int* number, std::int32_t* id) {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", model);
    return VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, number, id);
}

// Every calibration the model's status asks for, each once.
bool Calibrate(int number) {
    if (VeltoSDK_PerformZeroCalibration(number) > VELTO_RET_WARNING) return false;
    if (VeltoSDK_PerformWhiteCalibration(number) > VELTO_RET_WARNING) return false;
    std::int32_t status = 0;
    for (int i = 0; i < 2; ++i) {
        if (VeltoSDK_GetCalibrationStatus(number, &status) > VELTO_RET_WARNING) return false;
        if (status == VELTO_CALIBRATION_STATUS_GLOSS_MISSING) VeltoSDK_PerformGlossCalibration(number);
        if (status == VELTO_CALIBRATION_STATUS_USER_MISSING) VeltoSDK_PerformUserCalibration(number);
    }
    return VeltoSDK_GetCalibrationStatus(number, &status) <= VELTO_RET_WARNING &&
           status == VELTO_CALIBRATION_STATUS_CALIBRATED;
}

// The child's steps: its exit code names the first that failed.
int InTheChild(int parentsNumber) {
    std::int32_t id = 0;
    if (VeltoSDK_GetConnectionId(parentsNumber, &id) != VELTO_RET_CONNECTION_ERROR) return 10;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n)
        if (VeltoSDK_GetConnectionId(n, &id) != VELTO_RET_CONNECTION_ERROR) return 11;
    int number = -1;
    if (ConnectSimulated("Halvo_1", &number, &id) > VELTO_RET_WARNING) return 12;
    if (!Calibrate(number)) return 13;
    if (VeltoSDK_PerformMeasurement(number) > VELTO_RET_WARNING) return 15;
    std::int32_t status = VELTO_MEASUREMENT_RUNNING;
    while (status != VELTO_MEASUREMENT_IDLE)
        if (const int ret = VeltoSDK_PollingMeasurement(number, &status); ret > VELTO_RET_WARNING) {
            std::fprintf(stderr, "child: VeltoSDK_PollingMeasurement returned %d\n", ret);
            return 16;
        }
    if (VeltoSDK_LoadLatestData(number) > VELTO_RET_WARNING) return 17;
    if (VeltoSDK_Disconnect(number) != VELTO_RET_OK) return 18;
    return 0;
}

TEST(ForkThread, TheChildHasNoConnectionsAndConnectsAnewWhileAParentThreadHolds) {
    int number = -1;
    std::int32_t id = 0;
    ASSERT_EQ(ConnectSimulated("Halvo_1", &number, &id), VELTO_RET_OK);
    ASSERT_TRUE(Calibrate(number));
    std::atomic<bool> stop{false};
    std::atomic<int> readings{0};
    std::thread holder([&] {
        while (!stop.load()) {
            if (VeltoSDK_LockInstrument(number, nullptr) != VELTO_RET_OK) break;
            VeltoSDK_PerformMeasurement(number);
            std::int32_t status = VELTO_MEASUREMENT_RUNNING;
            while (status != VELTO_MEASUREMENT_IDLE && VeltoSDK_PollingMeasurement(number, &status) <= VELTO_RET_WARNING) {
            }
            VeltoSDK_LoadLatestData(number);
            readings.fetch_add(1);
            VeltoSDK_UnlockInstrument(number);
        }
    });
    while (readings.load() < 1) std::this_thread::sleep_for(1ms);
    int failed = 0;
    for (int round = 0; round < 5 && failed == 0; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ::_exit(InTheChild(number));
        failed = WaitForChild(pid, 30s);
        if (failed == -1) ADD_FAILURE() << "round " << round << ": the child still ran after 30 s";
    }
    EXPECT_EQ(failed, 0) << "10 and above: the child's step that failed; -2: a signal ended it";
    stop.store(true);
    holder.join();
    std::int32_t now = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(number, &now), VELTO_RET_OK);
    EXPECT_EQ(now, id) << "the parent's connection stays its own";
    EXPECT_EQ(VeltoSDK_Disconnect(number), VELTO_RET_OK);
}

// The thread that holds an instrument forks: in the child that thread's
// hold is the parent's, and its calls on the number reach nothing (100),
// however the parent's connection is doing.
TEST(ForkThread, TheForkingThreadsOwnHoldReachesNothingInTheChild) {
    int number = -1;
    std::int32_t id = 0;
    ASSERT_EQ(ConnectSimulated("Halvo_1", &number, &id), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LockInstrument(number, nullptr), VELTO_RET_OK);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        VeltoInstrumentInfo info{};
        std::int32_t status = 0;
        if (VeltoSDK_GetInstrumentInfo(number, &info) != VELTO_RET_CONNECTION_ERROR) ::_exit(10);
        if (VeltoSDK_GetCalibrationStatus(number, &status) != VELTO_RET_CONNECTION_ERROR) ::_exit(11);
        // Nothing of the parent's to let go of, and a new connect works.
        if (VeltoSDK_UnlockInstrument(number) != VELTO_RET_BAD_PARAM) ::_exit(12);
        int mine = -1;
        if (ConnectSimulated("Halvo_1", &mine, &id) > VELTO_RET_WARNING) ::_exit(13);
        if (VeltoSDK_GetInstrumentInfo(mine, &info) > VELTO_RET_WARNING) ::_exit(14);
        ::_exit(0);
    }
    EXPECT_EQ(WaitForChild(pid, 30s), 0) << "10, 11: a call in the child reached the parent's connection";
    EXPECT_EQ(VeltoSDK_UnlockInstrument(number), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(number), VELTO_RET_OK);
}

// Children forked while the parent's threads write log lines and connect:
// each child connects and disconnects a simulated instrument (which logs,
// and builds the simulator's map with the local time) within its bound.
TEST(ForkThread, ChildrenForkedWhileParentThreadsLogAndConnectNeverHang) {
#ifdef VELTO_FORK_SANITIZED
    // The sanitizers' own allocators take locks that no fork handler of
    // theirs covers: a child of many forks hangs in them, not in the library.
    GTEST_SKIP() << "a sanitizer's allocator is not safe across a fork of a process with threads";
#endif
    char dir[] = "/tmp/velto_fork_logXXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    LogPathChange(dir);
    LogLevelChange(1);  // INFO: every connect writes lines
    std::atomic<bool> stop{false};
    std::vector<std::thread> parents;
    for (int t = 0; t < 3; ++t)
        parents.emplace_back([&stop] {
            while (!stop.load()) LogPrint("APP", 3, __FILE__, __LINE__, "parent", "a warning of the parent's thread");
        });
    parents.emplace_back([&stop] {
        while (!stop.load()) {
            int n = -1;
            std::int32_t i = 0;
            if (ConnectSimulated("Nerro_1", &n, &i) <= VELTO_RET_WARNING) VeltoSDK_Disconnect(n);
        }
    });
    constexpr int kChildren = 300;
    int hung = 0, failed = 0;
    for (int c = 0; c < kChildren; ++c) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int n = -1;
            std::int32_t i = 0;
            if (ConnectSimulated("Halvo_1", &n, &i) > VELTO_RET_WARNING) ::_exit(10);
            if (VeltoSDK_Disconnect(n) != VELTO_RET_OK) ::_exit(11);
            ::_exit(0);
        }
        const int code = WaitForChild(pid, 10s);
        hung += code == -1 ? 1 : 0;
        failed += code > 0 || code == -2 ? 1 : 0;
    }
    stop.store(true);
    for (auto& t : parents) t.join();
    LogPathChange("");
    LogLevelChange(3);
    std::printf("children hung: %d of %d\n", hung, kChildren);
    EXPECT_EQ(hung, 0) << "of " << kChildren << " children";
    EXPECT_EQ(failed, 0);
    std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace fork_thread
#endif
