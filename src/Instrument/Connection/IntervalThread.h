// A base class giving an object one worker thread that calls OnInterval()
// at a fixed period.  The worker is a thread of the library's own
// (velto::os::JoinedThread): no application signal handler runs on it, and
// on Windows it can be stopped and joined as the DLL detaches.
//
// Destruction: a deriving class must call StopInterval() in its own
// destructor. The base destructor stops the worker too, but by then the
// deriving part is already gone, and a worker still running could call
// OnInterval() on it. Stopping first in the deriving destructor guarantees
// that no OnInterval() call runs on (or during) the destruction of the
// deriving object.
#pragma once

#include <atomic>
#include <cstdint>

#include "Base/SystemThread.h"

class IntervalThread {
public:
    IntervalThread() = default;
    virtual ~IntervalThread();
    IntervalThread(const IntervalThread&) = delete;
    IntervalThread& operator=(const IntervalThread&) = delete;

    // Starts the worker with the period in milliseconds; returns true. A
    // worker that is still running keeps its period; one that ended by
    // itself is joined and replaced. Throws std::system_error when no thread
    // can be created.
    bool StartInterval(std::int64_t periodMs);

    // Asks the worker to stop and waits for it; returns at once when no
    // worker exists. The stop takes effect after the current call and the
    // sleep that follows it. Must not be called from the worker itself
    // (std::system_error, would-be deadlock).
    void StopInterval();

protected:
    // The periodic work, run on the worker thread; returning false ends
    // the worker.
    virtual bool OnInterval() = 0;
    // One tick as the worker runs it: OnInterval(), unless a deriving class
    // wraps it (a device runs it under its call lock).
    virtual bool RunInterval() { return OnInterval(); }
    // True from StopInterval() until the next start: a tick that waits for
    // something gives up then.
    bool StopRequested() const { return stop_.load(); }
    // True once the worker has ended by itself (a false result or an
    // exception), until the next start.
    bool IntervalEnded() const { return finished_.load(); }

private:
    static void RunWorker(void* self) noexcept;
    void Run() noexcept;

    std::int64_t periodMs_ = 0;
    velto::os::JoinedThread worker_;
    // The number of the thread that runs the worker, 0 while none does.
    std::atomic<std::uint64_t> workerThread_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
};
