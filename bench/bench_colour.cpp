// Colour engine throughput, one item a call: a spectrum to L*a*b*
// (VeltoSDK_CalculateColor) and a pair of spectra to CIEDE2000
// (VeltoSDK_CalculateEquation), through the exported functions of the shared
// library exactly as an application calls them (logging below INFO), and the
// engine alone beside them; then every other colour space and difference
// through the engine.  Items are spectra for the colour, pairs for the
// differences; "per_call" is the time of one call.
//
// 39-value reflectance (360..740 nm), D65, 10-degree observer.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engines/Color/ColorEngine.h"

namespace {

constexpr int kValues = 39;      // 360..740 nm, as the instruments deliver them
constexpr int kSpectra = 256;    // cycled through, so no call sees the previous one's input
constexpr int kTenDegree = 1;    // VeltoObserver
constexpr int kD65 = 4;          // VeltoIlluminant
constexpr int kLab = 0;          // VeltoColorSpace
constexpr int kCiede2000 = 3;    // VeltoEquation

using Spectrum = std::array<double, kValues>;

const std::vector<Spectrum>& Spectra() {
    static const std::vector<Spectrum> spectra = [] {
        std::vector<Spectrum> out(kSpectra);
        for (int k = 0; k < kSpectra; ++k) {
            const double centre = 400.0 + 1.3 * k, base = 5.0 + k % 60, width = 30.0 + k % 70;
            for (int i = 0; i < kValues; ++i) {
                const double d = (360.0 + 10.0 * i - centre) / width;
                out[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = base + 40.0 * std::exp(-d * d);
            }
        }
        return out;
    }();
    return spectra;
}

// The exported functions, looked up in the shared library as an application
// loading it would.
using CalculateColorFn = int (*)(int, int, int, int, int, const double*, double*);
using CalculateEquationFn = int (*)(int, int, int, int, int, const double*, const double*, const double*, double*);

struct Library {
    CalculateColorFn calculateColor = nullptr;
    CalculateEquationFn calculateEquation = nullptr;
};

const Library& Exports() {
    static const Library lib = [] {
        Library l;
        ::setenv("VeltoSDK_LOGLEVEL", "WARN", 1);  // logging off: no INFO line is formatted
        void* handle = ::dlopen(VELTO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            std::fprintf(stderr, "cannot load %s: %s\n", VELTO_LIBRARY_PATH, ::dlerror());
            return l;
        }
        l.calculateColor = reinterpret_cast<CalculateColorFn>(::dlsym(handle, "VeltoSDK_CalculateColor"));
        l.calculateEquation = reinterpret_cast<CalculateEquationFn>(::dlsym(handle, "VeltoSDK_CalculateEquation"));
        return l;
    }();
    return lib;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One spectrum per call to colour space `space`, through `calc`.
template <class Calc>
void RunColour(benchmark::State& state, int space, Calc&& calc) {
    const auto& spectra = Spectra();
    double out[3];
    std::size_t i = 0;
    for (auto _ : state) {
        const int rc = calc(kTenDegree, kD65, space, 360, 740, spectra[i].data(), out);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % spectra.size();
    }
    Finish(state);
}

// One pair per call to difference `equation`, through `calc`.
template <class Calc>
void RunEquation(benchmark::State& state, int equation, Calc&& calc) {
    const auto& spectra = Spectra();
    double out[4];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t j = (i + 1) % spectra.size();
        const int rc = calc(kTenDegree, kD65, equation, 360, 740, spectra[i].data(), spectra[j].data(), nullptr, out);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
        i = j;
    }
    Finish(state);
}

void BM_Export_CalculateColor_Lab(benchmark::State& state) {
    const CalculateColorFn fn = Exports().calculateColor;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateColor not found");
    RunColour(state, kLab, fn);
}
BENCHMARK(BM_Export_CalculateColor_Lab);

void BM_Export_CalculateEquation_Ciede2000(benchmark::State& state) {
    const CalculateEquationFn fn = Exports().calculateEquation;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateEquation not found");
    RunEquation(state, kCiede2000, fn);
}
BENCHMARK(BM_Export_CalculateEquation_Ciede2000);

// The engine alone.  Colour spaces: 0 L*a*b*, 1 L*C*h, 2 Hunter Lab, 3 Yxy,
// 4 XYZ.  Differences: 0 dE*ab, 1 CMC, 2 dE*94, 3 CIEDE2000, 4 Hunter,
// 7 DIN99o, 8 FMC-2, 9 dE*94 on the geometric mean chroma.
void BM_Engine_Colour(benchmark::State& state) {
    RunColour(state, static_cast<int>(state.range(0)), CalcColorFromSpectrum);
}
BENCHMARK(BM_Engine_Colour)->ArgName("space")->DenseRange(0, 4);

void BM_Engine_Equation(benchmark::State& state) {
    RunEquation(state, static_cast<int>(state.range(0)), CalcEquationFromSpectra);
}
BENCHMARK(BM_Engine_Equation)->ArgName("equation")->DenseRange(0, 4)->Arg(7)->Arg(8)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
