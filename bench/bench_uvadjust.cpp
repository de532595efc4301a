// One UV-adjustment solve per mode (reference profile, WI, Tint, WI + Tint,
// ISO brightness, Ganz of five references), timed in microseconds.  The
// spectra are the synthetic ones the UV-adjustment tests use.
#include <benchmark/benchmark.h>

#include "Engines/UvAdjust/UvAdjustSolver.h"
#include "Engines/UvAdjust/UvTestSpectra.h"

namespace {

using namespace uvtest;

// A paper with a fluorescent bump around 450 nm and targets met by a pattern
// near level 1.35.
struct Targets {
    SamplePair sample = Fluorescent({20.0, 450.0, 30.0});
    double profile[N];
    double wi[2], tint[2], iso[2];
    Targets()
    {
        const auto b = ToFloat(BlendUniform(sample, 1.35));
        float w = 0, t = 0;
        CalcUvWhitenessTint(b.data(), &w, &t);
        for (int j = 0; j < N; ++j) profile[j] = b[j] + 0.3;
        // Tint a little off the flat pattern's so that the slope moves.
        wi[0] = w, wi[1] = 0.2;
        tint[0] = t + 0.08, tint[1] = 0.05;
        iso[0] = CalcUvIsoBrightness(b.data()), iso[1] = 0.5;
    }
};

// Times solve() and reports its last result code as a counter.
template <class Solve>
void Measure(benchmark::State& state, Solve solve, double* out)
{
    int rc = 0;
    for (auto _ : state) {
        rc = solve();
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(out);
    }
    state.counters["result"] = rc;
}

void BM_UvSolve(benchmark::State& state)
{
    static const Targets tg;
    double out[kUvSolveOutputSize];
    UvAdjustSolveRequest rq;
    rq.mode = static_cast<int>(state.range(0));
    rq.full = tg.sample.full.data();
    rq.cut = tg.sample.cut.data();
    rq.profile = tg.profile;
    rq.wi = tg.wi;
    rq.tint = tg.tint;
    rq.iso = tg.iso;
    rq.out = out;
    Measure(state, [&] { return UvAdjustSolve(rq); }, out);
}

void BM_UvSolveGanz(benchmark::State& state)
{
    // Five references whose Ganz formula has slope 4000 at level 1.2.
    static const GanzReferences refs(5, 1.2, 0.5);
    double out[kUvGanzOutputSize];
    const UvAdjustGanzRequest rq = refs.Request(out);
    Measure(state, [&] { return UvAdjustSolveGanz(rq); }, out);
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
