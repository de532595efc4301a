// One UV-adjustment solve per mode (reference profile, WI, Tint, WI + Tint,
// ISO brightness, Ganz of five references), timed in microseconds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/UvAdjust/UvAdjustSolver.h"

namespace {

constexpr int N = kUvSpectrumSize;

struct Pair {
    double full[N];
    double cut[N];
};

// Paper-like cut spectrum with a fluorescent bump around 450 nm.
Pair Paper(double amplitude, double plateau = 88.0)
{
    Pair p{};
    for (int j = 0; j < N; ++j) {
        const double nm = 360.0 + 10.0 * j;
        p.cut[j] = nm >= 440.0 ? plateau : 20.0 + (plateau - 20.0) * (nm - 360.0) / 80.0;
        const double d = (nm - 450.0) / 30.0;
        p.full[j] = p.cut[j] + (nm >= 400.0 ? amplitude * std::exp(-d * d) : 0.0);
    }
    return p;
}

void Blend(const Pair& p, double level, float* out)
{
    for (int j = 0; j < N; ++j) out[j] = static_cast<float>(p.cut[j] + level * (p.full[j] - p.cut[j]));
}

struct Targets {
    Pair sample = Paper(20.0);
    double profile[N];
    double wi[2], tint[2], iso[2];
    Targets()
    {
        float b[N];
        Blend(sample, 1.35, b);
        float w = 0, t = 0;
        CalcUvWhitenessTint(b, &w, &t);
        for (int j = 0; j < N; ++j) profile[j] = b[j] + 0.3;
        // Tint a little off the flat pattern's so that the slope moves.
        wi[0] = w, wi[1] = 0.2;
        tint[0] = t + 0.08, tint[1] = 0.05;
        iso[0] = CalcUvIsoBrightness(b), iso[1] = 0.5;
    }
};

void BM_UvSolve(benchmark::State& state)
{
    static const Targets tg;
    const int mode = static_cast<int>(state.range(0));
    double out[kUvSolveOutputSize];
    UvAdjustSolveRequest rq;
    rq.mode = mode;
    rq.full = tg.sample.full;
    rq.cut = tg.sample.cut;
    rq.profile = tg.profile;
    rq.wi = tg.wi;
    rq.tint = tg.tint;
    rq.iso = tg.iso;
    rq.out = out;
    int rc = 0;
    for (auto _ : state) {
        rc = UvAdjustSolve(rq);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
    }
    state.counters["result"] = rc;
}

void BM_UvSolveGanz(benchmark::State& state)
{
    // Five references mixed from a weakly and a strongly fluorescent paper,
    // whiteness targets of a Ganz formula whose slope is 4000 at level 1.2.
    const Pair a = Paper(3.0, 85.0), b = Paper(20.0, 90.0);
    const double dphi = 1.0 / std::tan(static_cast<double>(1.10273f));
    const double P = -4000.0 / 2.1409, Q = P / dphi;
    UvAdjustGanzSet set{};
    set.count = 5;
    std::vector<double> full, cut;
    for (int i = 0; i < 5; ++i) {
        const double w = 1.0 - i / 4.0;
        Pair m;
        for (int j = 0; j < N; ++j) {
            m.full[j] = w * a.full[j] + (1 - w) * b.full[j];
            m.cut[j] = w * a.cut[j] + (1 - w) * b.cut[j];
        }
        full.insert(full.end(), m.full, m.full + N);
        cut.insert(cut.end(), m.cut, m.cut + N);
        double grid[kColorGridSize];
        for (int j = 0; j < N; ++j) grid[j] = m.cut[j] + 1.2 * (m.full[j] - m.cut[j]);
        SpreadSpectrum(360, 740, 10, grid);
        ColorData rec;
        rec.kind = kColorKindSpectrum;
        rec.start = 360;
        rec.end = 780;
        rec.step = 10;
        rec.values = grid;
        double xyz[3];
        CalcXyzFromSpectrum(kColorTableSet10Degree, ToEngineIlluminant(4), rec, xyz);
        const double s = xyz[0] + xyz[1] + xyz[2];
        set.whiteness[i] = xyz[1] + P * xyz[0] / s + Q * xyz[1] / s + 1850.0;
        set.tint[i] = 0.5;
    }
    double out[kUvGanzOutputSize];
    UvAdjustGanzRequest rq;
    rq.ganz = &set;
    rq.full = full.data();
    rq.cut = cut.data();
    rq.out = out;
    int rc = 0;
    for (auto _ : state) {
        rc = UvAdjustSolveGanz(rq);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
    }
    state.counters["result"] = rc;
}

}  // namespace

BENCHMARK(BM_UvSolve)
    ->ArgName("mode")
    ->Arg(kUvModeProfile)
    ->Arg(kUvModeWi)
    ->Arg(kUvModeTint)
    ->Arg(kUvModeWiTint)
    ->Arg(kUvModeIsoBrightness)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UvSolveGanz)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
