// Locks that serve their waiters in the order they came (ticket locks).
//
// std::mutex promises no order: a thread that unlocks and locks again at
// once nearly always gets the mutex back before the waiter it woke has run,
// so one application thread looping on a call (a live finder preview) can
// hold another thread's call on the same instrument off for seconds.
// FifoMutex hands out tickets: lock() takes the next ticket and waits until
// that ticket is served; unlock() serves the next one, so the lock passes
// to the longest waiter even if the thread that released it asks again at
// once.  A waiter waits at most for the holders queued before it.
//
// FifoMutex is Lockable (lock, try_lock, unlock): std::lock_guard,
// std::unique_lock and std::scoped_lock take it.  try_lock succeeds only
// while nobody holds the lock or waits for it, so it never passes a waiter;
// a try_lock that fails takes no ticket and leaves the queue as it was.
// try_lock_for queues like lock() but gives up after the time-out; its
// ticket is then skipped, so the waiters behind it are served as if it had
// never queued.
//
// LockUnless queues like lock() but gives up, its ticket skipped, once
// `cancelled()` turns true while it waits (looked at every `poll`): a worker
// thread waits for its turn in the queue and still stops at once when its
// owner asks it to.
//
// RecursiveFifoMutex (BasicLockable): its owner locks again without
// queueing, each lock matched by an unlock; every other thread queues in
// order.
//
// LeafMutex: a mutex last in the lock order (the registry's).  A thread
// that holds one waits for no other lock: no FifoMutex, RecursiveFifoMutex
// or LeafMutex.  Every such wait is checked (lock_order::CheckMayWait): a
// wrong order is counted (lock_order::Violations(), which the tests read)
// and, in a debug build, stops the program at once with the lock it named.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace lock_order {
// Called before every wait for a lock above: the calling thread must hold
// no LeafMutex.  `what` names the lock waited for.
void CheckMayWait(const char* what) noexcept;
// The wrong orders met in the process so far.
std::size_t Violations() noexcept;
// The LeafMutexes the calling thread holds.
int LeavesHeld() noexcept;
}  // namespace lock_order

// A std::mutex last in the lock order (see above).
class LeafMutex {
public:
    LeafMutex() = default;
    LeafMutex(const LeafMutex&) = delete;
    LeafMutex& operator=(const LeafMutex&) = delete;
    void lock();
    bool try_lock();
    void unlock();
    // Waits on `changed` with the mutex, which the caller holds, released
    // meanwhile (as std::condition_variable::wait; it holds no lock while
    // it waits, so the wait is no wrong order).
    void Wait(std::condition_variable& changed);

private:
    std::mutex mutex_;
};

class FifoMutex {
public:
    FifoMutex() = default;
    FifoMutex(const FifoMutex&) = delete;
    FifoMutex& operator=(const FifoMutex&) = delete;

    void lock();
    bool try_lock();
    // A try_lock that waits for nothing, for its own guard neither: false
    // while a thread holds the lock, waits for it or is inside one of its
    // calls.  For a process whose other threads were stopped wherever they
    // were (see velto::os::ProcessEnds).
    bool TryLockNow();
    template <class Rep, class Period>
    bool try_lock_for(const std::chrono::duration<Rep, Period>& timeout) {
        return TryLockUntil(std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout));
    }
    void unlock();
    template <class Cancelled>
    bool LockUnless(Cancelled&& cancelled, std::chrono::milliseconds poll) {
        lock_order::CheckMayWait("FifoMutex");
        std::unique_lock<std::mutex> guard(mutex_);
        const std::uint64_t ticket = next_++;
        while (!turn_.wait_for(guard, poll, [&] { return serving_ == ticket; })) {
            if (!cancelled()) continue;
            // As in TryLockUntil: its turn has not come, the unlock that
            // reaches it passes it over.
            abandoned_.push_back(ticket);
            return false;
        }
        return true;
    }

    // The threads that have taken a ticket and wait for their turn (the
    // holder not counted).  For the tests, which queue their threads one
    // after another.
    std::size_t Waiters() const;

private:
    bool TryLockUntil(std::chrono::steady_clock::time_point deadline);
    // Moves serving_ past the tickets whose waiters gave up.
    void SkipAbandoned();

    mutable std::mutex mutex_;
    std::condition_variable turn_;
    std::uint64_t next_ = 0;     // the ticket the next lock() takes
    std::uint64_t serving_ = 0;  // the ticket whose holder may run
    // Tickets of waiters that timed out before their turn came (few: one
    // per waiter that gave up and is still queued behind the holder).
    std::vector<std::uint64_t> abandoned_;
};

class RecursiveFifoMutex {
public:
    RecursiveFifoMutex() = default;
    RecursiveFifoMutex(const RecursiveFifoMutex&) = delete;
    RecursiveFifoMutex& operator=(const RecursiveFifoMutex&) = delete;

    void lock();
    void unlock();
    // FifoMutex::TryLockNow; the owner enters again at once.
    bool TryLockNow();
    // FifoMutex::LockUnless; the owner enters again at once.
    template <class Cancelled>
    bool LockUnless(Cancelled&& cancelled, std::chrono::milliseconds poll) {
        const std::thread::id self = std::this_thread::get_id();
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return true;
        }
        lock_order::CheckMayWait("RecursiveFifoMutex");
        if (!queue_.LockUnless(std::forward<Cancelled>(cancelled), poll)) return false;
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
        return true;
    }

    std::size_t Waiters() const { return queue_.Waiters(); }
    // Whether the calling thread holds it.
    bool HeldHere() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    FifoMutex queue_;
    // The holder; written only by the holder while it holds the queue, so a
    // thread that reads its own id here is the holder.
    std::atomic<std::thread::id> owner_{};
    std::size_t depth_ = 0;  // the holder's locks not yet unlocked
};
