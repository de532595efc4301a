// The library's process-wide objects that a thread may hold while the
// process ends (a lock, a container behind one), and the locks its end
// takes.
//
// On Windows the process's end stops every other thread wherever it was,
// inside such a lock too, before the DLL's statics are destroyed
// (velto::os::ProcessEnds).  A destructor that takes the lock would then
// wait for ever; one that frees the container frees what a stopped thread
// was reading.  LeftAtProcessEnd holds its object in its own static
// storage and destroys it at the library's end as a static is destroyed
// (at exit, at dlclose, at FreeLibrary: nothing of it outlives an unload,
// and no leak checker counts it), except as the process ends on Windows:
// there the object is left whole and its destructor never runs.
//
//   LoggerState& State() {
//       static LeftAtProcessEnd<LoggerState> state;
//       return *state;
//   }
//
// LockAtTheEnd takes such a lock for a step of the library's end (a
// static's destructor, a line logged while the DLL detaches): as the
// process ends on Windows only where it is free, waiting for nothing;
// elsewhere as lock() does.
#pragma once

#include <new>
#include <utility>

#include "Base/SystemThread.h"

template <class T>
class LeftAtProcessEnd {
public:
    template <class... Args>
    explicit LeftAtProcessEnd(Args&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    ~LeftAtProcessEnd() {
        if (!velto::os::ProcessEnds()) Get().~T();
    }
    LeftAtProcessEnd(const LeftAtProcessEnd&) = delete;
    LeftAtProcessEnd& operator=(const LeftAtProcessEnd&) = delete;

    T& operator*() noexcept { return Get(); }
    T* operator->() noexcept { return &Get(); }

private:
    T& Get() noexcept { return *std::launder(reinterpret_cast<T*>(storage_)); }

    alignas(T) unsigned char storage_[sizeof(T)];
};

// True with `mutex` locked; false (nothing taken) where the process's end
// has stopped the other threads and the lock is not free.
template <class Mutex>
bool LockAtTheEnd(Mutex& mutex) {
    if (velto::os::ProcessEnds()) return mutex.try_lock();
    mutex.lock();
    return true;
}
