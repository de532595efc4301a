// The coroutine type in which the link machine (LinkMachine.h) writes its
// steps: a task that starts when awaited, hands its result to the task that
// awaited it and resumes that one at its end.  The machine's steps read as
// sequential code ("send this, read until then"), while every wait is a
// suspension that hands an action to whoever drives the machine: the
// machine itself never waits, reads a clock or touches a transport.
//
// Frames come from a pool of the object whose member functions the steps
// are (its Frames()), which keeps the frames freed for reuse: an exchange
// allocates nothing once the first exchanges of a link have run, and
// nothing outlives the object.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace link_task {

// Freed frames by size class (multiples of 64 bytes), a few kept in each.
class FramePool {
public:
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool();
    // A frame of `size` bytes; each carries the pool it came from before it.
    void* Take(std::size_t size);
    // Gives a frame back to the pool it came from.
    static void Give(void* frame, std::size_t size) noexcept;

private:
    static constexpr std::size_t kClass = 64;
    static constexpr std::size_t kClasses = 64;
    static constexpr std::size_t kKept = 8;
    void* kept_[kClasses][kKept] = {};
    std::size_t count_[kClasses] = {};
};

struct FramePromise {
    // (The steps are member functions: their object comes first.)
    template <class Owner, class... Args>
    static void* operator new(std::size_t size, Owner& owner, Args&&...) {
        return owner.Frames().Take(size);
    }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Give(frame, size); }
};

template <class T>
class Task {
public:
    struct promise_type : FramePromise {
        T value{};
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                const std::coroutine_handle<> next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_value(T v) { value = std::move(v); }
        // The machine's steps throw nothing; anything that escapes (an
        // allocation that failed) ends the process as it would elsewhere.
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a task starts it; its result is the await's value.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    T await_resume() { return std::move(handle_.promise().value); }

    // For the outermost task: starts it (it runs to its first suspension).
    void Start() { handle_.resume(); }
    bool Done() const { return !handle_ || handle_.done(); }
    T Result() const { return handle_.promise().value; }

private:
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace link_task
