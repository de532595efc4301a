// Win32 body of the thread services: the thread id for the number, the
// CRT's threads for the library's own.
#include "Base/SystemThread.h"

#include <process.h>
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

NoCancelSection::NoCancelSection() noexcept {}
NoCancelSection::~NoCancelSection() {}

namespace {
// Set once the DLL detaches (NoteDetaching); never cleared: the DLL's code
// goes with it.
std::atomic<bool> detaching{false};

struct ThreadStart {
    void (*run)(void*);
    void* argument;
};

unsigned __stdcall RunJoinedThread(void* start) {
    const ThreadStart s = *static_cast<const ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    s.run(s.argument);
    return 0;
}
}  // namespace

static_assert(sizeof(HANDLE) <= sizeof(std::uint64_t), "a thread's handle fits the class's field");

bool JoinedThread::Start(void (*run)(void*), void* argument) noexcept {
    if (started_ || detaching.load(std::memory_order_acquire)) return false;
    auto* start = new (std::nothrow) ThreadStart{run, argument};
    if (start == nullptr) return false;
    const std::uintptr_t thread = ::_beginthreadex(nullptr, 0, &RunJoinedThread, start, 0, nullptr);
    if (thread == 0) {
        delete start;
        return false;
    }
    handle_ = static_cast<std::uint64_t>(thread);
    started_ = true;
    return true;
}

void JoinedThread::Join() noexcept {
    if (!started_) return;
    const HANDLE thread = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle_));
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    started_ = false;
}

JoinedThread::~JoinedThread() { Join(); }

void NoteDetaching() noexcept { detaching.store(true, std::memory_order_release); }

}  // namespace velto::os
