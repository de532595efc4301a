// A scripted instrument with a trigger button: the trigger mode and the
// request as the test sets them, the measurement start, the status polls
// (measuring for a given number of polls), and waits for what the worker
// has sent.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"

namespace velto::test {

// Waits for the condition, up to `ms` (a bound against a hang only: the
// wait ends as soon as the condition holds, and a loaded machine may take
// seconds to run a worker's tick).
inline bool Eventually(const std::function<bool()>& condition, int ms = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct TriggerScript {
    std::atomic<int> mode{1};          // COMG_2
    std::atomic<int> request{0};       // COMG_4
    std::atomic<int> measuringPolls{0};  // STSG_1 reads 1 this many more times
    std::atomic<int> starts{0};        // MEAS_0 with 1
    std::atomic<int> polls{0};         // STSG_1 answered

    void Install(FakeInstrument& f) {
        f.OnCommand("COMG", 2, [this](const FakeInstrument::Request&) { return FakeInstrument::Reply(Fields().U16(static_cast<std::uint16_t>(mode.load()))); });
        f.OnCommand("COMS", 2, Fields());
        f.OnCommand("COMG", 4, [this](const FakeInstrument::Request&) { return FakeInstrument::Reply(Fields().U16(static_cast<std::uint16_t>(request.load()))); });
        f.OnCommand("COMS", 4, [this](const FakeInstrument::Request&) {
            request = 0;
            return FakeInstrument::Reply(Fields());
        });
        f.OnCommand("COMS", 3, Fields());
        f.OnCommand("COMG", 3, Fields().U16(1));
        f.OnCommand("MEAS", 0, [this](const FakeInstrument::Request&) {
            ++starts;
            return FakeInstrument::Reply(Fields());
        });
        f.OnCommand("STSG", 1, [this](const FakeInstrument::Request&) {
            ++polls;
            const bool measuring = measuringPolls.load() > 0;
            if (measuring) --measuringPolls;
            return FakeInstrument::Reply(Fields().U16(measuring ? 1 : 0));
        });
    }

    // The worker marks a triggered measurement as running before it sends
    // the start, so the start is waited for itself; then one more status
    // poll, after which a second start, had the worker sent one, would
    // have come.
    ::testing::AssertionResult StartedThenPolledAgain() const {
        if (!Eventually([&] { return starts.load() >= 1; })) return ::testing::AssertionFailure() << "no start";
        const int before = polls.load();
        if (!Eventually([&] { return polls.load() > before; }))
            return ::testing::AssertionFailure() << "no status poll after the start";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace velto::test
