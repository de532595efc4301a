#include "Instrument/Connection/IntervalThread.h"

#include "Logging/Logger.h"
#include "Platform/Clock.h"

#include <system_error>

// Destroying the object from its own worker is a programming error: the
// join throws and the process ends rather than leave a thread running on a
// destroyed object.
IntervalThread::~IntervalThread() { StopInterval(); }

bool IntervalThread::StartInterval(std::int64_t periodMs) {
    if (worker_.joinable()) {
        if (!finished_.load()) return true;
        worker_.join();
    }
    stop_.exchange(false);
    finished_.exchange(false);
    periodMs_ = periodMs;
    // std::thread reports a thread it cannot create as std::system_error
    // (resource unavailable).
    worker_ = std::thread(&IntervalThread::Run, this);
    VLOG(LOG_DEBUG, "IntervalThread::StartInterval", "IntervalThread - Start\r\n");
    return true;
}

void IntervalThread::StopInterval() {
    if (!worker_.joinable()) return;
    stop_.exchange(true);
    worker_.join();
    worker_ = std::thread();
    VLOG(LOG_DEBUG, "IntervalThread::StopInterval", "IntervalThread - Stop\r\n");
}

// The pause between calls is on the monotonic clock, so that a test that
// moves the clock on brings the next call forward.
void IntervalThread::Run() noexcept {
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
    finished_.exchange(true);
}
