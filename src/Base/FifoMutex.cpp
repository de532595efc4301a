/*
 * Two counters grant a FifoMutex: a locker draws its ticket from next_ and holds the lock once
 * serving_ equals it, so equal counters mean a free lock. The inner mutex guards only this
 * bookkeeping and is not kept while the lock is held. RecursiveFifoMutex puts an owner and a depth
 * on top of such a queue. A per-thread count of held LeafMutexes lets the blocking calls detect a
 * wrong order before they wait.
 */
#include "Base/FifoMutex.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace lock_order {
namespace {
thread_local int tLeavesHeld = 0;
std::atomic<std::size_t> g_violations{0};
}  // namespace

void CheckMayWait(const char* what) noexcept {
    if (tLeavesHeld == 0) return;
    g_violations.fetch_add(1, std::memory_order_relaxed);
#ifndef NDEBUG
    std::fprintf(stderr, "lock order: a thread holding the registry's lock waits for a %s\n", what);
    std::abort();
#else
    (void)what;
#endif
}

std::size_t Violations() noexcept { return g_violations.load(std::memory_order_relaxed); }
int LeavesHeld() noexcept { return tLeavesHeld; }
}  // namespace lock_order

void LeafMutex::lock() {
    lock_order::CheckMayWait("LeafMutex");
    mutex_.lock();
    ++lock_order::tLeavesHeld;
}

bool LeafMutex::try_lock() {
    if (!mutex_.try_lock()) return false;
    ++lock_order::tLeavesHeld;
    return true;
}

void LeafMutex::unlock() {
    --lock_order::tLeavesHeld;
    mutex_.unlock();
}

void LeafMutex::Wait(std::condition_variable& changed) {
    // Adopts the mutex the caller already locked; release() below hands it back still locked,
    // where the destructor would have unlocked it.
    std::unique_lock<std::mutex> held(mutex_, std::adopt_lock);
    --lock_order::tLeavesHeld;
    changed.wait(held);
    ++lock_order::tLeavesHeld;
    held.release();
}

void FifoMutex::lock() {
    lock_order::CheckMayWait("FifoMutex");
    std::unique_lock<std::mutex> guard(mutex_);
    const std::uint64_t ticket = next_++;
    // On a new lock the first caller draws 0 and passes at once; the second draws 1 and sleeps
    // until unlock() raises serving_ to 1.
    turn_.wait(guard, [&] { return serving_ == ticket; });
}

bool FifoMutex::try_lock() {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (next_ != serving_) return false;  // held, or waited for
    ++next_;
    return true;
}

bool FifoMutex::TryLockNow() {
    if (!mutex_.try_lock()) return false;
    const std::lock_guard<std::mutex> guard(mutex_, std::adopt_lock);
    // (A waiter holds a ticket, inside its wait as well.)
    if (next_ != serving_) return false;
    ++next_;
    return true;
}

bool FifoMutex::TryLockUntil(std::chrono::steady_clock::time_point deadline) {
    lock_order::CheckMayWait("FifoMutex");
    std::unique_lock<std::mutex> guard(mutex_);
    const std::uint64_t ticket = next_++;
    if (turn_.wait_until(guard, deadline, [&] { return serving_ == ticket; })) return true;
    // Its turn has not come (serving_ only reaches a ticket that is not
    // abandoned): the unlock that reaches it passes it over.
    abandoned_.push_back(ticket);
    return false;
}

void FifoMutex::SkipAbandoned() {
    // Tickets are listed in the order they timed out, not by number, so each step searches afresh:
    // with serving_ 6 and {7, 6} abandoned, it stops at 8.
    for (auto it = std::find(abandoned_.begin(), abandoned_.end(), serving_); it != abandoned_.end();
         it = std::find(abandoned_.begin(), abandoned_.end(), serving_)) {
        abandoned_.erase(it);
        ++serving_;
    }
}

void FifoMutex::unlock() {
    // Notified under the mutex: once the next holder runs, it may destroy
    // this object, which must then no longer be touched here.
    const std::lock_guard<std::mutex> guard(mutex_);
    ++serving_;
    if (!abandoned_.empty()) SkipAbandoned();
    // All waiters share turn_, so waking just one could wake a thread whose ticket is not due and
    // leave the next holder asleep.
    turn_.notify_all();
}

std::size_t FifoMutex::Waiters() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    // With next_ 5 and serving_ 2, ticket 2 holds and 3 and 4 queue: 2, less those abandoned.
    const std::uint64_t queued = next_ > serving_ ? next_ - serving_ - 1 : 0;
    return static_cast<std::size_t>(queued - abandoned_.size());
}

void RecursiveFifoMutex::lock() {
    const std::thread::id self = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return;
    }
    lock_order::CheckMayWait("RecursiveFifoMutex");
    queue_.lock();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
}

bool RecursiveFifoMutex::TryLockNow() {
    const std::thread::id self = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return true;
    }
    if (!queue_.TryLockNow()) return false;
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
    return true;
}

void RecursiveFifoMutex::unlock() {
    if (--depth_ > 0) return;
    // Cleared while the queue is still held; afterwards it could erase the next holder's id.
    owner_.store(std::thread::id{}, std::memory_order_relaxed);
    queue_.unlock();
}
