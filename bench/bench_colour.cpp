// Colour engine throughput: one spectrum to L*a*b*, and a pair of spectra
// to a CIEDE2000 difference, reported as spectra per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "Engines/Color/ColorEngine.h"

namespace {

constexpr int kValues = 39;  // 360..740 nm, as the instruments deliver them

std::vector<std::array<double, kValues>> MakeSpectra(int n) {
    std::vector<std::array<double, kValues>> out(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double centre = 420.0 + 7.0 * k, base = 10.0 + k % 50;
        for (int i = 0; i < kValues; ++i) {
            const double d = (360.0 + 10.0 * i - centre) / 60.0;
            out[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = base + 40.0 * std::exp(-d * d);
        }
    }
    return out;
}

void BM_SpectrumToLab(benchmark::State& state) {
    const auto spectra = MakeSpectra(64);
    double lab[3];
    std::size_t i = 0;
    for (auto _ : state) {
        const int ok = CalcColorFromSpectrum(1, 4, 0, 360, 740, spectra[i].data(), lab);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(lab);
        i = (i + 1) % spectra.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_SpectrumToLab);

void BM_PairToDeltaE2000(benchmark::State& state) {
    const auto spectra = MakeSpectra(64);
    double diff[4];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t j = (i + 1) % spectra.size();
        const int ok = CalcEquationFromSpectra(1, 4, 3, 360, 740, spectra[i].data(), spectra[j].data(), nullptr, diff);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(diff);
        i = j;
    }
    // Two spectra per difference.
    state.SetItemsProcessed(2 * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_PairToDeltaE2000);

}  // namespace

BENCHMARK_MAIN();
