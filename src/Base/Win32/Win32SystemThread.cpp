// Win32 body of the thread number: the thread id.
#include "Base/SystemThread.h"

#include <windows.h>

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

}  // namespace velto::os
