// The thread services the library needs of the system: the number of the
// calling thread, fork handlers, an end for a thread's own data, a section
// that a thread cancellation never interrupts, and threads of the library's
// own.  One body per system (Posix/, Win32/); nothing here exposes a system
// header.
#pragma once

#include <cstdint>

namespace velto::os {

// Never 0; read from the system once per thread.
std::uint64_t CurrentThreadNumber() noexcept;

// Runs `prepare` in the thread that forks the process just before the
// fork, then `parent` in the parent and `child` in the child just after it
// (POSIX fork; Windows has none: nothing is registered).
void OnFork(void (*prepare)(), void (*parent)(), void (*child)()) noexcept;

// Holds a process-wide lock across fork(): `Lock()` (a function that returns
// the lock) is locked just before the fork and unlocked in the parent and in
// the child after it, so a child never starts with it held by a thread it
// does not have. Returns true, for the static initialiser that registers it.
template <auto Lock>
bool HoldAcrossFork() noexcept {
    OnFork([] { Lock().lock(); }, [] { Lock().unlock(); }, [] { Lock().unlock(); });
    return true;
}

// A value of each thread with an end: `end(value)` runs as a thread that
// set a value other than null ends (not for the thread that ends the
// process with exit()).  Unlike a thread-local object with a destructor, it
// never keeps a library that is being unloaded loaded: its destruction (at
// the unload) forgets every value, and threads that end afterwards run no
// code of the unloaded library.  Windows runs no end (a thread there lets
// go of its value itself).
class ThreadEnd {
public:
    explicit ThreadEnd(void (*end)(void*)) noexcept;
    ~ThreadEnd();
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    // The calling thread's value (false when the system refused).
    bool Set(void* value) const noexcept;

private:
    unsigned key_ = 0;
    bool made_ = false;
};

// While it lives, a cancellation of the calling thread (pthread_cancel)
// waits: the thread is cancelled at its next cancellation point after the
// section, never inside it (a library call ends whole, its locks and claims
// given back).  Sections nest; each thread counts those it is inside.
// Windows has no such cancellation: there a section only counts.
class NoCancelSection {
public:
    NoCancelSection() noexcept;
    ~NoCancelSection();
    NoCancelSection(const NoCancelSection&) = delete;
    NoCancelSection& operator=(const NoCancelSection&) = delete;

private:
    int before_ = 0;
};

// The section of one of the library's calls: every exported function's
// first statement (a NoCancelSection), which also tells whether the call
// was entered on a thread already inside one of the library's calls.  No
// function of the library calls back into the program, so such a call runs
// on top of a call that a signal interrupted: the handler's own code, or the
// exit-time code its exit() runs (a static's destructor, an atexit
// handler).  The call beneath does not go on before this one returns (after
// exit(), never), and holds meanwhile whatever it held: a lock or its
// condition variable's own lock, a turn in a queue, a connect's claim, the
// heap's lock, anywhere in the library.  Nested(): such a call.  The export
// refuses it at once, touching nothing of the library's (ApiFrame.h), so
// that it never waits for what its own thread holds.  Refused() is true for
// such a call, and (the shared library on POSIX) for a call entered on
// another thread than the one whose end has begun to destroy the library's
// objects of static storage (see LeaveAtThisEnd): the objects it would
// read may be gone, so it is refused the same way.
class CallSection {
public:
    CallSection() noexcept;
    CallSection(const CallSection&) = delete;
    CallSection& operator=(const CallSection&) = delete;
    bool Nested() const noexcept { return nested_; }
    bool Refused() const noexcept { return refused_; }

private:
    bool nested_;  // read before the section below counts this call
    NoCancelSection noCancel_;
    bool refused_;  // read after it: see LeaveAtThisEnd
};

// A thread of the library's own, which its owner always joins: Start runs
// `run(argument)` on a new thread with every signal blocked there (no
// handler of the application's runs on it), or returns false when no
// thread started, because the system refused one (a resource limit) or
// because no thread can run now: on Windows once the library's DLL has
// begun to detach (see NoteDetaching).  Join waits for the run's end; the
// destructor joins a thread that was not joined.  On Windows the run is a
// long-running work item of the process's thread pool, whose end a Join
// waits for without the loader lock: a Join in the DLL's detach (under
// the loader lock, at FreeLibrary) returns once the run has returned; a
// run the pool has not begun by then is taken back and runs in the joining
// thread, as does one that the pool never began when the process's end
// stopped its threads (one it had begun is not waited for: it was cut
// short).
class JoinedThread {
public:
    JoinedThread() noexcept = default;
    ~JoinedThread();
    JoinedThread(const JoinedThread&) = delete;
    JoinedThread& operator=(const JoinedThread&) = delete;
    bool Start(void (*run)(void*), void* argument) noexcept;
    void Join() noexcept;
    bool Running() const noexcept { return started_; }

private:
    std::uint64_t handle_ = 0;
    bool started_ = false;
};

// Whether the calling thread is inside a NoCancelSection (one of the
// library's calls): where the library's end runs on such a thread, a
// signal handler's exit() runs it on top of that call (see NoteLibraryEnds).
bool InsideCall() noexcept;

// The shared library on POSIX leaves its objects of static storage as they
// are at an end on top of an interrupted call (InsideCall: the heap's lock
// may be held for ever there, and destroying them frees memory), and at an
// end while another thread is inside a call (see LeaveAtThisEnd), but the
// one object named here, whose destructor is written for those ends.
// Nothing on Windows, and in the layers' own builds.
void KeepAtANestedEnd(const void* object) noexcept;
const void* KeptAtANestedEnd() noexcept;

// Asked by the shared library's exit-time code (POSIX) before each of its
// objects of static storage is destroyed, at the process's end or an
// unload: true where it is to be left as it is, its memory the process's
// end takes back.  So it is from the first object on which the end runs on
// top of one of the library's calls (InsideCall), or finds any thread
// inside one (a NoCancelSection: an exported call, a line being logged):
// that call may still read the object, after the end's step too, since
// exit() stops no thread.  The one `kept` (KeepAtANestedEnd) is never left,
// nor does a call in flight as it is asked leave the others: its
// destructor is the registry's end, which gives the calls in flight up and
// waits for them within its bound.  The first question marks the end as
// begun on the calling thread: from then on a call that another thread
// enters is refused at once (CallSection::Refused), so that none begins to
// read what the end destroys.  An end that finds no call in flight
// destroys every object as the system would.  Nothing on Windows, whose
// process's end stops every other thread before the DLL's objects are
// destroyed.
bool LeaveAtThisEnd(bool kept) noexcept;

// Windows: called by the DLL's entry point as the DLL detaches, at
// FreeLibrary (under the loader lock, which a new thread waits for before it
// runs its first instruction) or at the process's end (`processEnding`:
// every other thread has been stopped, and a new one ends at once): from
// then on no JoinedThread starts.  Nothing on POSIX, where a thread may
// start and be joined in exit() and in dlclose() alike.
void NoteDetaching(bool processEnding) noexcept;

// Called by the library's end as it begins.  POSIX: an end that runs on a
// thread inside one of the library's calls (a NoCancelSection) is one that
// a signal handler's exit() runs, the call it interrupted holding whatever
// it held, for ever: ProcessEnds() is true from then on.  Nothing on
// Windows (see NoteDetaching).
void NoteLibraryEnds() noexcept;

// True once the process's end has stopped a thread wherever it was: on
// Windows every other thread, as the DLL detaches at the process's end; on
// POSIX the thread whose call a signal handler interrupted to call exit()
// (see NoteLibraryEnds; exit() stops no other thread).  A thread stopped
// so may have been inside any lock of the library's, holding it or its
// condition variable's own lock for ever: from then on nothing waits for a
// lock another thread may have held.
bool ProcessEnds() noexcept;

}  // namespace velto::os
