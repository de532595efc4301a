// The two-spectra entry point and concurrent use of the engine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/Color/ColorFormulas.h"

namespace {

// Checks CalcEquationFromSpectra, the call that turns two reflectance spectra into a colour
// difference, against known properties, against the separate formula functions and against itself
// under threads. Spectra come from Curve, nearly every call goes through Calc, and outputs start
// as Fresh, so a term that was not written still shows the sentinel. The table kEquations drives
// the loops that cover all accepted equation codes. The last test computes every job on one thread
// first, then has several threads repeat the jobs and compare the bytes.
constexpr double kEquationSentinel = 4242.5;
constexpr int kValues = 39;  // 360..740 nm

using Spectrum = std::array<double, kValues>;
using Diff = std::array<double, 4>;

// A smooth reflectance curve: a base level and one broad band.
Spectrum Curve(double base, double peak, double centreNm, double widthNm) {
    // Index i stands for 360 + 10 * i nm, so i = 0 is 360 and i = 38 is 740. With Curve(20, 40,
    // 620, 50) the value at 620 nm is 60, and at 670 nm, where d = 1, it is 20 + 40/e, about 34.7.
    // A peak of 0 gives a flat spectrum.
    Spectrum s;
    for (int i = 0; i < kValues; ++i) {
        const double nm = 360 + 10 * i, d = (nm - centreNm) / widthNm;
        s[i] = base + peak * std::exp(-d * d);
    }
    return s;
}

// Returned by value, so each caller gets its own array; comparing an output with a new Fresh()
// shows that none of its four terms was changed.
Diff Fresh() { return {kEquationSentinel, kEquationSentinel, kEquationSentinel, kEquationSentinel}; }

// Pairs an equation code with the number of leading outputs it writes; the terms after that must
// keep what the caller put there.
struct Equation {
    int code;
    int values;  // 1 or 4 outputs
};
// Codes 5 and 6 are absent because the engine refuses them, which
// RefusedCallsLeaveTheOutputUnchanged checks. An entry added here joins the equal, black, no-data
// and threaded tests, and the count of successes expected at the end follows the table's size.
constexpr Equation kEquations[] = {{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 1}, {7, 1}, {8, 4}, {9, 4}};

// The standard t comes before the sample s, and the order matters to the signed terms. The result
// is 1 on success and 0 on refusal. Null params leave the formula on its default ratios.
int Calc(int eq, const Spectrum& t, const Spectrum& s, Diff& out, const double* params = nullptr,
         int observer = 1, int illuminant = 4) {
    return CalcEquationFromSpectra(observer, illuminant, eq, 360, 740, t.data(), s.data(), params, out.data());
}

TEST(Equation, EqualSpectraGiveZeroEverywhere) {
    const Spectrum samples[] = {Curve(20, 50, 600, 60), Curve(5, 10, 450, 40), Curve(80, 0, 500, 1)};
    for (const Spectrum& s : samples) {
        for (const Equation& e : kEquations) {
            Diff out = Fresh();
            ASSERT_EQ(Calc(e.code, s, s, out), 1) << e.code;
            // The comparison with 0.0 is exact: equal spectra must cancel completely, not just to
            // within rounding.
            for (int k = 0; k < e.values; ++k) EXPECT_EQ(out[k], 0.0) << e.code << " term " << k;
            for (int k = e.values; k < 4; ++k) EXPECT_EQ(out[k], kEquationSentinel) << e.code << " wrote " << k;
        }
    }
}

TEST(Equation, AgreesWithTheFormulaOnTheComputedColours) {
    const Spectrum t = Curve(20, 40, 620, 50), s = Curve(22, 38, 610, 55);
    double labT[3], labS[3], xyzT[3], xyzS[3], hunT[3], hunS[3];
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 0, 360, 740, t.data(), labT), 1);
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 0, 360, 740, s.data(), labS), 1);
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 4, 360, 740, t.data(), xyzT), 1);
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 4, 360, 740, s.data(), xyzS), 1);
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 2, 360, 740, t.data(), hunT), 1);
    ASSERT_EQ(CalcColorFromSpectrum(1, 4, 2, 360, 740, s.data(), hunS), 1);
    using Formula = int (*)(const double*, const double*, const double*, double*);
    // Each row carries the colours its formula works on: L*a*b* for most, Hunter for equation 4
    // and XYZ for equation 8.
    struct Case {
        int eq;
        Formula f;
        const double *t, *s;
    };
    const Case cases[] = {{0, DeltaEab, labT, labS},    {1, DeltaECmc, labT, labS},   {2, DeltaE94, labT, labS},
                          {3, DeltaE2000, labT, labS},  {4, DeltaEHunter, hunT, hunS}, {7, DeltaEDin99o, labT, labS},
                          {8, DeltaEFmc2, xyzT, xyzS},  {9, DeltaE94Geometric, labT, labS}};
    for (const Case& c : cases) {
        Diff got = Fresh(), want = Fresh();
        ASSERT_EQ(Calc(c.eq, t, s, got), 1) << c.eq;
        ASSERT_EQ(c.f(c.t, c.s, nullptr, want.data()), 1) << c.eq;
        // All four terms are compared even for equations with one output. Both arrays began with
        // the sentinel, so the terms left alone match as well.
        for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(got[k], want[k]) << c.eq << " " << k;
        EXPECT_GT(got[0], 0.0);
    }
}

TEST(Equation, SampleMinusStandard) {
    // The sample reflects more everywhere: lighter, so the lightness terms
    // are positive; swapping the spectra flips them.
    const Spectrum dark = Curve(30, 20, 550, 80), light = Curve(40, 20, 550, 80);
    // These equations return a signed lightness term at index 1. Equations 0, 4 and 7 give a
    // single value and so have no such term to test.
    for (int eq : {1, 2, 3, 9}) {
        Diff a = Fresh(), b = Fresh();
        ASSERT_EQ(Calc(eq, dark, light, a), 1);
        ASSERT_EQ(Calc(eq, light, dark, b), 1);
        EXPECT_GT(a[1], 0.0) << eq;
        EXPECT_LT(b[1], 0.0) << eq;
    }
    Diff f = Fresh();
    ASSERT_EQ(Calc(8, dark, light, f), 1);
    EXPECT_GT(f[1], 0.0);  // FMC-2 lightness term
}

TEST(Equation, GeometricCie94HalvesTheLightnessTermByDefault) {
    const Spectrum t = Curve(25, 30, 480, 40), s = Curve(30, 28, 490, 40);
    Diff e2 = Fresh(), e9 = Fresh();
    ASSERT_EQ(Calc(2, t, s, e2), 1);
    ASSERT_EQ(Calc(9, t, s, e9), 1);
    // With null parameters equation 9 divides the lightness difference by 2 and equation 2 by 1;
    // passing three ones below removes that factor and the two terms meet.
    EXPECT_NEAR(e9[1], e2[1] / 2.0, 1e-12);
    EXPECT_GE(e9[3], 0.0);
    const double ones[3] = {1, 1, 1};
    ASSERT_EQ(Calc(9, t, s, e9, ones), 1);
    EXPECT_NEAR(e9[1], e2[1], 1e-12);
}

TEST(Equation, ParametersReachTheFormula) {
    const Spectrum t = Curve(25, 30, 480, 40), s = Curve(30, 28, 490, 40);
    // Only two ratios are supplied, so equation 1 must not read a third. The first one, 2, halves
    // the lightness term, while the second stays 1 and leaves the term at index 2 as it was.
    const double cmc21[2] = {2, 1};
    Diff one = Fresh(), two = Fresh();
    ASSERT_EQ(Calc(1, t, s, one), 1);
    ASSERT_EQ(Calc(1, t, s, two, cmc21), 1);
    EXPECT_NEAR(two[1], one[1] / 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(two[2], one[2]);

    // A zero first ratio would be a divisor, so the call must return 0 and write nothing.
    const double zero[3] = {0, 1, 1};
    for (int eq : {1, 2, 3, 9}) {
        Diff out = Fresh();
        EXPECT_EQ(Calc(eq, t, s, out, zero), 0) << eq;
        EXPECT_EQ(out, Fresh()) << eq;
    }
}

// CIEDE2000 of two spectra goes from the tristimulus sums to the result in
// one routine: it must give, bit for bit, the formula on the two colours,
// with every parameter in its place, and refuse what the formula or the
// L*a*b* conversion refuses.
TEST(Equation, Ciede2000OfSpectraIsTheFormulaOnTheirColours) {
    const Spectrum spectra[] = {Curve(20, 40, 620, 50), Curve(22, 38, 610, 55), Curve(5, 60, 450, 30),
                                Curve(70, 5, 520, 90), Curve(50, 0, 500, 1)};
    const double params[][3] = {{2, 1, 1}, {1, 2, 1}, {1, 1, 2}, {0.5, 1.5, 3}};
    for (const Spectrum& t : spectra) {
        for (const Spectrum& s : spectra) {
            double labT[3], labS[3];
            ASSERT_EQ(CalcColorFromSpectrum(1, 4, 0, 360, 740, t.data(), labT), 1);
            ASSERT_EQ(CalcColorFromSpectrum(1, 4, 0, 360, 740, s.data(), labS), 1);
            // Round -1 stands for null parameters and rounds 0 to 3 for the rows of params. Five
            // spectra on either side make 25 pairs, including each spectrum with itself, and so
            // 125 comparisons.
            for (int p = -1; p < static_cast<int>(std::size(params)); ++p) {
                const double* k = p < 0 ? nullptr : params[p];
                Diff got = Fresh(), want = Fresh();
                ASSERT_EQ(Calc(3, t, s, got, k), 1) << p;
                ASSERT_EQ(DeltaE2000(labT, labS, k, want.data()), 1) << p;
                EXPECT_EQ(got, want) << "parameters " << p;
            }
        }
    }
    // The routine itself: a zero ratio on either side, or a refused
    // parameter, leaves the output alone.
    const double inverseWhite[3] = {1 / 94.8, 1 / 100.0, 1 / 107.3};
    const double xyz[3] = {30, 32, 35};
    const double refused[3] = {1, -1, 1};
    struct Case {
        const char* what;
        // Only X differs between the two colours, since Y and Z are shared. The third case has
        // non-zero X on both sides, which leaves the negative ratio as the sole reason for
        // refusal.
        double xT, xS;
        const double* k;
    };
    const Case cases[] = {{"black standard", 0.0, 30, nullptr}, {"black sample", 30, 0.0, nullptr},
                          {"refused parameter", 30, 31, refused}};
    for (const Case& c : cases) {
        Diff out = Fresh();
        EXPECT_EQ(Ciede2000OfXyz(c.xT, xyz[1], xyz[2], c.xS, xyz[1], xyz[2], inverseWhite, c.k, out.data()), 0)
            << c.what;
        EXPECT_EQ(out, Fresh()) << c.what;
    }
}

TEST(Equation, BlackSpectra) {
    // The empty braces set all 39 values to zero.
    Spectrum black{};
    const Spectrum grey = Curve(50, 0, 500, 1);
    // L*a*b*- and Hunter-based differences: the source conversion fails,
    // output unchanged.  FMC-2 works on XYZ and fails in the formula.
    for (const Equation& e : kEquations) {
        for (bool blackStandard : {true, false}) {
            Diff out = Fresh();
            const int r = blackStandard ? Calc(e.code, black, grey, out) : Calc(e.code, grey, black, out);
            SCOPED_TRACE(testing::Message() << "equation " << e.code << (blackStandard ? " black standard" : " black sample"));
            if (e.code == 8 && !blackStandard) {
                EXPECT_EQ(r, 1);  // a black sample against a grey standard is a difference
                EXPECT_GT(out[0], 0.0);
            } else if (e.code == 8) {
                EXPECT_EQ(r, 0);
                // Here a failure does overwrite the output: all four terms become kColorNoData. A
                // caller of equation 8 can't count on its old values surviving a return of 0.
                for (double v : out) EXPECT_EQ(v, kColorNoData);
            } else {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(out, Fresh());
            }
        }
    }
}

TEST(Equation, RefusedCallsLeaveTheOutputUnchanged) {
    const Spectrum t = Curve(20, 30, 500, 50), s = Curve(21, 30, 500, 50);
    struct Case {
        const char* what;
        int observer, illuminant, equation;
        const double *t, *s;
    };
    // Each row spoils one argument and keeps the others valid, so a refusal can be traced to that
    // argument.
    const Case cases[] = {
        {"equation 5", 1, 4, 5, t.data(), s.data()},      {"equation 6", 1, 4, 6, t.data(), s.data()},
        {"equation 10", 1, 4, 10, t.data(), s.data()},    {"equation -1", 1, 4, -1, t.data(), s.data()},
        {"equation -6005", 1, 4, -6005, t.data(), s.data()},
        {"observer 2", 2, 4, 0, t.data(), s.data()},      {"illuminant 14", 1, 14, 0, t.data(), s.data()},
        {"illuminant 0", 1, 0, 0, t.data(), s.data()},    {"illuminant 24", 1, 24, 0, t.data(), s.data()},
        {"null standard", 1, 4, 0, nullptr, s.data()},    {"null sample", 1, 4, 0, t.data(), nullptr},
    };
    for (const Case& c : cases) {
        Diff out = Fresh();
        EXPECT_EQ(CalcEquationFromSpectra(c.observer, c.illuminant, c.equation, 360, 740, c.t, c.s, nullptr, out.data()), 0)
            << c.what;
        EXPECT_EQ(out, Fresh()) << c.what;
    }
    EXPECT_EQ(CalcEquationFromSpectra(1, 4, 0, 360, 740, t.data(), s.data(), nullptr, nullptr), 0);

    Spectrum noData = s;
    // One no-data value among the 39 is enough for refusal, on either side. Equation 8 also leaves
    // the output alone here, unlike with a black standard.
    noData[0] = kColorNoData;
    for (const Equation& e : kEquations) {
        Diff out = Fresh();
        EXPECT_EQ(Calc(e.code, t, noData, out), 0) << e.code;
        EXPECT_EQ(Calc(e.code, noData, t, out), 0) << e.code;
        EXPECT_EQ(out, Fresh()) << e.code;
    }
}

// ---- concurrency --------------------------------------------------------------

struct Result {
    double colour[5][3];
    // One row per entry of kEquations, in the same order.
    Diff diff[std::size(kEquations)];
    int ok;
};

Result Compute(const Spectrum& t, const Spectrum& s, int observer, int illuminant) {
    // Zeroing matters for the byte comparison later: equations with one output leave three terms
    // unwritten, and those must hold the same bytes in every Result. The zero start also lets ok
    // count successes, 5 colours plus 8 equations, or 13 when everything works.
    Result r{};
    for (int space = 0; space < 5; ++space)
        r.ok += CalcColorFromSpectrum(observer, illuminant, space, 360, 740, s.data(), r.colour[space]);
    for (std::size_t e = 0; e < std::size(kEquations); ++e)
        r.ok += CalcEquationFromSpectra(observer, illuminant, kEquations[e].code, 360, 740, t.data(), s.data(),
                                        nullptr, r.diff[e].data());
    return r;
}

TEST(Concurrency, ThreadsAgreeWithASingleThreadedReference) {
    // The fixed seed repeats the same jobs on every run, so a mismatch can be reproduced.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> level(2, 90), centre(400, 700), width(20, 120);
    struct Job {
        Spectrum t, s;
        int observer, illuminant;
    };
    std::vector<Job> jobs;
    const int illuminants[] = {1, 2, 3, 4, 5, 6, 7, 12, 13, 15, 21, 23};
    for (int i = 0; i < 200; ++i) {
        const double b = level(rng), c = centre(rng), w = width(rng);
        // Braced lists are evaluated left to right, which fixes the order of the two level(rng)
        // draws. Observers alternate while the 12 illuminants cycle, so job 3 gets observer 1 and
        // illuminant 4; as 12 is even, an illuminant meets the same observer each time it returns.
        jobs.push_back({Curve(b, level(rng) / 2, c, w), Curve(b + 1, level(rng) / 2, c + 5, w), i % 2,
                        illuminants[i % std::size(illuminants)]});
    }
    std::vector<Result> reference;
    // The reference is complete before any thread starts, and the threads only read it and jobs,
    // so neither needs a lock.
    for (const Job& j : jobs) reference.push_back(Compute(j.t, j.s, j.observer, j.illuminant));

    constexpr int kThreads = 8;
    // Sized up front with one counter per thread: each thread writes just its own element, so no
    // atomics are needed.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int th = 0; th < kThreads; ++th) {
        // The index th is captured by value because the loop goes on changing it; the rest is
        // captured by reference and must outlive the threads.
        threads.emplace_back([&, th] {
            for (int round = 0; round < 5; ++round) {
                // Each thread walks the jobs from its own offset.
                for (std::size_t k = 0; k < jobs.size(); ++k) {
                    // Eight offsets of 25 spread the threads evenly over the 200 jobs, so they
                    // work on different inputs at the same time. Thread 7 starts at 175 and at k =
                    // 30 has wrapped round to job 5.
                    const std::size_t i = (k + static_cast<std::size_t>(th) * 25) % jobs.size();
                    const Result r = Compute(jobs[i].t, jobs[i].s, jobs[i].observer, jobs[i].illuminant);
                    const Result& want = reference[i];
                    // Bit for bit: the same inputs must give the same doubles.
                    if (std::memcmp(r.colour, want.colour, sizeof r.colour) != 0 ||
                        std::memcmp(r.diff, want.diff, sizeof r.diff) != 0 || r.ok != want.ok)
                        ++mismatches[th];
                }
            }
        });
    }
    // Joining must come before the counters are read, and before the captured locals go out of
    // scope.
    for (auto& t : threads) t.join();
    for (int th = 0; th < kThreads; ++th) EXPECT_EQ(mismatches[th], 0) << "thread " << th;
    // The reference itself computed everything.
    for (const Result& r : reference) EXPECT_EQ(r.ok, 5 + static_cast<int>(std::size(kEquations)));
}

}  // namespace
