// The lock order of the registry (VeltoCollection.h): its lock is the
// last, and no thread waits for any lock of the library while it holds
// it.  The check itself (a wait under a LeafMutex is counted, and stops a
// debug build), then the registry's own paths from several threads: a
// replacing connect while another thread holds the device it replaces, a
// disconnect of a held device, connects at the limit; none of them waits
// for a lock with the registry's lock taken.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Base/FifoMutex.h"
#include "Core/RegistryFixture.h"
#include "Logging/Logger.h"

namespace lock_order_thread {

using namespace std::chrono_literals;

TEST(LockOrderThread, AWaitForALockWhileTheLeafLockIsHeldIsAWrongOrder) {
    LeafMutex leaf;
    FifoMutex fifo;
    RecursiveFifoMutex recursive;
    const std::size_t before = lock_order::Violations();
    {
        // The right order: the leaf last.
        const std::lock_guard<FifoMutex> a(fifo);
        const std::lock_guard<RecursiveFifoMutex> b(recursive);
        const std::lock_guard<LeafMutex> c(leaf);
        EXPECT_EQ(lock_order::LeavesHeld(), 1);
    }
    EXPECT_EQ(lock_order::LeavesHeld(), 0);
    EXPECT_EQ(lock_order::Violations(), before);
#ifdef NDEBUG
    {
        const std::lock_guard<LeafMutex> c(leaf);
        const std::lock_guard<FifoMutex> a(fifo);  // wrong: counted
    }
    EXPECT_EQ(lock_order::Violations(), before + 1);
    {
        const std::lock_guard<LeafMutex> c(leaf);
        const std::lock_guard<RecursiveFifoMutex> b(recursive);  // wrong: counted
    }
    EXPECT_GE(lock_order::Violations(), before + 2);
#else
    EXPECT_DEATH(
        {
            const std::lock_guard<LeafMutex> c(leaf);
            const std::lock_guard<FifoMutex> a(fifo);
        },
        "lock order: a thread holding the registry's lock waits for a FifoMutex");
#endif
}

// The logger's lock is in the order too: a line written while the leaf lock
// is held is a wrong order.
TEST(LockOrderThread, ALogLineWrittenWhileTheLeafLockIsHeldIsAWrongOrder) {
    LeafMutex leaf;
    const std::size_t before = lock_order::Violations();
    LogPrint("APP", LOG_ERROR, __FILE__, __LINE__, "test", "outside the leaf lock");
    EXPECT_EQ(lock_order::Violations(), before);
#ifdef NDEBUG
    {
        const std::lock_guard<LeafMutex> c(leaf);
        LogPrint("APP", LOG_ERROR, __FILE__, __LINE__, "test", "under the leaf lock");  // wrong: counted
    }
    EXPECT_EQ(lock_order::Violations(), before + 1);
#else
    EXPECT_DEATH(
        {
            const std::lock_guard<LeafMutex> c(leaf);
            LogPrint("APP", LOG_ERROR, __FILE__, __LINE__, "test", "under the leaf lock");
        },
        "lock order: a thread holding the registry's lock waits for a Logger lock");
#endif
}

class RegistryLockOrderThread : public velto::test::RegistryTest {};

TEST_F(RegistryLockOrderThread, ConnectsDisconnectsAndHoldsFromSeveralThreadsKeepTheOrder) {
    const std::size_t before = lock_order::Violations();
    int held = -1;
    ASSERT_EQ(Connect("Fakeprod_1", &held), 0);
    // Another thread holds the device (its call lock, as a hold does) while
    // this one replaces it: the replacing connect waits for the holder with
    // no lock of the registry taken, and keeps the number.
    std::shared_ptr<VeltoDevice> device = Registry().GetDevice(held);
    ASSERT_TRUE(device);
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        const VeltoDevice::CallLock call = device->EnterCall();
        holding.store(true);
        while (!release.load()) std::this_thread::sleep_for(1ms);
    });
    while (!holding.load()) std::this_thread::sleep_for(1ms);
    int replacing = -1;
    std::thread replacer([&] { Connect("Fakeprod", &replacing); });
    // Meanwhile the registry answers every other thread at once.
    std::vector<std::thread> others;
    std::atomic<int> answered{0};
    for (int t = 0; t < 4; ++t)
        others.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                int no = -1;
                if (Connect("Quietprod_1", &no) == 0) Registry().Disconnect(no);
                static_cast<void>(Registry().GetDevice(held));
                static_cast<void>(Registry().ConnectionId(held));
            }
            answered.fetch_add(1);
        });
    for (std::thread& t : others) t.join();
    EXPECT_EQ(answered.load(), 4);
    release.store(true);
    holder.join();
    replacer.join();
    device.reset();
    EXPECT_EQ(replacing, held) << "a replacing connect keeps the number of the connection it replaces";
    EXPECT_EQ(lock_order::Violations(), before) << "a wait for a lock with the registry's lock taken";
}

}  // namespace lock_order_thread
