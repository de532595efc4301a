// Colour engine throughput, one item a call: a spectrum to L*a*b*
// (VeltoSDK_CalculateColor) and a pair of spectra to CIEDE2000
// (VeltoSDK_CalculateEquation), through the exported functions of the shared
// library exactly as an application calls them (logging below INFO), and the
// engine alone beside them; then every other colour space and difference
// through the engine.  Items are spectra for the colour, pairs for the
// differences; "per_call" is the time of one call.  Then a stack of 50,000
// smooth spectra through the array functions (VeltoSDK_CalculateColorArray,
// VeltoSDK_CalculateEquationArray: one call for the stack) and through the
// one-item functions in a loop, side by side; there "per_call" is per item.
//
// 39-value reflectance (360..740 nm), D65, 10-degree observer.  The plain
// runs cycle through 256 smooth spectra in order; the "Random" runs draw
// every spectrum (and both sides of every pair) at random from 1024 seeded
// random curves of every hue, lightness and chroma, so that no branch of the
// formulas is learnt from the order of the inputs.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/Color/ColorFormulas.h"

namespace {

constexpr int kValues = 39;      // 360..740 nm, as the instruments deliver them
constexpr int kSpectra = 256;    // cycled through, so no call sees the previous one's input
constexpr int kRandomSpectra = 1024;
constexpr int kRandomDraws = 1 << 16;  // the random order, longer than any predictor's history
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

// Random reflectance curves: a base level (dark to near white), one or two
// bands anywhere in the range, a little noise.
const std::vector<Spectrum>& RandomSpectra() {
    static const std::vector<Spectrum> spectra = [] {
        std::mt19937_64 rng(20261228);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<Spectrum> out(kRandomSpectra);
        for (Spectrum& s : out) {
            const double base = 90.0 * unit(rng) * unit(rng);
            const double peak1 = 80.0 * unit(rng), centre1 = 380.0 + 360.0 * unit(rng), width1 = 20.0 + 120.0 * unit(rng);
            const double peak2 = 40.0 * unit(rng), centre2 = 380.0 + 360.0 * unit(rng), width2 = 20.0 + 120.0 * unit(rng);
            for (int i = 0; i < kValues; ++i) {
                const double nm = 360.0 + 10.0 * i, d1 = (nm - centre1) / width1, d2 = (nm - centre2) / width2;
                const double v = base + peak1 * std::exp(-d1 * d1) + peak2 * std::exp(-d2 * d2) + 0.5 * (unit(rng) - 0.5);
                s[static_cast<std::size_t>(i)] = v < 0.0 ? 0.0 : v;
            }
        }
        return out;
    }();
    return spectra;
}

// Random indices into RandomSpectra().
const std::vector<std::uint16_t>& RandomDraws() {
    static const std::vector<std::uint16_t> draws = [] {
        std::mt19937_64 rng(19700101);
        std::uniform_int_distribution<int> pick(0, kRandomSpectra - 1);
        std::vector<std::uint16_t> out(kRandomDraws + 1);
        for (std::uint16_t& d : out) d = static_cast<std::uint16_t>(pick(rng));
        return out;
    }();
    return draws;
}

// The exported functions, looked up in the shared library as an application
// loading it would.
using CalculateColorFn = int (*)(int, int, int, int, int, const double*, double*);
using CalculateEquationFn = int (*)(int, int, int, int, int, const double*, const double*, const double*, double*);
using CalculateColorArrayFn = int (*)(int, int, int, int, int, std::int32_t, const double*, std::int32_t, double*,
                                      std::int32_t*);
using CalculateEquationArrayFn = int (*)(int, int, int, int, int, std::int32_t, const double*, std::int32_t,
                                         const double*, std::int32_t, const double*, double*, std::int32_t*);

struct Library {
    CalculateColorFn calculateColor = nullptr;
    CalculateEquationFn calculateEquation = nullptr;
    CalculateColorArrayFn calculateColorArray = nullptr;
    CalculateEquationArrayFn calculateEquationArray = nullptr;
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
        l.calculateColorArray =
            reinterpret_cast<CalculateColorArrayFn>(::dlsym(handle, "VeltoSDK_CalculateColorArray"));
        l.calculateEquationArray =
            reinterpret_cast<CalculateEquationArrayFn>(::dlsym(handle, "VeltoSDK_CalculateEquationArray"));
        return l;
    }();
    return lib;
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One spectrum per call to colour space `space`, through `calc`, drawn at
// random.
template <class Calc>
void RunColourRandom(benchmark::State& state, int space, Calc&& calc) {
    const auto& spectra = RandomSpectra();
    const auto& draws = RandomDraws();
    double out[3];
    std::size_t i = 0;
    for (auto _ : state) {
        const int rc = calc(kTenDegree, kD65, space, 360, 740, spectra[draws[i]].data(), out);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kRandomDraws;
    }
    Finish(state);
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

// One pair per call to difference `equation`, through `calc`, both sides
// drawn at random.
template <class Calc>
void RunEquationRandom(benchmark::State& state, int equation, Calc&& calc) {
    const auto& spectra = RandomSpectra();
    const auto& draws = RandomDraws();
    double out[4];
    std::size_t i = 0;
    for (auto _ : state) {
        const int rc = calc(kTenDegree, kD65, equation, 360, 740, spectra[draws[i]].data(),
                            spectra[draws[i + 1]].data(), nullptr, out);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kRandomDraws;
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

void BM_Export_CalculateColor_Lab_Random(benchmark::State& state) {
    const CalculateColorFn fn = Exports().calculateColor;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateColor not found");
    RunColourRandom(state, kLab, fn);
}
BENCHMARK(BM_Export_CalculateColor_Lab_Random);

void BM_Export_CalculateEquation_Ciede2000_Random(benchmark::State& state) {
    const CalculateEquationFn fn = Exports().calculateEquation;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateEquation not found");
    RunEquationRandom(state, kCiede2000, fn);
}
BENCHMARK(BM_Export_CalculateEquation_Ciede2000_Random);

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

void BM_Engine_Equation_Random(benchmark::State& state) {
    RunEquationRandom(state, static_cast<int>(state.range(0)), CalcEquationFromSpectra);
}
BENCHMARK(BM_Engine_Equation_Random)->ArgName("equation")->Arg(3);

// The steps of a CIEDE2000 pair apart: both spectra's L*a*b* (the pair's
// first half), and the formula alone on the L*a*b* triples of random pairs.
void BM_Engine_LabPair_Random(benchmark::State& state) {
    const auto& spectra = RandomSpectra();
    const auto& draws = RandomDraws();
    double out[6];
    std::size_t i = 0;
    for (auto _ : state) {
        const int rc0 = CalcColorFromSpectrum(kTenDegree, kD65, kLab, 360, 740, spectra[draws[i]].data(), out);
        const int rc1 = CalcColorFromSpectrum(kTenDegree, kD65, kLab, 360, 740, spectra[draws[i + 1]].data(), out + 3);
        benchmark::DoNotOptimize(rc0 + rc1);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kRandomDraws;
    }
    Finish(state);
}
BENCHMARK(BM_Engine_LabPair_Random);

void BM_Formula_Ciede2000_Random(benchmark::State& state) {
    const auto& spectra = RandomSpectra();
    std::vector<std::array<double, 3>> labs(spectra.size());
    for (std::size_t k = 0; k < spectra.size(); ++k)
        CalcColorFromSpectrum(kTenDegree, kD65, kLab, 360, 740, spectra[k].data(), labs[k].data());
    const auto& draws = RandomDraws();
    double out[4];
    std::size_t i = 0;
    for (auto _ : state) {
        const int rc = DeltaE2000(labs[draws[i]].data(), labs[draws[i + 1]].data(), nullptr, out);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kRandomDraws;
    }
    Finish(state);
}
BENCHMARK(BM_Formula_Ciede2000_Random);

// The stack: 50,000 smooth reflectance curves (a base level and one broad
// band, of every hue), packed one after another, and a second stack of
// slightly changed samples for the differences.
constexpr int kStack = 50000;

struct Stacks {
    std::vector<double> standards, samples;
};

const Stacks& StackOfSpectra() {
    static const Stacks stacks = [] {
        Stacks s;
        s.standards.resize(static_cast<std::size_t>(kStack) * kValues);
        s.samples.resize(s.standards.size());
        for (int k = 0; k < kStack; ++k) {
            const double base = 5.0 + (k * 37 % 600) / 10.0, centre = 380.0 + (k * 7919 % 3600) / 10.0,
                         width = 30.0 + k % 90, peak = 10.0 + (k * 13 % 50);
            for (int i = 0; i < kValues; ++i) {
                const double d = (360.0 + 10.0 * i - centre) / width;
                const std::size_t at = static_cast<std::size_t>(k) * kValues + static_cast<std::size_t>(i);
                s.standards[at] = base + peak * std::exp(-d * d);
                s.samples[at] = 0.97 * s.standards[at] + 0.5 + 0.02 * i;
            }
        }
        return s;
    }();
    return stacks;
}

void FinishStack(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStack);
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStack,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Stack_Lab_Array(benchmark::State& state) {
    const CalculateColorArrayFn fn = Exports().calculateColorArray;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateColorArray not found");
    const std::vector<double>& spectra = StackOfSpectra().standards;
    std::vector<double> out(3 * static_cast<std::size_t>(kStack));
    std::vector<std::int32_t> status(kStack);
    for (auto _ : state) {
        const int rc = fn(kTenDegree, kD65, kLab, 360, 740, kStack, spectra.data(), kValues, out.data(), status.data());
        if (rc != 0) return state.SkipWithError("a row failed");
        benchmark::DoNotOptimize(out.data());
    }
    FinishStack(state);
}
BENCHMARK(BM_Stack_Lab_Array)->Unit(benchmark::kMillisecond);

void BM_Stack_Lab_Loop(benchmark::State& state) {
    const CalculateColorFn fn = Exports().calculateColor;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateColor not found");
    const std::vector<double>& spectra = StackOfSpectra().standards;
    std::vector<double> out(3 * static_cast<std::size_t>(kStack));
    for (auto _ : state) {
        for (int k = 0; k < kStack; ++k)
            if (fn(kTenDegree, kD65, kLab, 360, 740, spectra.data() + static_cast<std::size_t>(k) * kValues,
                   out.data() + 3 * static_cast<std::size_t>(k)) != 0)
                return state.SkipWithError("a row failed");
        benchmark::DoNotOptimize(out.data());
    }
    FinishStack(state);
}
BENCHMARK(BM_Stack_Lab_Loop)->Unit(benchmark::kMillisecond);

void BM_Stack_Ciede2000_Array(benchmark::State& state) {
    const CalculateEquationArrayFn fn = Exports().calculateEquationArray;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateEquationArray not found");
    const Stacks& stacks = StackOfSpectra();
    std::vector<double> out(4 * static_cast<std::size_t>(kStack));
    std::vector<std::int32_t> status(kStack);
    for (auto _ : state) {
        const int rc = fn(kTenDegree, kD65, kCiede2000, 360, 740, kStack, stacks.standards.data(), kValues,
                          stacks.samples.data(), kValues, nullptr, out.data(), status.data());
        if (rc != 0) return state.SkipWithError("a row failed");
        benchmark::DoNotOptimize(out.data());
    }
    FinishStack(state);
}
BENCHMARK(BM_Stack_Ciede2000_Array)->Unit(benchmark::kMillisecond);

void BM_Stack_Ciede2000_Loop(benchmark::State& state) {
    const CalculateEquationFn fn = Exports().calculateEquation;
    if (fn == nullptr) return state.SkipWithError("VeltoSDK_CalculateEquation not found");
    const Stacks& stacks = StackOfSpectra();
    std::vector<double> out(4 * static_cast<std::size_t>(kStack));
    for (auto _ : state) {
        for (int k = 0; k < kStack; ++k) {
            const std::size_t at = static_cast<std::size_t>(k) * kValues;
            if (fn(kTenDegree, kD65, kCiede2000, 360, 740, stacks.standards.data() + at, stacks.samples.data() + at,
                   nullptr, out.data() + 4 * static_cast<std::size_t>(k)) != 0)
                return state.SkipWithError("a row failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    FinishStack(state);
}
BENCHMARK(BM_Stack_Ciede2000_Loop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
