// A thread's hold of an instrument across calls (VeltoSDK_LockInstrument,
// VeltoSDK_UnlockInstrument) through the shared library: the other threads'
// calls wait and are served in the order they came, only the holder ends
// its hold, a disconnect while held, a thread that ends holding; and the
// connection ids that tell a connection from the one that replaced it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "velto/velto.hpp"
#include "support/TestHelpers.h"

namespace concurrent_holds {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = 20s;   // a generous bound for a loaded machine
constexpr auto kQueueGap = 150ms;  // lets a started thread queue before the next starts

// A simulated instrument's number (-1 when the connect failed).
int Connect(const char* model) {
    const std::lock_guard<std::mutex> lock(velto::offline_mode_mutex());
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", model);
    int number = -1;
    const int ret = VeltoSDK_Connect(&port, &number);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    return ret <= VELTO_RET_WARNING ? number : -1;
}

// The id of the connection at the number (0: none; -1: the call failed otherwise).
std::int32_t ConnectionId(int number) {
    std::int32_t id = -1;
    const int ret = VeltoSDK_GetConnectionId(number, &id);
    return ret == VELTO_RET_OK || ret == VELTO_RET_CONNECTION_ERROR ? id : -1;
}

int Warning(int number) {
    int bits = 0;
    return VeltoSDK_GetWarning(number, &bits);
}

// Waits until `done()` is true (false after the patience).
template <class Done>
bool WaitUntil(Done&& done) {
    return velto::test::WaitUntil(std::forward<Done>(done), kPatience);
}

TEST(ConcurrentHolds, OtherThreadsWaitForTheUnlockInTheOrderTheyCame) {
    const int no = Connect("Halvo_1");
    ASSERT_GE(no, 0);
    std::int32_t id = 0;
    ASSERT_EQ(VeltoSDK_LockInstrument(no, &id), VELTO_RET_OK);
    EXPECT_EQ(id, ConnectionId(no));
    // The holder's own calls run, nested holds too.
    EXPECT_EQ(Warning(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);

    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&, i] {
            // Alternately a plain call and a hold of its own.
            const bool hold = i % 2 == 1;
            const int ret = hold ? VeltoSDK_LockInstrument(no, nullptr) : Warning(no);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                order.push_back(ret == VELTO_RET_OK ? i : -1);
            }
            if (hold) VeltoSDK_UnlockInstrument(no);
        });
        std::this_thread::sleep_for(kQueueGap);
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(order.empty()) << "a call ran while another thread held the instrument";
    }
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    for (std::thread& t : waiters) t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

TEST(ConcurrentHolds, OnlyTheHoldingThreadEndsItsHold) {
    const int no = Connect("Nerro_3");
    ASSERT_GE(no, 0);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_BAD_PARAM) << "nothing held";
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    int other = VELTO_RET_OK;
    std::thread([&] { other = VeltoSDK_UnlockInstrument(no); }).join();
    EXPECT_EQ(other, VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_BAD_PARAM) << "each lock is one unlock";
#ifndef _WIN32
    // A thread that ends holding lets the instrument go (on POSIX; the
    // Windows library keeps what an ended thread held).
    std::thread([&] { EXPECT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK); }).join();
    std::atomic<bool> answered{false};
    std::thread call([&] {
        Warning(no);
        answered = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return answered.load(); })) << "the ended thread's hold stayed";
    call.join();
#endif
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    // Numbers without a connection.
    for (int bad : {no, -1, 8}) {
        EXPECT_EQ(VeltoSDK_LockInstrument(bad, nullptr), VELTO_RET_CONNECTION_ERROR) << bad;
        EXPECT_EQ(ConnectionId(bad), 0) << bad;
    }
    EXPECT_EQ(VeltoSDK_GetConnectionId(0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetReplacingConnect(1, nullptr), VELTO_RET_BAD_PARAM);
}

// Another thread's disconnect: the holder's next call answers 100, the
// number stays taken until the holder lets go, and the disconnect returns
// then.
TEST(ConcurrentHolds, ADisconnectWhileHeldEndsTheHoldersCallsAndWaitsForItsUnlock) {
    const int no = Connect("Rilko_1");
    ASSERT_GE(no, 0);
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    std::atomic<int> disconnected{-1};
    std::thread disconnect([&] { disconnected = VeltoSDK_Disconnect(no); });
    EXPECT_TRUE(WaitUntil([&] { return Warning(no) == VELTO_RET_CONNECTION_ERROR; }));
    const int other = Connect("Halvo_1");
    EXPECT_GE(other, 0);
    EXPECT_NE(other, no) << "a connect took the number of a device still held";
    EXPECT_EQ(disconnected.load(), -1) << "the disconnect returned before the unlock";
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    disconnect.join();
    EXPECT_EQ(disconnected.load(), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(other), VELTO_RET_OK);
}

// The holder's own disconnect: its calls answer 100 until its unlock, even
// once a new connect took the number; after the unlock they reach the new
// connection.
TEST(ConcurrentHolds, AHolderNeverReachesTheConnectionThatTookItsNumber) {
    const int no = Connect("Halvo_1");
    ASSERT_GE(no, 0);
    std::int32_t held = 0;
    ASSERT_EQ(VeltoSDK_LockInstrument(no, &held), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    int taken = -1;
    std::thread([&] { taken = Connect("Nerro_3"); }).join();
    ASSERT_EQ(taken, no);
    EXPECT_EQ(Warning(no), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_CONNECTION_ERROR) << "a closed hold does not nest";
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    EXPECT_EQ(Warning(no), VELTO_RET_OK);
    EXPECT_GT(ConnectionId(no), held);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// "Halvo" replaces an open Halvo simulator: the replaced connection's id
// names that connect; a connection that was only disconnected names none.
TEST(ConcurrentHolds, TheReplacedConnectionNamesTheConnectThatReplacedIt) {
    const int first = Connect("Halvo_2");
    ASSERT_GE(first, 0);
    const std::int32_t firstId = ConnectionId(first);
    ASSERT_GT(firstId, 0);
    const int second = Connect("Halvo");
    ASSERT_EQ(second, first);
    const std::int32_t secondId = ConnectionId(second);
    ASSERT_GT(secondId, 0);
    EXPECT_NE(secondId, firstId);
    VeltoPortInfo by{};
    ASSERT_EQ(VeltoSDK_GetReplacingConnect(firstId, &by), VELTO_RET_OK);
    EXPECT_STREQ(by.port_name, "Halvo");
    EXPECT_EQ(VeltoSDK_GetReplacingConnect(secondId, &by), VELTO_RET_NO_DATA) << "open";
    EXPECT_EQ(VeltoSDK_Disconnect(second), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetReplacingConnect(secondId, &by), VELTO_RET_NO_DATA) << "disconnected";
    // Each "Halvo_1" is a connection of its own.
    const int a = Connect("Halvo_1");
    const int b = Connect("Halvo_1");
    EXPECT_NE(a, b);
    EXPECT_EQ(VeltoSDK_Disconnect(a), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(b), VELTO_RET_OK);
}

}  // namespace concurrent_holds
