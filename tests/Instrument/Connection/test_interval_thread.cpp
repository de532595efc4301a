// IntervalThread: period, start and stop, self-ending workers, destruction,
// the pause on the clock that tests move on, and the refusals: a stop from
// the worker itself, and a start where no thread can be made (Linux).
#include "Instrument/Connection/IntervalThread.h"
#include "Platform/Clock.h"
#include "support/LogCapture.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#endif

// A sanitizer's runtime needs more address space than a limit leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_INTERVAL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_INTERVAL_SANITIZED 1
#endif
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Counts OnInterval calls made on an object that is not (or no longer)
// fully alive, across all test objects.
std::atomic<int> g_deadCalls{0};

// A worker that records when each call started and on which thread. Its
// destructor stops the worker first, as deriving classes must; the guard
// word then marks the object dead so that a late call is detected.
class Recorder : public IntervalThread {
public:
    // `work`: how long each call takes; `calls`: OnInterval returns false on
    // this call (0: never).
    explicit Recorder(std::chrono::milliseconds work = 0ms, int calls = 0) : work_(work), endOnCall_(calls) {}
    ~Recorder() override {
        StopInterval();
        guard_.store(kDead);
    }

    int Calls() const { return calls_.load(); }
    std::vector<Clock::time_point> Starts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return starts_;
    }
    std::set<std::thread::id> Threads() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }
    void EndOnCall(int call) { endOnCall_.store(call); }
    using IntervalThread::IntervalEnded;

protected:
    bool OnInterval() override {
        if (guard_.load() != kAlive) g_deadCalls.fetch_add(1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            starts_.push_back(Clock::now());
            threads_.insert(std::this_thread::get_id());
        }
        const int call = calls_.fetch_add(1) + 1;
        if (work_ > 0ms) std::this_thread::sleep_for(work_);
        return call != endOnCall_.load();
    }

private:
    static constexpr std::uint32_t kAlive = 0xA11FE;
    static constexpr std::uint32_t kDead = 0xDEAD;
    std::atomic<std::uint32_t> guard_{kAlive};
    const std::chrono::milliseconds work_;
    std::atomic<int> endOnCall_;
    std::atomic<int> calls_{0};
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> starts_;
    std::set<std::thread::id> threads_;
};

using velto::test::WaitUntil;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(IntervalThread, CallsStartOnePeriodApartOrBackToBackWhenLate) {
    struct Case {
        int periodMs;
        int workMs;
        double minGapMs;
        double maxGapMs;
    };
    // Lower bounds per gap; the quickest gap is bounded above only loosely
    // (four times the expected gap): a loaded machine runs calls late, never
    // early, and may hold up a few of them by far more than the period, but
    // not every one.
    for (const Case& c : {Case{100, 30, 95, 400}, Case{60, 0, 57, 240}, Case{50, 80, 78, 320}}) {
        Recorder worker(std::chrono::milliseconds(c.workMs));
        ASSERT_TRUE(worker.StartInterval(c.periodMs));
        ASSERT_TRUE(WaitUntil([&] { return worker.Calls() >= 5; }));
        worker.StopInterval();
        const auto starts = worker.Starts();
        ASSERT_GE(starts.size(), 5u);
        double quickest = 1e300;
        for (std::size_t i = 1; i < starts.size(); ++i) {
            const double gap = Ms(starts[i] - starts[i - 1]);
            EXPECT_GE(gap, c.minGapMs) << "period " << c.periodMs << " work " << c.workMs << " call " << i;
            quickest = std::min(quickest, gap);
        }
        EXPECT_LE(quickest, c.maxGapMs) << "period " << c.periodMs << " work " << c.workMs;
    }
}

TEST(IntervalThread, MovingTheClockOnBringsTheNextCallForward) {
    constexpr int kHourMs = 3600 * 1000;
    Recorder worker(0ms, 2);  // ends after its second call, without a second pause
    ASSERT_TRUE(worker.StartInterval(kHourMs));
    ASSERT_TRUE(WaitUntil([&] { return worker.Calls() == 1; }));
    velto::AdvanceMonotonicMs(kHourMs);
    EXPECT_TRUE(WaitUntil([&] { return worker.IntervalEnded(); }, 20s)) << "the pause took the hour in real time";
    EXPECT_EQ(worker.Calls(), 2);
}

TEST(IntervalThread, SecondStartKeepsTheFirstPeriodAndThread) {
    Recorder worker;
    ASSERT_TRUE(worker.StartInterval(20));
    ASSERT_TRUE(worker.StartInterval(5000));
    ASSERT_TRUE(worker.StartInterval(1));
    // At 20 ms, four calls come within a few hundred ms; at 5000 ms they
    // would take 15 s.
    EXPECT_TRUE(WaitUntil([&] { return worker.Calls() >= 4; }, 4000ms));
    worker.StopInterval();
    EXPECT_EQ(worker.Threads().size(), 1u);
    const auto starts = worker.Starts();
    ASSERT_GE(starts.size(), 2u);
    EXPECT_GE(Ms(starts[1] - starts[0]), 18.0);
}

TEST(IntervalThread, FalseEndsTheWorkerAndALaterStartRunsAFreshOne) {
    Recorder worker(0ms, 1);
    ASSERT_TRUE(worker.StartInterval(10));
    ASSERT_TRUE(WaitUntil([&] { return worker.Calls() == 1; }));
    // The restart below replaces only a worker that has ended: wait for the
    // end itself, not only for the call before it.
    ASSERT_TRUE(WaitUntil([&] { return worker.IntervalEnded(); }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(worker.Calls(), 1) << "a worker that returned false called again";

    worker.EndOnCall(0);
    ASSERT_TRUE(worker.StartInterval(10));
    EXPECT_TRUE(WaitUntil([&] { return worker.Calls() >= 4; }));
    worker.StopInterval();
}

TEST(IntervalThread, StopWaitsForTheWorkerAndNoCallFollows) {
    Recorder worker(20ms);
    worker.StopInterval();  // no worker yet: returns at once
    ASSERT_TRUE(worker.StartInterval(30));
    ASSERT_TRUE(WaitUntil([&] { return worker.Calls() >= 2; }));
    const auto before = Clock::now();
    worker.StopInterval();
    // At most one period plus one call (50 ms); the bound only tells a stop
    // that waits for its worker from one that hangs, with room for a loaded
    // machine.
    EXPECT_LE(Ms(Clock::now() - before), 30 + 20 + 5000.0);
    const int calls = worker.Calls();
    std::this_thread::sleep_for(120ms);
    EXPECT_EQ(worker.Calls(), calls);
    worker.StopInterval();  // stopping twice is harmless
    EXPECT_EQ(worker.Calls(), calls);
}

TEST(IntervalThread, StoppedWorkerCanBeStartedAgain) {
    Recorder worker;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(worker.StartInterval(5));
        ASSERT_TRUE(WaitUntil([&] { return worker.Calls() >= round * 3; }));
        worker.StopInterval();
        const int calls = worker.Calls();
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(worker.Calls(), calls) << "round " << round;
    }
}

TEST(IntervalThread, DestroyingARunningObjectStopsItsWorkerFirst) {
    g_deadCalls = 0;
    for (int i = 0; i < 40; ++i) {
        auto worker = std::make_unique<Recorder>(std::chrono::milliseconds(i % 3));
        ASSERT_TRUE(worker->StartInterval(i % 2));
        ASSERT_TRUE(WaitUntil([&] { return worker->Calls() >= 1; }));
        worker.reset();
    }
    EXPECT_EQ(g_deadCalls.load(), 0);
}

// A deriving class that relies on the base destructor alone: safe once its
// worker has ended by itself, or when none was started.
class SelfEnding : public IntervalThread {
public:
    std::atomic<int> calls{0};
    using IntervalThread::IntervalEnded;

protected:
    bool OnInterval() override {
        calls.fetch_add(1);
        return false;
    }
};

TEST(IntervalThread, BaseDestructorJoinsAFinishedWorker) {
    {
        SelfEnding idle;
    }
    auto worker = std::make_unique<SelfEnding>();
    ASSERT_TRUE(worker->StartInterval(60 * 1000));
    // The call counts itself before it returns false: wait for the worker's
    // end itself, which the destruction then joins.
    ASSERT_TRUE(WaitUntil([&] { return worker->IntervalEnded(); }));
    EXPECT_EQ(worker->calls.load(), 1);
    const auto before = Clock::now();
    worker.reset();
    // Far less than the period: an ended worker is not waited out.
    EXPECT_LE(Ms(Clock::now() - before), 10 * 1000.0);
}

class Throwing : public IntervalThread {
public:
    ~Throwing() override { StopInterval(); }
    std::atomic<int> calls{0};
    using IntervalThread::IntervalEnded;

protected:
    bool OnInterval() override {
        if (calls.fetch_add(1) == 1) throw std::runtime_error("periodic work failed");
        return true;
    }
};

TEST(IntervalThread, ExceptionFromThePeriodicWorkEndsTheWorker) {
    Throwing worker;
    ASSERT_TRUE(worker.StartInterval(5));
    ASSERT_TRUE(WaitUntil([&] { return worker.calls.load() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return worker.IntervalEnded(); }));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(worker.calls.load(), 2);
    ASSERT_TRUE(worker.StartInterval(5));  // ended, so a fresh worker starts
    EXPECT_TRUE(WaitUntil([&] { return worker.calls.load() >= 3; }));
}

// A worker that stops itself: the stop is refused (it would wait for ever
// on itself) with std::system_error, and the worker goes on until a stop
// from another thread, which joins it.
class SelfStopping : public IntervalThread {
public:
    ~SelfStopping() override { StopInterval(); }
    std::atomic<int> calls{0};
    std::atomic<int> refusals{0};
    std::atomic<int> otherErrors{0};

protected:
    bool OnInterval() override {
        calls.fetch_add(1);
        try {
            StopInterval();
        } catch (const std::system_error& e) {
            (e.code() == std::errc::resource_deadlock_would_occur ? refusals : otherErrors).fetch_add(1);
        }
        return true;
    }
};

TEST(IntervalThread, AStopFromTheWorkerItselfIsRefusedAndAnotherThreadsStopJoinsIt) {
    SelfStopping worker;
    ASSERT_TRUE(worker.StartInterval(5));
    ASSERT_TRUE(WaitUntil([&] { return worker.calls.load() >= 3; })) << "the worker hangs in its own stop";
    EXPECT_GE(worker.refusals.load(), 2);
    EXPECT_EQ(worker.otherErrors.load(), 0);
    worker.StopInterval();
    const int calls = worker.calls.load();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(worker.calls.load(), calls) << "a call after the stop";
    EXPECT_EQ(worker.refusals.load(), calls) << "each of its own stops refused";
}

#if defined(__linux__) && !defined(VELTO_INTERVAL_SANITIZED)
// Where no thread can be made (the address space limited to what the
// process uses and 1 MB, no room for a new thread's stack), a start throws
// std::system_error and leaves no worker: no call runs, and its stop
// returns at once.  The workers started before it took the stacks the
// process had kept from its ended threads.  Run in a child process, whose
// limit ends with it.
TEST(IntervalThread, AStartWhereNoThreadCanBeMadeThrowsAndLeavesNoWorker) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        constexpr int kMost = 64;
        std::vector<std::unique_ptr<SelfEnding>> workers;
        workers.reserve(kMost);
        for (int i = 0; i < kMost; ++i) workers.push_back(std::make_unique<SelfEnding>());
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        const rlimit limit{now + (1u << 20), now + (1u << 20)};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(4);
        int code = 1;  // every start made a thread
        for (auto& worker : workers) {
            try {
                // Each worker ends after its first call; its stack stays
                // taken until it is joined.
                worker->StartInterval(5);
            } catch (const std::system_error&) {
                worker->StopInterval();
                code = worker->calls.load() == 0 && !worker->IntervalEnded() ? 0 : 3;
                break;
            } catch (...) {
                code = 2;  // another exception
                break;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child did not exit: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: every start made a thread; 2: another exception; 3: a worker after "
                                         "all; 4: no limit set";
}
#endif

TEST(IntervalThread, StartAndStopAreLoggedAtDebug) {
    velto::test::MondayLogCapture capture(LOG_DEBUG);
    {
        Recorder worker;
        worker.StartInterval(5);
        worker.StartInterval(5);  // already running: no second line
        worker.StopInterval();
        worker.StopInterval();  // nothing to stop: no line
    }
    const std::string text = velto::test::MondayLogCapture::Read(capture.MondayFile());
    const std::string start = "<IntervalThread::StartInterval> IntervalThread - Start\r\n\r\n";
    const std::string stop = "<IntervalThread::StopInterval> IntervalThread - Stop\r\n\r\n";
    const auto startAt = text.find(start);
    const auto stopAt = text.find(stop);
    ASSERT_NE(startAt, std::string::npos) << text;
    ASSERT_NE(stopAt, std::string::npos) << text;
    EXPECT_LT(startAt, stopAt);
    EXPECT_EQ(text.find(start, startAt + 1), std::string::npos);
    EXPECT_EQ(text.find(stop, stopAt + 1), std::string::npos);
    EXPECT_EQ(text.compare(0, 26, "2026-12-21 08:09:10 [SDK] "), 0);
    EXPECT_NE(text.find(" DEBUG "), std::string::npos);
}

}  // namespace
