// The C++ interface (velto.hpp) against the C functions it wraps, both
// through the shared library: one reading of a simulated Halvo_1 and
// Rilko_1 by Instrument::measure() beside the hand-written C cycle that
// gets the same data (start, poll until idle, load the reading, copy each
// of its data types), and velto::color_difference beside
// VeltoSDK_CalculateEquation. The end of the output compares them with
// their targets, timed in alternating rounds: measure() within 1.1 times the
// C cycle, color_difference within 20 ns a call of the C call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "velto/velto.hpp"

namespace {

// The data types a reading of the model holds under its first conditions:
// what a C program written for that model copies.
std::vector<int> TypesOf(const std::string& model) {
    return model == "Rilko_1" ? std::vector<int>{0, 1, 2, 10, 11} : std::vector<int>{0, 1};
}

velto::Instrument Calibrated(const std::string& model) {
    velto::Instrument instrument = velto::simulate(model);
    instrument.calibrate();
    return instrument;
}

void MeasureC(benchmark::State& state, const std::string& model) {
    velto::Instrument instrument = Calibrated(model);
    const int no = instrument.number();
    const std::vector<int> types = TypesOf(model);
    double spectra[18][39];
    for (auto _ : state) {
        if (VeltoSDK_PerformMeasurement(no) > VELTO_RET_WARNING) state.SkipWithError("PerformMeasurement");
        int32_t status = VELTO_MEASUREMENT_RUNNING;
        while (VeltoSDK_PollingMeasurement(no, &status) <= VELTO_RET_WARNING && status != VELTO_MEASUREMENT_IDLE) {
        }
        if (VeltoSDK_LoadLatestData(no) > VELTO_RET_WARNING) state.SkipWithError("LoadLatestData");
        for (int type : types)
            if (VeltoSDK_GetLatestDataSpec(no, type, spectra[type]) != VELTO_RET_OK)
                state.SkipWithError("GetLatestDataSpec");
        benchmark::DoNotOptimize(spectra);
    }
}

void MeasureVelto(benchmark::State& state, const std::string& model) {
    velto::Instrument instrument = Calibrated(model);
    for (auto _ : state) {
        velto::Measurement m = instrument.measure();
        benchmark::DoNotOptimize(m);
    }
}

struct Pair {
    velto::Measurement sample{std::vector<double>(39, 0.0), {360, 740, 10}};
    velto::Measurement standard{std::vector<double>(39, 0.0), {360, 740, 10}};
    Pair() {
        std::vector<double> s(39);
        std::vector<double> t(39);
        for (int i = 0; i < 39; ++i) {
            s[i] = 30.0 + 0.7 * i;
            t[i] = 32.0 + 0.6 * i;
        }
        sample = velto::Measurement(s, {360, 740, 10});
        standard = velto::Measurement(t, {360, 740, 10});
    }
};

void ColorDifferenceC(benchmark::State& state) {
    const Pair pair;
    double out[4];
    for (auto _ : state) {
        VeltoSDK_CalculateEquation(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_EQUATION_DE00, 360, 740,
                                   pair.standard.spectrum().data(), pair.sample.spectrum().data(), nullptr, out);
        benchmark::DoNotOptimize(out);
    }
}

void ColorDifferenceVelto(benchmark::State& state) {
    const Pair pair;
    for (auto _ : state) {
        velto::Difference d = velto::color_difference(pair.sample, pair.standard, velto::Equation::de00,
                                                      velto::Observer::ten_degree, velto::Illuminant::d65);
        benchmark::DoNotOptimize(d);
    }
}

// The two sides of a comparison, timed in alternating rounds (a busy
// machine's drift then reaches both alike): the median of the rounds' times
// a call, and the median of the rounds' ratios and differences.
struct Paired {
    double c_ns;
    double mine_ns;
    double ratio;
    double difference_ns;
};
template <class C, class Mine>
Paired Compare(C&& c, Mine&& mine, int rounds, int calls) {
    using Clock = std::chrono::steady_clock;
    const auto time = [calls](auto& f) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) f();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
    };
    std::vector<double> cs, mines, ratios, differences;
    for (int r = 0; r < rounds; ++r) {
        const double tc = time(c);
        const double tm = time(mine);
        cs.push_back(tc);
        mines.push_back(tm);
        ratios.push_back(tm / tc);
        differences.push_back(tm - tc);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(cs), median(mines), median(ratios), median(differences)};
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string model : {"Halvo_1", "Rilko_1"}) {
        benchmark::RegisterBenchmark(("MeasureC/" + model).c_str(), MeasureC, model)->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(("MeasureVelto/" + model).c_str(), MeasureVelto, model)
            ->Unit(benchmark::kNanosecond);
    }
    benchmark::RegisterBenchmark("ColorDifferenceC", ColorDifferenceC)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("ColorDifferenceVelto", ColorDifferenceVelto)->Unit(benchmark::kNanosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Against the targets, in paired rounds.
    for (const std::string model : {"Halvo_1", "Rilko_1"}) {
        velto::Instrument cSide = Calibrated(model);
        velto::Instrument mineSide = Calibrated(model);
        const int no = cSide.number();
        const std::vector<int> types = TypesOf(model);
        double spectra[18][39];
        const Paired p = Compare(
            [&] {
                VeltoSDK_PerformMeasurement(no);
                int32_t status = VELTO_MEASUREMENT_RUNNING;
                while (VeltoSDK_PollingMeasurement(no, &status) <= VELTO_RET_WARNING &&
                       status != VELTO_MEASUREMENT_IDLE) {
                }
                VeltoSDK_LoadLatestData(no);
                for (int type : types) VeltoSDK_GetLatestDataSpec(no, type, spectra[type]);
                benchmark::DoNotOptimize(spectra);
            },
            [&] {
                velto::Measurement m = mineSide.measure();
                benchmark::DoNotOptimize(m);
            },
            21, 300);
        std::printf("measure() on %s: %.0f ns, the C cycle %.0f ns: %.3f times (target: 1.1 at most)\n", model.c_str(),
                    p.mine_ns, p.c_ns, p.ratio);
    }
    const Pair pair;
    double out[4];
    const Paired d = Compare(
        [&] {
            VeltoSDK_CalculateEquation(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_EQUATION_DE00, 360, 740,
                                       pair.standard.spectrum().data(), pair.sample.spectrum().data(), nullptr, out);
            benchmark::DoNotOptimize(out);
        },
        [&] {
            velto::Difference diff = velto::color_difference(pair.sample, pair.standard, velto::Equation::de00,
                                                             velto::Observer::ten_degree, velto::Illuminant::d65);
            benchmark::DoNotOptimize(diff);
        },
        21, 20000);
    std::printf("color_difference: %.1f ns, VeltoSDK_CalculateEquation %.1f ns: %+.1f ns a call (target: 20 at most)\n",
                d.mine_ns, d.c_ns, d.difference_ns);
    return 0;
}
