#include "Instrument/Connection/IntervalThread.h"

#include "Logging/Logger.h"

#include <chrono>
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

void IntervalThread::Run() noexcept {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(periodMs_);
    while (!stop_.load()) {
        const Clock::time_point start = Clock::now();
        bool again = false;
        try {
            again = RunInterval();
        } catch (...) {
            // An exception cannot leave the worker thread; it ends the worker
            // as a false result does.
            again = false;
        }
        if (!again) break;
        const Clock::time_point next = start + period;
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
    finished_.exchange(true);
}
