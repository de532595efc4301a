// Win32 body of the thread services: the thread id for the number, work
// of the process's thread pool for the library's own threads.
#include "Base/SystemThread.h"

#include <windows.h>

#include <atomic>
#include <new>

namespace velto::os {

std::uint64_t CurrentThreadNumber() noexcept {
    // A plain value (no destructor): safe as a thread-local of the DLL.
    thread_local std::uint64_t number = 0;
    if (number == 0) number = ::GetCurrentThreadId();
    return number != 0 ? number : 1;
}

void OnFork(void (*)(), void (*)(), void (*)()) noexcept {}

ThreadEnd::ThreadEnd(void (*)(void*)) noexcept {}
ThreadEnd::~ThreadEnd() {}
bool ThreadEnd::Set(void*) const noexcept { return false; }

namespace {
// The sections the calling thread is inside, as on POSIX: no cancellation
// to hold off here, but a call entered inside another is told all the same
// (CallSection).  A plain value: safe as a thread-local of the DLL.
thread_local int tSections = 0;
}  // namespace

NoCancelSection::NoCancelSection() noexcept { ++tSections; }
NoCancelSection::~NoCancelSection() { --tSections; }

// (No end here refuses a call of another thread: see LeaveAtThisEnd.)
CallSection::CallSection() noexcept : nested_(tSections > 0), refused_(nested_) {}

bool InsideCall() noexcept { return tSections > 0; }

void KeepAtANestedEnd(const void*) noexcept {}
const void* KeptAtANestedEnd() noexcept { return nullptr; }
// The DLL's objects are destroyed as it detaches: at the process's end once
// every other thread has been stopped (none is inside a call then), at
// FreeLibrary under the loader lock, once the program has joined the
// threads that call.  Nothing to leave.
bool LeaveAtThisEnd(bool) noexcept { return false; }

namespace {
// Set once the DLL detaches (NoteDetaching); never cleared: the DLL's code
// goes with it.  `processEnds` too when the process's end detaches it.
std::atomic<bool> detaching{false};
std::atomic<bool> processEnds{false};

// A run of the library's own, as a work item of the process's thread pool.
// A pool thread that ends its callback hands the completion to the waiters
// itself, needing no loader lock (a thread's own exit needs it, for the
// thread-detach notifications): so a Join under the loader lock (in the
// DLL's detach) returns once the library's code has returned.
struct PoolRun {
    void (*run)(void*);
    void* argument;
    PTP_WORK work = nullptr;
    // Set as the pool begins the run: one not begun is the joiner's to run.
    std::atomic<bool> begun{false};
};

void CALLBACK RunPoolWork(PTP_CALLBACK_INSTANCE, void* context, PTP_WORK) {
    auto& r = *static_cast<PoolRun*>(context);
    r.begun.store(true, std::memory_order_release);
    r.run(r.argument);
}
}  // namespace

static_assert(sizeof(PoolRun*) <= sizeof(std::uint64_t), "a run's address fits the class's field");

bool JoinedThread::Start(void (*run)(void*), void* argument) noexcept {
    // Once the DLL detaches no new pool thread could start (it waits for the
    // loader lock, or the process's end has stopped the pool).
    if (started_ || detaching.load(std::memory_order_acquire)) return false;
    auto* r = new (std::nothrow) PoolRun{run, argument};
    if (r == nullptr) return false;
    // Long-running: the pool gives the others threads of their own meanwhile.
    TP_CALLBACK_ENVIRON environment;
    ::InitializeThreadpoolEnvironment(&environment);
    ::SetThreadpoolCallbackRunsLong(&environment);
    r->work = ::CreateThreadpoolWork(&RunPoolWork, r, &environment);
    ::DestroyThreadpoolEnvironment(&environment);
    if (r->work == nullptr) {
        delete r;
        return false;
    }
    ::SubmitThreadpoolWork(r->work);
    handle_ = reinterpret_cast<std::uintptr_t>(r);
    started_ = true;
    return true;
}

void JoinedThread::Join() noexcept {
    if (!started_) return;
    started_ = false;
    auto* r = reinterpret_cast<PoolRun*>(static_cast<std::uintptr_t>(handle_));
    if (ProcessEnds()) {
        // The process's end has stopped every other thread, the pool's too,
        // which may have held the pool's own locks: the pool is left alone.
        // A run it had begun has been cut short; one it had not begun runs
        // here, as below.
        if (!r->begun.load(std::memory_order_acquire)) r->run(r->argument);
        return;
    }
    // While the DLL detaches (under the loader lock) a run the pool has not
    // begun may never begin (it waits for a new thread): it is taken back
    // and runs here.  Otherwise the pool's own wait, till the callback has
    // returned.
    ::WaitForThreadpoolWorkCallbacks(r->work, detaching.load(std::memory_order_acquire) ? TRUE : FALSE);
    if (!r->begun.load(std::memory_order_acquire)) r->run(r->argument);
    ::CloseThreadpoolWork(r->work);
    delete r;
}

JoinedThread::~JoinedThread() { Join(); }

bool ProcessEnds() noexcept { return processEnds.load(std::memory_order_acquire); }

void NoteLibraryEnds() noexcept {}

void NoteDetaching(bool processEnding) noexcept {
    if (processEnding) processEnds.store(true, std::memory_order_release);
    detaching.store(true, std::memory_order_release);
}

}  // namespace velto::os
