#include "Instrument/Connection/IntervalThread.h"

#include "Logging/Logger.h"
#include "Platform/Clock.h"

#include <system_error>

// Destroying the object from its own worker is a programming error: the
// stop throws and the process ends rather than leave a thread running on a
// destroyed object.
IntervalThread::~IntervalThread() { StopInterval(); }

bool IntervalThread::StartInterval(std::int64_t periodMs) {
    if (worker_.Running()) {
        if (!finished_.load()) return true;
        worker_.Join();
    }
    stop_.exchange(false);
    finished_.exchange(false);
    periodMs_ = periodMs;
    if (!worker_.Start(&IntervalThread::RunWorker, this))
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "IntervalThread: no worker thread");
    VLOG(LOG_DEBUG, "IntervalThread::StartInterval", "IntervalThread - Start\r\n");
    return true;
}

void IntervalThread::StopInterval() {
    // Joining itself would wait for ever.  Asked before the worker's handle
    // is read: the starting thread may still be writing it.
    if (workerThread_.load() == velto::os::CurrentThreadNumber())
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur),
                                "IntervalThread: stopped from its own worker");
    if (!worker_.Running()) return;
    stop_.exchange(true);
    worker_.Join();
    VLOG(LOG_DEBUG, "IntervalThread::StopInterval", "IntervalThread - Stop\r\n");
}

void IntervalThread::RunWorker(void* self) noexcept { static_cast<IntervalThread*>(self)->Run(); }

// The pause between calls is on the monotonic clock, so that a test that
// moves the clock on brings the next call forward.
void IntervalThread::Run() noexcept {
    workerThread_.store(velto::os::CurrentThreadNumber());
    while (!stop_.load()) {
        const std::int64_t start = velto::MonotonicMs();
        bool again = false;
        try {
            again = RunInterval();
        } catch (...) {
            // An exception cannot leave the worker thread; it ends the worker
            // as a false result does.
            again = false;
        }
        if (!again) break;
        velto::SleepMs(velto::RemainingMs(start + periodMs_));
    }
    workerThread_.store(0);
    finished_.exchange(true);
}
