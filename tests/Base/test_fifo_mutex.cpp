// The first-come-first-served locks: waiters queued one after another behind
// a held lock are served in that order, a thread that releases the lock and
// asks again at once queues behind the waiters, a try_lock never passes a
// waiter and leaves no trace in the queue, a timed waiter that gives up is
// passed over, the recursive form lets its owner in again without
// queueing, and no waiter is lost under load.
//
// Each waiter is started only once the one before it has taken its ticket
// (the lock's count of waiters says so), so the order is the test's own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Base/FifoMutex.h"

namespace fifo_mutex_test {
namespace {

using namespace std::chrono_literals;

// Waits until `done` holds; false after a minute (a lock that lost a
// waiter), so that a broken lock fails instead of hanging the run.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100us);
    }
    return true;
}

// Threads that each take the lock once and record their turn.
template <class Lock>
class Queue {
public:
    explicit Queue(Lock& lock) : lock_(lock) {}
    ~Queue() {
        for (auto& t : threads_) t.join();
    }
    // Starts waiter `id` and returns once it waits behind the ones before it.
    ::testing::AssertionResult Enqueue(int id) {
        const std::size_t before = lock_.Waiters();
        threads_.emplace_back([this, id] {
            const std::lock_guard<Lock> guard(lock_);
            const std::lock_guard<std::mutex> record(mutex_);
            turns_.push_back(id);
        });
        if (WaitUntil([&] { return lock_.Waiters() == before + 1; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waiter " << id << " never queued";
    }
    std::vector<int> JoinAndTurns() {
        for (auto& t : threads_) t.join();
        threads_.clear();
        const std::lock_guard<std::mutex> record(mutex_);
        return turns_;
    }
    std::size_t Served() {
        const std::lock_guard<std::mutex> record(mutex_);
        return turns_.size();
    }

private:
    Lock& lock_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::vector<int> turns_;
};

template <class Lock>
class FifoMutexThreads : public ::testing::Test {};
using Locks = ::testing::Types<FifoMutex, RecursiveFifoMutex>;
// No name generator: CTest names a typed case after its type only when
// the instance is numbered (FifoMutexThreads.Test<FifoMutex>).
TYPED_TEST_SUITE(FifoMutexThreads, Locks);

TYPED_TEST(FifoMutexThreads, WaitersAreServedInTheOrderTheyCame) {
    constexpr int kWaiters = 8;
    TypeParam lock;
    lock.lock();
    Queue<TypeParam> queue(lock);
    for (int id = 0; id < kWaiters; ++id) ASSERT_TRUE(queue.Enqueue(id));
    EXPECT_EQ(queue.Served(), 0u) << "the holder still holds it";
    lock.unlock();
    std::vector<int> expected(kWaiters);
    for (int id = 0; id < kWaiters; ++id) expected[id] = id;
    EXPECT_EQ(queue.JoinAndTurns(), expected);
    EXPECT_EQ(lock.Waiters(), 0u);
}

TYPED_TEST(FifoMutexThreads, AHolderThatAsksAgainAtOnceQueuesBehindTheWaiter) {
    TypeParam lock;
    lock.lock();
    Queue<TypeParam> queue(lock);
    ASSERT_TRUE(queue.Enqueue(1));
    lock.unlock();
    lock.lock();  // returns only once the waiter has had its turn
    EXPECT_EQ(queue.Served(), 1u);
    lock.unlock();
    EXPECT_EQ(queue.JoinAndTurns(), std::vector<int>{1});
}

TYPED_TEST(FifoMutexThreads, NoWaiterIsLostWhenEveryThreadLoops) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 2000;
    TypeParam lock;
    long counter = 0;  // guarded by the lock alone
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                const std::lock_guard<TypeParam> guard(lock);
                ++counter;
            }
        });
    }
    for (auto& t : threads) t.join();
    const std::lock_guard<TypeParam> guard(lock);
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
    EXPECT_EQ(lock.Waiters(), 0u);
}

TEST(FifoMutexThreads, ATryLockNeverPassesAWaiterAndLeavesTheQueueAsItWas) {
    FifoMutex lock;
    ASSERT_TRUE(lock.try_lock());
    Queue<FifoMutex> queue(lock);
    ASSERT_TRUE(queue.Enqueue(1));
    bool got = true;
    std::thread([&] { got = lock.try_lock(); }).join();
    EXPECT_FALSE(got) << "held";
    EXPECT_EQ(lock.Waiters(), 1u) << "the failed try took no ticket";
    ASSERT_TRUE(queue.Enqueue(2));
    lock.unlock();
    // Free but handed to waiter 1: a try now would pass waiters 1 and 2.
    // Whatever the try finds, the waiters behind it go on in order.
    if (lock.try_lock()) {
        EXPECT_EQ(queue.Served(), 2u) << "a try succeeds only once nobody waits";
        lock.unlock();
    }
    EXPECT_EQ(queue.JoinAndTurns(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(lock.try_lock()) << "free and nobody waiting";
    lock.unlock();
}

// TryLockNow (taken where nothing waits for it, as the process ends on
// Windows): false while held or waited for, from any other thread, and the
// queue as it was; true once free; the recursive holder enters again.
TEST(FifoMutexThreads, ATryNowTakesOnlyAFreeLockWithNobodyQueued) {
    FifoMutex lock;
    ASSERT_TRUE(lock.TryLockNow());
    Queue<FifoMutex> queue(lock);
    ASSERT_TRUE(queue.Enqueue(1));
    bool got = true;
    std::thread([&] { got = lock.TryLockNow(); }).join();
    EXPECT_FALSE(got) << "held, and waited for";
    EXPECT_EQ(lock.Waiters(), 1u) << "the failed try took no ticket";
    lock.unlock();
    EXPECT_EQ(queue.JoinAndTurns(), (std::vector<int>{1}));
    EXPECT_TRUE(lock.TryLockNow()) << "free and nobody waiting";
    lock.unlock();

    RecursiveFifoMutex recursive;
    ASSERT_TRUE(recursive.TryLockNow());
    EXPECT_TRUE(recursive.TryLockNow()) << "the holder enters again";
    std::thread([&] { got = recursive.TryLockNow(); }).join();
    EXPECT_FALSE(got) << "another thread does not";
    recursive.unlock();
    recursive.unlock();
    std::thread([&] {
        got = recursive.TryLockNow();
        if (got) recursive.unlock();
    }).join();
    EXPECT_TRUE(got) << "free again once both locks are undone";
}

// Holder, then waiter 1, a timed waiter, waiter 3: the timed one gives up
// while the holder holds; the unlock then serves 1 and 3 in order, and the
// skipped ticket leaves the lock free and untried afterwards.
TEST(FifoMutexThreads, AWaiterThatTimesOutDoesNotBlockTheOnesBehindIt) {
    FifoMutex lock;
    lock.lock();
    Queue<FifoMutex> queue(lock);
    ASSERT_TRUE(queue.Enqueue(1));
    std::atomic<int> timed{-1};
    std::thread giver([&] { timed = lock.try_lock_for(20ms) ? 1 : 0; });
    ASSERT_TRUE(WaitUntil([&] { return timed.load() != -1; }));
    giver.join();
    EXPECT_EQ(timed.load(), 0) << "the holder never let go";
    EXPECT_EQ(lock.Waiters(), 1u) << "the timed waiter left the queue";
    ASSERT_TRUE(queue.Enqueue(3));
    lock.unlock();
    EXPECT_EQ(queue.JoinAndTurns(), (std::vector<int>{1, 3}));
    EXPECT_EQ(lock.Waiters(), 0u);
    ASSERT_TRUE(lock.try_lock()) << "the skipped ticket left the lock free";
    lock.unlock();
    // A timed wait whose turn comes in time holds the lock.
    EXPECT_TRUE(lock.try_lock_for(1ms));
    lock.unlock();
}

TEST(FifoMutexThreads, TheRecursiveOwnerEntersAgainWithoutQueueing) {
    RecursiveFifoMutex lock;
    lock.lock();
    lock.lock();
    Queue<RecursiveFifoMutex> queue(lock);
    ASSERT_TRUE(queue.Enqueue(1));
    ASSERT_TRUE(queue.Enqueue(2));
    lock.lock();  // behind two waiters: it would never return if it queued
    lock.unlock();
    lock.unlock();
    EXPECT_EQ(lock.Waiters(), 2u) << "one lock is still held: nobody was served";
    EXPECT_EQ(queue.Served(), 0u);
    lock.unlock();
    EXPECT_EQ(queue.JoinAndTurns(), (std::vector<int>{1, 2}));
    // Another thread's nested locks, then the first thread's again.
    std::thread([&] {
        const std::lock_guard<RecursiveFifoMutex> outer(lock);
        const std::lock_guard<RecursiveFifoMutex> inner(lock);
    }).join();
    const std::lock_guard<RecursiveFifoMutex> again(lock);
    EXPECT_EQ(lock.Waiters(), 0u);
}

}  // namespace
}  // namespace fifo_mutex_test
