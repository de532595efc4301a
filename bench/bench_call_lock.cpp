// The cost of the instruments' call lock: the measurement cycle (start,
// poll until idle, load the reading, copy each of its data types) of a
// simulated Halvo_1 and Rilko_1 through the exported functions, from one
// thread, and from four threads on one instrument.
//
//   MeasurementCycle/<model>/threads:1          this build's library
//   MeasurementCycle/<model>/threads:1/baseline the library named by
//                                               VELTO_BENCH_BASELINE (a build
//                                               of another branch), when set
//   MeasurementCycle/<model>/threads:4          this build's library, four
//                                               threads, a cycle each
//
// Both libraries are loaded into this process (dlopen, each with its own
// registry and simulator). The end of the output compares the one-thread
// cycle of the two in alternating rounds (a busy machine's drift then
// reaches both alike): the median of the rounds' ratios, against the target
// of 1.05 at most. Four threads need a library that guards an instrument's
// state: the baseline runs one thread only.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"

namespace {

// The exported functions the cycle calls, from one loaded library.
struct Library {
    bool loaded = false;
    decltype(&VeltoSDK_SetOfflineMode) setOfflineMode = nullptr;
    decltype(&VeltoSDK_Connect) connect = nullptr;
    decltype(&VeltoSDK_Disconnect) disconnect = nullptr;
    decltype(&VeltoSDK_PerformZeroCalibration) zero = nullptr;
    decltype(&VeltoSDK_PerformWhiteCalibration) white = nullptr;
    decltype(&VeltoSDK_PerformGlossCalibration) gloss = nullptr;
    decltype(&VeltoSDK_PerformMeasurement) perform = nullptr;
    decltype(&VeltoSDK_PollingMeasurement) poll = nullptr;
    decltype(&VeltoSDK_LoadLatestData) load = nullptr;
    decltype(&VeltoSDK_GetLatestDataSpec) getSpec = nullptr;
};

template <class F>
void Resolve(void* handle, const char* name, F& f, bool& ok) {
    f = reinterpret_cast<F>(::dlsym(handle, name));
    ok = ok && f != nullptr;
}

Library Load(const char* path) {
    Library l;
    void* handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, ::dlerror());
        return l;
    }
    bool ok = true;
    Resolve(handle, "VeltoSDK_SetOfflineMode", l.setOfflineMode, ok);
    Resolve(handle, "VeltoSDK_Connect", l.connect, ok);
    Resolve(handle, "VeltoSDK_Disconnect", l.disconnect, ok);
    Resolve(handle, "VeltoSDK_PerformZeroCalibration", l.zero, ok);
    Resolve(handle, "VeltoSDK_PerformWhiteCalibration", l.white, ok);
    Resolve(handle, "VeltoSDK_PerformGlossCalibration", l.gloss, ok);
    Resolve(handle, "VeltoSDK_PerformMeasurement", l.perform, ok);
    Resolve(handle, "VeltoSDK_PollingMeasurement", l.poll, ok);
    Resolve(handle, "VeltoSDK_LoadLatestData", l.load, ok);
    Resolve(handle, "VeltoSDK_GetLatestDataSpec", l.getSpec, ok);
    l.loaded = ok;
    return l;
}

Library& This() {
    static Library l = Load(VELTO_LIBRARY_PATH);
    return l;
}
Library& Baseline() {
    static Library l = [] {
        const char* path = std::getenv("VELTO_BENCH_BASELINE");
        return path != nullptr && *path != '\0' ? Load(path) : Library{};
    }();
    return l;
}

// The data types a reading of the model holds under its first conditions.
std::vector<int> TypesOf(const std::string& model) {
    return model == "Rilko_1" ? std::vector<int>{0, 1, 2, 10, 11} : std::vector<int>{0, 1};
}

// A simulated model, calibrated, for one benchmark.
class Simulated {
public:
    Simulated(const Library& l, const std::string& model) : l_(l) {
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s", model.c_str());
        l_.setOfflineMode(0, VELTO_OFFLINE);
        if (l_.connect(&port, &no_) > VELTO_RET_WARNING) no_ = -1;
        l_.setOfflineMode(0, VELTO_ONLINE);
        if (no_ < 0) return;
        l_.zero(no_);
        l_.white(no_);
        l_.gloss(no_);
    }
    ~Simulated() {
        if (no_ >= 0) l_.disconnect(no_);
    }
    Simulated(const Simulated&) = delete;
    Simulated& operator=(const Simulated&) = delete;
    int No() const { return no_; }

private:
    const Library& l_;
    int no_ = -1;
};

// One cycle; false when a call failed.
bool Cycle(const Library& l, int no, const std::vector<int>& types, double (&spectra)[18][39]) {
    if (l.perform(no) > VELTO_RET_WARNING) return false;
    int32_t status = VELTO_MEASUREMENT_RUNNING;
    while (status != VELTO_MEASUREMENT_IDLE)
        if (l.poll(no, &status) > VELTO_RET_WARNING) return false;
    if (l.load(no) > VELTO_RET_WARNING) return false;
    for (int type : types) l.getSpec(no, type, spectra[type]);
    return true;
}

void MeasurementCycle(benchmark::State& state, const Library* l, std::string model) {
    const std::vector<int> types = TypesOf(model);
    // One instrument for all the benchmark's threads, connected by the first.
    static Simulated* instrument = nullptr;
    if (state.thread_index() == 0) instrument = new Simulated(*l, model);
    double spectra[18][39];
    // (Google Benchmark starts the threads' loops together, after the setup.)
    for (auto _ : state) {
        if (!Cycle(*l, instrument->No(), types, spectra)) {
            state.SkipWithError("a call of the cycle failed");
            break;
        }
        benchmark::DoNotOptimize(spectra);
    }
    if (state.thread_index() == 0) {
        delete instrument;
        instrument = nullptr;
    }
}

// The median of paired rounds: this library's time a cycle over the
// baseline's.
double PairedRatio(const std::string& model, int rounds, int cycles) {
    Simulated mine(This(), model);
    Simulated base(Baseline(), model);
    const std::vector<int> types = TypesOf(model);
    double spectra[18][39];
    using Clock = std::chrono::steady_clock;
    const auto time = [&](const Library& l, int no) {
        const auto start = Clock::now();
        for (int i = 0; i < cycles; ++i) Cycle(l, no, types, spectra);
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / cycles;
    };
    std::vector<double> ratios;
    std::vector<double> mineNs;
    std::vector<double> baseNs;
    for (int r = 0; r < rounds; ++r) {
        const double b = time(Baseline(), base.No());
        const double m = time(This(), mine.No());
        ratios.push_back(m / b);
        mineNs.push_back(m);
        baseNs.push_back(b);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("measurement cycle on %s, one thread: %.0f ns with the call lock, %.0f ns the baseline: %.3f times "
                "(target: 1.05 at most)\n",
                model.c_str(), median(mineNs), median(baseNs), median(ratios));
    return median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
    if (!This().loaded) return 1;
    for (const std::string model : {"Halvo_1", "Rilko_1"}) {
        const std::string name = "MeasurementCycle/" + model + "/threads:1";
        benchmark::RegisterBenchmark(name.c_str(), MeasurementCycle, &This(), model)->Unit(benchmark::kMicrosecond);
        if (Baseline().loaded)
            benchmark::RegisterBenchmark((name + "/baseline").c_str(), MeasurementCycle, &Baseline(), model)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("MeasurementCycle/" + model).c_str(), MeasurementCycle, &This(), model)
            ->Threads(4)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Baseline().loaded)
        for (const std::string model : {"Halvo_1", "Rilko_1"}) PairedRatio(model, 21, 300);
    return 0;
}
