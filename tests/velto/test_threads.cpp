// Threads on one velto::Instrument, on a model of every kind (plain,
// multi-angle, with a trigger poller, with a finder camera, with both):
// four threads measuring at once, and a disconnect() or release() while
// another thread measures, after which none of the Instrument's calls
// reaches the number, even once a new connect has taken it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "support/ParamNames.h"
#include "velto/velto.hpp"
#include "support/TestHelpers.h"

namespace instrument_threads {

using namespace std::chrono_literals;

constexpr int kThreads = 4;
constexpr int kReadings = 60;
constexpr auto kPatience = 30s;  // a generous bound for a loaded machine

// Calibrated, giving the simulator's fixed curve on every reading.
velto::Instrument FixedCurve(const std::string& model) {
    velto::Instrument instrument = velto::simulate(model);
    instrument.simulator().set_output_mode(velto::OutputMode::fixed, false);
    instrument.calibrate();
    return instrument;
}

bool SaysDisconnected(const velto::Error& e) {
    // The text of this Instrument's own let-go, not that of a disconnect by
    // another part of the program.
    return e.code() == velto::errc::connection_error &&
           std::string(e.what()).find("disconnected or closed") != std::string::npos;
}

// Waits until `count` is at least `n` (false after the patience).
bool WaitFor(const std::atomic<int>& count, int n) {
    return velto::test::WaitUntil([&] { return count.load() >= n; },
                                  std::chrono::duration_cast<std::chrono::milliseconds>(kPatience));
}

class InstrumentThreads : public ::testing::TestWithParam<std::string> {};

TEST_P(InstrumentThreads, FourThreadsMeasuringGetTheFixedCurveOrNoData) {
    velto::Instrument instrument = FixedCurve(GetParam());
    const std::vector<double> reference = instrument.measure().spectrum();
    std::mutex mutex;
    std::vector<std::vector<double>> spectra;
    std::atomic<int> refused{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kReadings; ++i) {
                try {
                    std::vector<double> s = instrument.measure().spectrum();
                    const std::lock_guard<std::mutex> lock(mutex);
                    spectra.push_back(std::move(s));
                } catch (const velto::Error& e) {
                    // Another thread's start emptied the reading before this
                    // thread loaded it.
                    ++(e.code() == velto::errc::no_data ? refused : failures);
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(static_cast<int>(spectra.size()) + refused.load(), kThreads * kReadings);
    ASSERT_FALSE(spectra.empty());
    for (const auto& s : spectra) ASSERT_EQ(s, reference);
}

// How an Instrument lets go of its number while another thread measures.
enum class LetGo { disconnect, release };

void MeasureWhileLettingGo(const std::string& model, LetGo how) {
    velto::Instrument instrument = FixedCurve(model);
    const int number = instrument.number();
    std::atomic<int> readings{0};
    std::atomic<bool> endedDisconnected{false};
    std::string other;
    std::thread measuring([&] {
        try {
            for (;;) {
                static_cast<void>(instrument.measure());
                ++readings;
            }
        } catch (const velto::Error& e) {
            endedDisconnected = SaysDisconnected(e);
            other = e.what();
        }
    });
    ASSERT_TRUE(WaitFor(readings, 2));
    if (how == LetGo::disconnect) {
        instrument.disconnect();
    } else {
        EXPECT_EQ(instrument.release(), number);
    }
    EXPECT_EQ(instrument.number(), -1);
    EXPECT_FALSE(instrument.connected());
    measuring.join();
    EXPECT_TRUE(endedDisconnected.load()) << other;
    try {
        static_cast<void>(instrument.warning());
        ADD_FAILURE() << "a call after the let-go returned";
    } catch (const velto::Error& e) {
        EXPECT_TRUE(SaysDisconnected(e)) << e.what();
    }
    // A released number stays connected for its new owner.
    if (how == LetGo::release) {
        int bits = 0;
        EXPECT_LE(VeltoSDK_GetWarning(number, &bits), VELTO_RET_WARNING);
        EXPECT_EQ(VeltoSDK_Disconnect(number), VELTO_RET_OK);
    }
}

TEST_P(InstrumentThreads, DisconnectWhileAnotherThreadMeasuresEndsItsCalls) {
    MeasureWhileLettingGo(GetParam(), LetGo::disconnect);
}

TEST_P(InstrumentThreads, ReleaseWhileAnotherThreadMeasuresEndsItsCalls) {
    MeasureWhileLettingGo(GetParam(), LetGo::release);
}

// Threads loop on a stale Instrument's calls while it disconnects and a new
// connect takes its number: none of them reaches the new instrument (whose
// map would keep the key they write).
TEST_P(InstrumentThreads, AStaleInstrumentsCallsNeverReachTheNumbersNextConnection) {
    auto stale = std::make_shared<velto::Instrument>(FixedCurve(GetParam()));
    const int number = stale->number();
    // A key of its own is kept by the map.
    stale->simulator().set("StaleWriter0", "kept");
    ASSERT_EQ(stale->simulator().get("StaleWriter0"), std::optional<std::string>("kept"));
    std::atomic<int> writes{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            try {
                for (int i = 0;; ++i) {
                    stale->simulator().set("StaleWriter" + std::to_string(t), std::to_string(i));
                    ++writes;
                }
            } catch (const velto::Error& e) {
                if (!SaysDisconnected(e)) ++failures;
            }
        });
    }
    ASSERT_TRUE(WaitFor(writes, kThreads * 5));
    stale->disconnect();
    velto::Instrument fresh = velto::simulate(GetParam());
    EXPECT_EQ(fresh.number(), number);  // the lowest free number: the one let go
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_FALSE(fresh.simulator().get("StaleWriter" + std::to_string(t))) << t;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, InstrumentThreads,
                         ::testing::Values("Halvo_1", "Wexo_2", "Tavik", "Rilko_1", "Brask"), velto::test::CaseName{});

}  // namespace instrument_threads
