// POSIX body of the thread number: the kernel's thread id on Linux; on
// other systems, which have no such number, the threads are counted in the
// order they first ask.
#include "Base/SystemThread.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace velto::os {

std::uint64_t CurrentThreadNumber() noexcept {
    thread_local std::uint64_t number = 0;
    if (number == 0) {
#ifdef __linux__
        number = static_cast<std::uint64_t>(::syscall(SYS_gettid));
#else
        static std::atomic<std::uint64_t> counted{0};
        number = ++counted;
#endif
        if (number == 0) number = 1;
    }
    return number;
}

void OnFork(void (*prepare)(), void (*parent)(), void (*child)()) noexcept {
    ::pthread_atfork(prepare, parent, child);
}

static_assert(sizeof(pthread_key_t) <= sizeof(unsigned), "a key fits the class's field");

ThreadEnd::ThreadEnd(void (*end)(void*)) noexcept {
    pthread_key_t key{};
    made_ = ::pthread_key_create(&key, end) == 0;
    key_ = static_cast<unsigned>(key);
}

ThreadEnd::~ThreadEnd() {
    if (made_) ::pthread_key_delete(static_cast<pthread_key_t>(key_));
}

bool ThreadEnd::Set(void* value) const noexcept {
    return made_ && ::pthread_setspecific(static_cast<pthread_key_t>(key_), value) == 0;
}

namespace {
// The sections the calling thread is inside (each export's call is one): a
// plain value, counted before the section's work and after it.
thread_local int tSections = 0;
// Set once the library's end runs on a thread inside a section (see
// NoteLibraryEnds); never cleared: the process is ending.
std::atomic<bool> endsInsideCall{false};

// The threads inside a section now, each counted at its outermost one.
// With the two marks below it is a handshake between a call that begins
// and the end's question (LeaveAtThisEnd), each sequentially consistent:
// the call counts itself, then reads whether the end has begun; the end
// marks itself begun, then reads the count.  One of them sees the other:
// the call is refused, or the end leaves the objects (or both).
std::atomic<int> g_threadsInside{0};
// Set by the end's first question, never cleared (the library's objects
// are gone or left): the thread it runs on, then the mark.
std::atomic<std::uint64_t> g_endingThread{0};
std::atomic<bool> g_endBegun{false};
// Set once the end has found a call in flight: every object after is left.
std::atomic<bool> g_objectsLeft{false};
}  // namespace

NoCancelSection::NoCancelSection() noexcept {
    if (tSections++ == 0) g_threadsInside.fetch_add(1);
    ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &before_);
}

NoCancelSection::~NoCancelSection() {
    // Not a cancellation point: a cancel that came meanwhile acts at the
    // thread's next one, outside the library.
    int inside = 0;
    ::pthread_setcancelstate(before_, &inside);
    if (--tSections == 0) g_threadsInside.fetch_sub(1);
}

CallSection::CallSection() noexcept
    : nested_(tSections > 0),
      refused_(nested_ || (g_endBegun.load() && g_endingThread.load() != CurrentThreadNumber())) {}

bool InsideCall() noexcept { return tSections > 0; }

namespace {
std::atomic<const void*> g_keptAtANestedEnd{nullptr};
}  // namespace

void KeepAtANestedEnd(const void* object) noexcept { g_keptAtANestedEnd.store(object); }
const void* KeptAtANestedEnd() noexcept { return g_keptAtANestedEnd.load(); }

bool LeaveAtThisEnd(bool kept) noexcept {
    if (!g_endBegun.load()) {
        g_endingThread.store(CurrentThreadNumber());
        g_endBegun.store(true);
    }
    if (kept) return false;
    // This thread's own section counts among them: an end on top of a call.
    if (tSections > 0 || g_threadsInside.load() > 0) g_objectsLeft.store(true);
    return g_objectsLeft.load();
}

namespace {
struct ThreadStart {
    void (*run)(void*);
    void* argument;
};

extern "C" void* RunJoinedThread(void* start) {
    const ThreadStart s = *static_cast<const ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    s.run(s.argument);
    return nullptr;
}
}  // namespace

static_assert(sizeof(pthread_t) <= sizeof(std::uint64_t), "a thread's handle fits the class's field");

bool JoinedThread::Start(void (*run)(void*), void* argument) noexcept {
    if (started_) return false;
    auto* start = new (std::nothrow) ThreadStart{run, argument};
    if (start == nullptr) return false;
    // The new thread inherits the mask: every signal blocked there, the
    // caller's own mask restored at once (a signal meanwhile waits for it).
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    const bool masked = ::pthread_sigmask(SIG_SETMASK, &all, &before) == 0;
    pthread_t thread{};
    const int made = ::pthread_create(&thread, nullptr, &RunJoinedThread, start);
    if (masked) ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (made != 0) {
        delete start;
        return false;
    }
    std::memcpy(&handle_, &thread, sizeof thread);
    started_ = true;
    return true;
}

void JoinedThread::Join() noexcept {
    if (!started_) return;
    pthread_t thread{};
    std::memcpy(&thread, &handle_, sizeof thread);
    ::pthread_join(thread, nullptr);
    started_ = false;
}

JoinedThread::~JoinedThread() { Join(); }

void NoteDetaching(bool) noexcept {}

void NoteLibraryEnds() noexcept {
    if (tSections > 0) endsInsideCall.store(true, std::memory_order_release);
}

bool ProcessEnds() noexcept { return endsInsideCall.load(std::memory_order_acquire); }

}  // namespace velto::os
