// One application thread looping on calls beside another thread of the same
// application on the same instrument: how long the other thread's calls
// wait and how many turns it gets.
//
//   PreviewShare/<model>/previews:<n>
//     Offline, finder on, through the exported functions: n threads loop on
//     VeltoSDK_GetFinderImage while another thread makes 300
//     VeltoSDK_GetFinderImage calls of its own, on every camera model the
//     simulator offers.
//   ExchangeShare/<model>
//     Offline: one thread loops on a call that is one simulated exchange
//     while another makes 300 of them (Pavor_1: VeltoSDK_GetMeasurementArea,
//     the exchange lock; Tavik_1: VeltoSDK_PerformMeasurement, the trigger
//     poller's lock around the exchange lock).
//   LinkShare/<transport>
//     Online against the tests' fake instrument, over loopback TCP or a
//     serial pseudo-terminal pair: one thread loops on exchanges of one link
//     while another makes 300 on the same link.
//   Counters of these: longest_wait_ms (the longest of the other thread's
//   calls), share (the other thread's calls among all calls made while it
//   ran), share_of_fair (that share over its fair share 1 / (n + 1)),
//   calls_done.
//
//   MeasurementCycle/<model>/previews:<n>
//     40 measurement cycles (VeltoSDK_PerformMeasurement, then
//     VeltoSDK_PollingMeasurement every millisecond until the measurement
//     has ended, then VeltoSDK_GetMeasurementImage) beside 0 or 1 preview
//     thread.  Counters: cycle_median_ms, cycle_longest_ms, calls_done.
//
// A run that has not finished its calls within 20 s stops there and reports
// what it had (calls_done counts them).  A brief run (--benchmark_min_time
// below one second, as a smoke run asks) makes 100 calls and 15 cycles a
// case instead of 300 and 40.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Communication/Communication.h"
#include "Logging/Logger.h"
#include "Sensor/InstrumentCommand.h"
#include "VeltoSDK.h"
#include "support/FakeInstrument.h"
#include "support/SerialPairs.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kCameraModels[] = {"Rilko_1", "Rilko_2", "Quibra_1", "Pavor_1",
                                         "Ulvex_1", "Vardix_1", "Brask_1"};
constexpr auto kRunLimit = 20s;
int g_otherCalls = 300;
int g_cycles = 40;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One call of a thread; false when it failed.
using Call = std::function<bool()>;

// Threads that repeat a call until destroyed, counting their calls.
class Loopers {
public:
    Loopers(int threads, const std::function<Call()>& makeCall) {
        for (int i = 0; i < threads; ++i) {
            threads_.emplace_back([this, call = makeCall()] {
                started_.fetch_add(1);
                while (!stop_.load()) {
                    if (!call()) failed_.store(true);
                    calls_.fetch_add(1);
                }
            });
        }
        // Every thread loops before the other thread starts.
        while (started_.load() < threads || calls_.load() < threads) std::this_thread::yield();
    }
    ~Loopers() {
        stop_.store(true);
        for (auto& t : threads_) t.join();
    }
    Loopers(const Loopers&) = delete;
    Loopers& operator=(const Loopers&) = delete;

    long Calls() const { return calls_.load(); }
    bool Failed() const { return failed_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> started_{0};
    std::atomic<long> calls_{0};
    std::vector<std::thread> threads_;
};

// `loopers` threads repeat their calls while this thread makes 300 calls of
// its own; reports the sharing counters.
void MeasureShare(benchmark::State& state, int loopers, const std::function<Call()>& makeLooperCall,
                  const Call& otherCall) {
    Clock::duration longest{};
    int done = 0;
    bool failed = false;
    long looperCalls = 0;
    {
        Loopers loop(loopers, makeLooperCall);
        const long before = loop.Calls();
        const auto start = Clock::now();
        for (; done < g_otherCalls && Clock::now() - start < kRunLimit; ++done) {
            const auto t0 = Clock::now();
            failed |= !otherCall();
            longest = std::max(longest, Clock::now() - t0);
        }
        looperCalls = loop.Calls() - before;
        failed |= loop.Failed();
    }
    if (failed) {
        state.SkipWithError("a call failed");
        return;
    }
    const double share = static_cast<double>(done) / static_cast<double>(done + looperCalls);
    state.counters["longest_wait_ms"] = Milliseconds(longest);
    state.counters["share"] = share;
    state.counters["share_of_fair"] = share * (loopers + 1);
    state.counters["calls_done"] = done;
}

// A model connected offline (its finder on where asked) for one run.
class Instrument {
public:
    Instrument(const char* port, bool finder) {
        VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
        VeltoPortInfo info{};
        std::snprintf(info.port_name, sizeof info.port_name, "%s", port);
        if (VeltoSDK_Connect(&info, &no_) != VELTO_RET_OK) {
            no_ = -1;
            return;
        }
        ok_ = !finder || VeltoSDK_SetFinderEnable(no_, 1) == VELTO_RET_OK;
    }
    ~Instrument() {
        if (no_ >= 0) VeltoSDK_Disconnect(no_);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    }
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    bool Ok() const { return ok_; }
    int32_t No() const { return no_; }

    // Calibrated as the model asks (a model refuses what it lacks).
    void Calibrate() const {
        VeltoSDK_PerformZeroCalibration(no_);
        VeltoSDK_PerformWhiteCalibration(no_);
        VeltoSDK_PerformGlossCalibration(no_);
    }

private:
    int32_t no_ = -1;
    bool ok_ = false;
};

// A finder-image call with an image of its own.
Call FinderImageCall(int32_t no) {
    auto image = std::make_shared<VeltoFinderImage>();
    return [no, image] { return VeltoSDK_GetFinderImage(no, image.get()) == VELTO_RET_OK; };
}

void PreviewShare(benchmark::State& state, const char* model, int previews) {
    for (auto _ : state) {
        Instrument instrument(model, true);
        if (!instrument.Ok()) {
            state.SkipWithError("the simulated instrument did not start its finder");
            return;
        }
        const int32_t no = instrument.No();
        MeasureShare(state, previews, [no] { return FinderImageCall(no); }, FinderImageCall(no));
    }
}

void ExchangeShare(benchmark::State& state, const char* model, int (*call)(int32_t)) {
    for (auto _ : state) {
        Instrument instrument(model, false);
        if (!instrument.Ok()) {
            state.SkipWithError("the simulated instrument did not connect");
            return;
        }
        instrument.Calibrate();
        const int32_t no = instrument.No();
        const Call one = [no, call] { return call(no) == VELTO_RET_OK; };
        MeasureShare(state, 1, [&] { return one; }, one);
    }
}

int AreaRead(int32_t no) {
    int32_t area = -1;
    return VeltoSDK_GetMeasurementArea(no, &area);
}

// A small status read on the link.
class StatusCommand : public InstrumentCommand {
public:
    StatusCommand() : InstrumentCommand("STSG", 1) {}
    P<std::uint16_t> Status = Recv<std::uint16_t>("Status");
};

void LinkShare(benchmark::State& state, bool serial) {
    LogLevelChange(LOG_WARN);
    for (auto _ : state) {
        auto fake = serial ? std::make_unique<velto::test::FakeInstrument>(velto::test::FakeInstrument::Serial(velto::test::kLinkSerialPairs.At(1)))
                           : std::make_unique<velto::test::FakeInstrument>(
                                 velto::test::FakeInstrument::Tcp("127.0.49.2", 0));
        if (!fake->Ready()) {
            state.SkipWithError("no fake instrument");
            return;
        }
        velto::test::WirelessLimitsScope limits(velto::test::WirelessLimitsScope::Quick(fake->Port()));
        fake->OnCommand("STSG", 1, velto::test::Fields().U16(0));
        CCommunication link;
        if (link.Open(fake->PortName()) != 0) {
            state.SkipWithError("the link did not open");
            return;
        }
        const auto exchange = [&link] {
            return [&link] {
                StatusCommand command;
                try {
                    link.SendReceive(command, 2000);
                } catch (const VeltoException&) {
                    return false;
                }
                return true;
            };
        };
        MeasureShare(state, 1, exchange, exchange());
    }
}

// One measurement cycle; empty, or what failed.
std::string MeasurementCycle(int32_t no, VeltoFinderImage& image) {
    if (int rc = VeltoSDK_PerformMeasurement(no); rc != VELTO_RET_OK) return "PerformMeasurement " + std::to_string(rc);
    for (;;) {
        int32_t status = -1;
        if (int rc = VeltoSDK_PollingMeasurement(no, &status); rc != VELTO_RET_OK)
            return "PollingMeasurement " + std::to_string(rc);
        if (status == VELTO_MEASUREMENT_IDLE) break;
        std::this_thread::sleep_for(1ms);
    }
    if (int rc = VeltoSDK_GetMeasurementImage(no, &image); rc != VELTO_RET_OK)
        return "GetMeasurementImage " + std::to_string(rc);
    return {};
}

void MeasurementCycles(benchmark::State& state, const char* model, int previews) {
    for (auto _ : state) {
        Instrument instrument(model, true);
        if (!instrument.Ok()) {
            state.SkipWithError("the simulated instrument did not start its finder");
            return;
        }
        instrument.Calibrate();
        const int32_t no = instrument.No();
        auto image = std::make_unique<VeltoFinderImage>();
        std::vector<double> cycles;
        std::string failed;
        {
            Loopers preview(previews, [no] { return FinderImageCall(no); });
            const auto start = Clock::now();
            while (static_cast<int>(cycles.size()) < g_cycles && Clock::now() - start < kRunLimit && failed.empty()) {
                const auto t0 = Clock::now();
                failed = MeasurementCycle(no, *image);
                cycles.push_back(Milliseconds(Clock::now() - t0));
            }
            if (preview.Failed()) failed = "a preview image";
        }
        if (!failed.empty()) {
            state.SkipWithError(("failed: " + failed).c_str());
            return;
        }
        std::sort(cycles.begin(), cycles.end());
        state.counters["cycle_median_ms"] = cycles[cycles.size() / 2];
        state.counters["cycle_longest_ms"] = cycles.back();
        state.counters["calls_done"] = static_cast<double>(cycles.size());
    }
}

template <class... Args>
void Register(const std::string& name, Args&&... args) {
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        constexpr std::string_view kMinTime = "--benchmark_min_time=";
        if (arg.substr(0, kMinTime.size()) == kMinTime && arg.back() != 'x' &&
            std::strtod(argv[i] + kMinTime.size(), nullptr) < 1.0) {
            g_otherCalls = 100;
            g_cycles = 15;
        }
    }
    for (const char* model : kCameraModels) {
        for (const int previews : {1, 3})
            Register(std::string("PreviewShare/") + model + "/previews:" + std::to_string(previews), PreviewShare,
                     model, previews);
    }
    Register("ExchangeShare/Pavor_1", ExchangeShare, "Pavor_1", AreaRead);
    Register("ExchangeShare/Tavik_1", ExchangeShare, "Tavik_1", VeltoSDK_PerformMeasurement);
    Register("LinkShare/tcp", LinkShare, false);
    Register("LinkShare/serial", LinkShare, true);
    for (const char* model : kCameraModels) {
        for (const int previews : {0, 1})
            Register(std::string("MeasurementCycle/") + model + "/previews:" + std::to_string(previews),
                     MeasurementCycles, model, previews);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
