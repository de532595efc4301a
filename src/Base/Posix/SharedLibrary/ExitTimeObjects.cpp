// The shared library's objects of static storage at an end on top of an
// interrupted call (the shared library alone: it is linked with
// --wrap=__cxa_atexit, so that every such object's destructor is registered
// through here; the layers' static libraries in the test programs keep the
// system's registration).
//
// A signal handler's exit() on a thread inside one of the library's calls
// runs the exit-time code on top of that call, which holds whatever it held
// for ever: the C library's heap lock among them, where the signal landed
// inside an allocation.  Destroying the library's tables, names and caches
// then frees their memory, and the first free that needs that lock waits for
// ever.  And exit() on one thread stops no other: a thread inside one of
// the library's calls at that moment goes on reading the library's tables
// and names while the end destroys them, before the registry's end or after
// it (a call that outlives its bound).  So at an end that runs on a thread
// inside a call, or that finds any thread inside one
// (velto::os::LeaveAtThisEnd), every such object is left as it is, its
// memory the process's end takes back, but the one kept for that end
// (velto::os::KeepAtANestedEnd: the registry's end, which takes its locks
// only where they are free and keeps its bound); any other end destroys each
// as the system would.
#include <atomic>
#include <cstddef>

#include "Base/SystemThread.h"

namespace {

struct ExitTimeObject {
    void (*destroy)(void*);
    void* object;
};

// One entry an object, in a table of static storage (registering needs no
// allocation); past it, an object is registered as it stands.
constexpr std::size_t kObjects = 8192;
ExitTimeObject g_objects[kObjects];
std::atomic<std::size_t> g_registered{0};

extern "C" void DestroyUnlessOnTopOfACall(void* entry) {
    const ExitTimeObject& e = *static_cast<const ExitTimeObject*>(entry);
    if (velto::os::LeaveAtThisEnd(e.object == velto::os::KeptAtANestedEnd())) return;
    e.destroy(e.object);
}

}  // namespace

extern "C" int __real___cxa_atexit(void (*destroy)(void*), void* object, void* dso);

extern "C" int __wrap___cxa_atexit(void (*destroy)(void*), void* object, void* dso) {
    const std::size_t i = g_registered.fetch_add(1, std::memory_order_relaxed);
    if (i >= kObjects) return __real___cxa_atexit(destroy, object, dso);
    g_objects[i] = {destroy, object};
    return __real___cxa_atexit(&DestroyUnlessOnTopOfACall, &g_objects[i], dso);
}
