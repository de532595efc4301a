#include "Engines/UvAdjust/UvAdjustSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "Engines/UvAdjust/UvTestSpectra.h"
#include "support/ParamNames.h"

using namespace uvtest;

namespace {

constexpr double kSolverSentinel = -12345.0;

struct Output {
    double v[kUvGanzOutputSize];
    Output() { std::fill(std::begin(v), std::end(v), kSolverSentinel); }
    const double* coef() const { return v; }
    const double* corr() const { return v + N; }
    bool Untouched() const
    {
        return std::all_of(std::begin(v), std::end(v), [](double x) { return x == kSolverSentinel; });
    }
};

// The pattern a search at level L and slope s builds, without the ceiling
// (callers keep L + slope within range).
Spectrum Pattern(const SamplePair& s, double level, double slope, int peak, double threshold = 0.2, int start = 4)
{
    Spectrum c{};
    for (int j = 0; j < N; ++j) {
        const double f = s.full[j] - s.cut[j];
        c[j] = (j < start || f < threshold) ? 1.0 : std::max(0.0, level + (j - peak) * slope);
    }
    return c;
}

struct Solver {
    UvAdjustSolveRequest rq;
    double wi[2] = {};
    double tint[2] = {};
    double iso[2] = {};
    Output out;

    Solver(const SamplePair& s, int mode, int window = kUvWindow400)
    {
        rq.mode = mode;
        rq.window = window;
        rq.full = s.full.data();
        rq.cut = s.cut.data();
        rq.wi = wi;
        rq.tint = tint;
        rq.iso = iso;
        rq.out = out.v;
    }
    int Run() { return UvAdjustSolve(rq); }
};

// The ceiling applies in single precision, like all of the solver's work.
void ExpectWithinCeiling(const double* coef, double ceilingIn)
{
    const double ceiling = static_cast<float>(ceilingIn);
    for (int j = 0; j < N; ++j) {
        EXPECT_GE(coef[j], 0.0) << "index " << j;
        EXPECT_LE(coef[j], ceiling) << "index " << j;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Colour values of the solver

TEST(UvIndexValues, WhitenessAndTintAgreeWithColourEngine)
{
    const SamplePair s10 = Fluorescent({10.0});
    const SamplePair s25 = Fluorescent({25.0, 450.0, 30.0}, 92.0);
    Spectrum white;
    white.fill(100.0);
    Spectrum grey;
    grey.fill(50.0);
    Spectrum yellowish = PaperCut(70.0);
    const Spectrum cases[] = {white, grey, yellowish, s10.cut, s10.full, s25.full, BlendUniform(s25, 1.7)};
    for (const Spectrum& sp : cases) {
        const auto f = ToFloat(sp);
        float wi = 0.0f, tint = 0.0f;
        ASSERT_TRUE(CalcUvWhitenessTint(f.data(), &wi, &tint));
        const WhiteTint ref = ReferenceWhiteTint(sp);
        EXPECT_NEAR(wi, ref.wi, 2e-3);
        EXPECT_NEAR(tint, ref.tint, 2e-4);
    }
}

TEST(UvIndexValues, FluorescenceRaisesWhiteness)
{
    const SamplePair s = Fluorescent({10.0});
    const WhiteTint cut = ReferenceWhiteTint(s.cut);
    const WhiteTint full = ReferenceWhiteTint(s.full);
    EXPECT_GT(full.wi, cut.wi + 10.0);
}

TEST(UvIndexValues, BlackHasNoWhiteness)
{
    std::array<float, N> zero{};
    float wi = 7.0f, tint = 7.0f;
    EXPECT_FALSE(CalcUvWhitenessTint(zero.data(), &wi, &tint));
    EXPECT_EQ(wi, 7.0f);
    EXPECT_EQ(tint, 7.0f);
}

TEST(UvIndexValues, IsoBrightnessWeights)
{
    struct Case {
        int index;     // -1: constant spectrum
        double value;  // reflectance
        double expected;
    };
    const Case cases[] = {
        {-1, 100.0, 100.0},
        {-1, 37.5, 37.5},
        {10, 100.0, 100.0 * 100.0 / 468.5},  // 460 nm carries the largest weight
        {4, 100.0, 1.0 * 100.0 / 468.5},     // 400 nm, the first weighted wavelength
        {15, 100.0, 0.3 * 100.0 / 468.5},    // 510 nm, the last
        {3, 100.0, 0.0},                     // 390 nm does not count
        {16, 100.0, 0.0},                    // nor does 520 nm
    };
    for (const Case& c : cases) {
        std::array<float, N> sp{};
        if (c.index < 0)
            sp.fill(static_cast<float>(c.value));
        else
            sp[c.index] = static_cast<float>(c.value);
        EXPECT_NEAR(CalcUvIsoBrightness(sp.data()), c.expected, 1e-4) << "index " << c.index;
    }
}

// ---------------------------------------------------------------------------
// Doubled spectrum

TEST(UvDoubledSpectrum, DoublesSignificantDifferencesFromWindowStart)
{
    struct Case {
        const char* name;
        int window;
        std::vector<std::pair<int, float>> diff;  // index, upper - lower
        std::vector<int> doubled;                 // indices expected doubled
    };
    const Case cases[] = {
        {"below start never doubled", kUvWindow400, {{2, 5.0f}, {3, 5.0f}, {6, 3.0f}}, {6}},
        {"400 threshold is inclusive", kUvWindow400, {{5, 0.1f}, {6, 0.09f}, {7, 2.0f}}, {5, 7}},
        {"420 window starts at 420 nm", kUvWindow420, {{4, 3.0f}, {5, 3.0f}, {6, 3.0f}, {7, 0.39f}}, {6}},
        {"420 threshold", kUvWindow420, {{6, 0.4f}, {7, 1.0f}}, {6, 7}},
        // Peak at 8; from 12 on, three undoubled values in a row stop all
        // later doubling although 15 and 16 differ a lot.
        {"tail after three ones", kUvWindow400, {{8, 4.0f}, {9, 2.0f}, {15, 3.0f}, {16, 3.0f}}, {8, 9}},
        // Gaps of two keep the doubling going.
        {"gaps of two", kUvWindow400, {{8, 4.0f}, {11, 2.0f}, {14, 2.0f}}, {8, 11, 14}},
        {"nothing positive", kUvWindow400, {}, {}},
    };
    for (const Case& c : cases) {
        std::array<float, N> lower{}, upper{}, out{};
        // Differences over a zero lower spectrum stay exact in single precision.
        for (auto [j, d] : c.diff) upper[j] = d;
        BuildDoubledSpectrum(c.window, upper.data(), lower.data(), out.data());
        for (int j = 0; j < N; ++j) {
            const bool dbl = std::find(c.doubled.begin(), c.doubled.end(), j) != c.doubled.end();
            EXPECT_EQ(out[j], (dbl ? 2.0f : 1.0f) * upper[j]) << c.name << " index " << j;
        }
    }
}

// ---------------------------------------------------------------------------
// Requests the solver refuses

TEST(UvSolve, BadRequestsAreRefusedWithoutOutput)
{
    const SamplePair s = Fluorescent({10.0});
    struct Case {
        const char* name;
        void (*spoil)(UvAdjustSolveRequest&);
    };
    const Case cases[] = {
        {"mode 0", [](UvAdjustSolveRequest& r) { r.mode = 0; }},
        {"mode 6", [](UvAdjustSolveRequest& r) { r.mode = 6; }},
        {"window 2", [](UvAdjustSolveRequest& r) { r.window = 2; }},
        {"window -1", [](UvAdjustSolveRequest& r) { r.window = -1; }},
        {"no full", [](UvAdjustSolveRequest& r) { r.full = nullptr; }},
        {"no cut", [](UvAdjustSolveRequest& r) { r.cut = nullptr; }},
        {"no WI pair", [](UvAdjustSolveRequest& r) { r.wi = nullptr; }},
        {"WI+Tint without tint", [](UvAdjustSolveRequest& r) { r.mode = kUvModeWiTint, r.tint = nullptr; }},
        {"Tint without pair", [](UvAdjustSolveRequest& r) { r.mode = kUvModeTint, r.tint = nullptr; }},
        {"ISO without pair", [](UvAdjustSolveRequest& r) { r.mode = kUvModeIsoBrightness, r.iso = nullptr; }},
        {"profile without profile", [](UvAdjustSolveRequest& r) { r.mode = kUvModeProfile, r.profile = nullptr; }},
    };
    for (const Case& c : cases) {
        Solver sv(s, kUvModeWi);
        sv.wi[0] = 90.0;
        sv.wi[1] = 0.5;
        c.spoil(sv.rq);
        EXPECT_EQ(sv.Run(), kUvSolveBadRequest) << c.name;
        EXPECT_TRUE(sv.out.Untouched()) << c.name;
    }
}

TEST(UvSolve, NotANumberFailsInsteadOfSolving)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SamplePair base = Fluorescent({10.0});
    struct Case {
        const char* name;
        int mode;
        int spoiled;  // 0 full, 1 cut, 2 target value, 3 tolerance, 4 ceiling, 5 profile
    };
    const Case cases[] = {
        {"full", kUvModeWi, 0},      {"cut", kUvModeTint, 1},     {"target", kUvModeWi, 2},
        {"tolerance", kUvModeIsoBrightness, 3}, {"ceiling", kUvModeWi, 4}, {"profile", kUvModeProfile, 5},
        {"tint of WI+Tint", kUvModeWiTint, 6},
    };
    for (const Case& c : cases) {
        SamplePair s = base;
        Spectrum profile = BlendUniform(s, 1.3);
        Solver sv(s, c.mode);
        sv.rq.profile = profile.data();
        sv.wi[0] = sv.iso[0] = 90.0;
        sv.wi[1] = sv.iso[1] = 0.5;
        sv.tint[0] = 0.0;
        sv.tint[1] = 0.1;
        switch (c.spoiled) {
        case 0: s.full[8] = nan; break;
        case 1: s.cut[20] = nan; break;
        case 2: sv.wi[0] = nan; break;
        case 3: sv.iso[1] = nan; break;
        case 4: sv.rq.ceiling = nan; break;
        case 5: profile[10] = nan; break;
        default: sv.tint[0] = nan; break;
        }
        EXPECT_EQ(sv.Run(), kUvSolveFailed) << c.name;
        EXPECT_TRUE(sv.out.Untouched()) << c.name;
    }
}

// Fluorescence below the window's threshold plus 0.2 nowhere is enough.
TEST(UvSolve, WeakFluorescenceIsReportedInEveryMode)
{
    struct Case {
        int window;
        double amplitude;
        bool weak;
    };
    // (The comparison is made in single precision, so the cases keep clear
    // of the exact boundary.)
    const Case cases[] = {
        {kUvWindow400, 0.39, true},  {kUvWindow400, 0.41, false}, {kUvWindow420, 0.59, true},
        {kUvWindow420, 0.61, false}, {kUvWindow420, 0.45, true},
    };
    for (const Case& c : cases) {
        for (int mode = kUvModeProfile; mode <= kUvModeIsoBrightness; ++mode) {
            // A flat fluorescence so that the amplitude is the peak exactly.
            SamplePair s;
            s.cut = PaperCut();
            for (int j = 0; j < N; ++j) s.full[j] = s.cut[j] + (j >= 4 && j <= 12 ? c.amplitude : 0.0);
            Spectrum profile = s.full;
            Solver sv(s, mode, c.window);
            sv.rq.profile = profile.data();
            sv.wi[0] = sv.iso[0] = 80.0;
            sv.wi[1] = sv.iso[1] = 0.5;
            sv.tint[1] = 0.1;
            const int rc = sv.Run();
            if (c.weak)
                EXPECT_EQ(rc, kUvSolveTooWeak) << "mode " << mode << " amplitude " << c.amplitude;
            else
                EXPECT_NE(rc, kUvSolveTooWeak) << "mode " << mode << " amplitude " << c.amplitude;
        }
    }
    // Strong fluorescence only at 400 and 410 nm: enough for one window, not the other.
    SamplePair s;
    s.cut = PaperCut();
    s.full = s.cut;
    s.full[4] += 5.0;
    s.full[5] += 5.0;
    Solver sv(s, kUvModeTint, kUvWindow420);
    sv.tint[1] = 0.1;
    EXPECT_EQ(sv.Run(), kUvSolveTooWeak);
    Solver sv400(s, kUvModeTint, kUvWindow400);
    sv400.tint[1] = 0.1;
    EXPECT_NE(sv400.Run(), kUvSolveTooWeak);
}

TEST(UvSolve, TargetsOutsideTheAttainableRangeFail)
{
    const SamplePair s = Fluorescent({10.0});
    const double wiCut = ReferenceWhiteTint(s.cut).wi;
    const double isoCut = ReferenceIso(s.cut);
    // The strongest reachable blend: fluorescence doubled where it counts.
    const auto full = ToFloat(s.full), cut = ToFloat(s.cut);
    std::array<float, N> dbl{};
    BuildDoubledSpectrum(kUvWindow400, full.data(), cut.data(), dbl.data());
    Spectrum dblD{};
    for (int j = 0; j < N; ++j) dblD[j] = dbl[j];
    const double wiMax = ReferenceWhiteTint(dblD).wi;
    const double isoMax = ReferenceIso(dblD);

    struct Case {
        int mode;
        double target;
    };
    const Case cases[] = {
        {kUvModeWi, wiCut - 0.05},   {kUvModeWi, wiMax + 0.05},   {kUvModeWiTint, wiCut - 0.05},
        {kUvModeWiTint, wiMax + 0.05}, {kUvModeIsoBrightness, isoCut - 0.05}, {kUvModeIsoBrightness, isoMax + 0.05},
    };
    for (const Case& c : cases) {
        Solver sv(s, c.mode);
        sv.wi[0] = sv.iso[0] = c.target;
        sv.wi[1] = sv.iso[1] = 3.0;  // even a wide tolerance does not help
        sv.tint[0] = 0.0;
        sv.tint[1] = 0.3;
        EXPECT_EQ(sv.Run(), kUvSolveFailed) << "mode " << c.mode << " target " << c.target;
        EXPECT_TRUE(sv.out.Untouched());
    }
    // Just inside the range the same solve succeeds.
    Solver in(s, kUvModeWi);
    in.wi[0] = wiCut + 1.0;
    in.wi[1] = 0.5;
    EXPECT_EQ(in.Run(), kUvSolveOk);
}

TEST(UvSolve, TargetMetInFirstIterationKeepsAllCoefficientsAtOne)
{
    const SamplePair s = Fluorescent({10.0});
    // The exact single-precision value of the first blend (level 1, slope 0).
    const auto full = ToFloat(s.full), cut = ToFloat(s.cut);
    std::array<float, N> first{};
    for (int j = 0; j < N; ++j) first[j] = (full[j] - cut[j]) * 1.0f + cut[j] + 0.0f;
    float wi = 0.0f, tint = 0.0f;
    ASSERT_TRUE(CalcUvWhitenessTint(first.data(), &wi, &tint));
    const float iso = CalcUvIsoBrightness(first.data());

    struct Case {
        int mode;
        double value;
    };
    // Tolerances far below one bisection step: only an exact hit stops at level 1.
    for (const Case& c : {Case{kUvModeWi, wi}, Case{kUvModeTint, tint}, Case{kUvModeIsoBrightness, iso}}) {
        Solver sv(s, c.mode);
        sv.wi[0] = sv.tint[0] = sv.iso[0] = c.value;
        sv.wi[1] = sv.tint[1] = sv.iso[1] = 1e-6;
        ASSERT_EQ(sv.Run(), kUvSolveOk) << "mode " << c.mode;
        for (int j = 0; j < N; ++j) {
            EXPECT_EQ(sv.out.coef()[j], 1.0) << "mode " << c.mode << " index " << j;
            EXPECT_EQ(sv.out.corr()[j], 0.0);
        }
    }
}

// ---------------------------------------------------------------------------
// Searches that succeed: the index recomputed from the returned coefficients
// meets the target within its tolerance.

struct IndexCase {
    const char* name;
    int mode;
    int window;
    Bump bump;
    double level;  // the pattern that defines the target
    double slope;
    double tolerance;
    double tintTolerance;
    double ceiling;
};

class UvSolveTargets : public ::testing::TestWithParam<IndexCase> {};

TEST_P(UvSolveTargets, RecomputedIndexMeetsTarget)
{
    const IndexCase& c = GetParam();
    const SamplePair s = Fluorescent(c.bump);
    const int peak = static_cast<int>((c.bump.peakNm - 360.0) / 10.0);
    const double threshold = c.window == kUvWindow420 ? 0.4 : 0.2;
    const int start = c.window == kUvWindow420 ? 6 : 4;
    const Spectrum goal = Blend(s, Pattern(s, c.level, c.slope, peak, threshold, start).data());
    const WhiteTint goalWt = ReferenceWhiteTint(goal);

    Solver sv(s, c.mode, c.window);
    sv.rq.ceiling = c.ceiling;
    sv.wi[0] = goalWt.wi;
    sv.wi[1] = c.tolerance;
    sv.iso[0] = ReferenceIso(goal);
    sv.iso[1] = c.tolerance;
    if (c.mode == kUvModeTint) {
        sv.tint[0] = goalWt.tint;
        sv.tint[1] = c.tolerance;
    } else {
        sv.tint[0] = goalWt.tint;
        sv.tint[1] = c.tintTolerance;
    }
    ASSERT_EQ(sv.Run(), kUvSolveOk);

    const Spectrum got = Blend(s, sv.out.coef());
    const WhiteTint gotWt = ReferenceWhiteTint(got);
    constexpr double kSingleSlack = 2e-3;  // float arithmetic of the solver
    switch (c.mode) {
    case kUvModeWi: EXPECT_LT(std::fabs(gotWt.wi - sv.wi[0]), c.tolerance + kSingleSlack); break;
    case kUvModeTint: EXPECT_LT(std::fabs(gotWt.tint - sv.tint[0]), c.tolerance + kSingleSlack); break;
    case kUvModeIsoBrightness: EXPECT_LT(std::fabs(ReferenceIso(got) - sv.iso[0]), c.tolerance + kSingleSlack); break;
    default:
        EXPECT_LT(std::fabs(gotWt.wi - sv.wi[0]), c.tolerance + kSingleSlack);
        EXPECT_LT(std::fabs(gotWt.tint - sv.tint[0]), c.tintTolerance + kSingleSlack);
        break;
    }
    ExpectWithinCeiling(sv.out.coef(), c.ceiling);
    if (c.ceiling > 2.0) {
        EXPECT_GT(*std::max_element(sv.out.coef(), sv.out.coef() + N), 2.0);
    }
    for (int j = 0; j < N; ++j) EXPECT_EQ(sv.out.corr()[j], 0.0);
    // Below the window's first wavelength nothing is adjusted.
    for (int j = 0; j < start; ++j) EXPECT_EQ(sv.out.coef()[j], 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, UvSolveTargets,
    ::testing::Values(
        IndexCase{"WiBelowOne", kUvModeWi, kUvWindow400, {10.0}, 0.7, 0.0, 0.2, 0, 2.0},
        IndexCase{"WiAboveOne", kUvModeWi, kUvWindow400, {10.0}, 1.3, 0.0, 0.5, 0, 2.0},
        IndexCase{"WiNearCeiling", kUvModeWi, kUvWindow400, {20.0}, 1.85, 0.0, 0.2, 0, 2.0},
        // Tilted past 2 at the long end: only a ceiling of 2.5 lets it through.
        IndexCase{"WiTintCeiling25", kUvModeWiTint, kUvWindow400, {20.0, 450.0, 30.0}, 1.8, 0.06, 0.2, 0.05, 2.5},
        IndexCase{"Wi420", kUvModeWi, kUvWindow420, {12.0, 450.0, 25.0}, 1.4, 0.0, 0.3, 0, 2.0},
        IndexCase{"TintUp", kUvModeTint, kUvWindow400, {10.0}, 0.6, 0.0, 0.05, 0, 2.0},
        IndexCase{"TintDown", kUvModeTint, kUvWindow400, {20.0}, 1.6, 0.0, 0.05, 0, 2.0},
        IndexCase{"Tint420", kUvModeTint, kUvWindow420, {15.0, 450.0, 25.0}, 1.25, 0.0, 0.1, 0, 2.0},
        IndexCase{"IsoUp", kUvModeIsoBrightness, kUvWindow400, {10.0}, 1.5, 0.0, 0.5, 0, 2.0},
        IndexCase{"IsoDown", kUvModeIsoBrightness, kUvWindow400, {20.0}, 0.4, 0.0, 0.5, 0, 2.0},
        IndexCase{"WiTintFlat", kUvModeWiTint, kUvWindow400, {10.0}, 1.3, 0.0, 0.5, 0.1, 2.0},
        // The tint needs a tilted pattern: the slope search has to find it.
        IndexCase{"WiTintRisingSlope", kUvModeWiTint, kUvWindow400, {20.0, 450.0, 30.0}, 1.0, 0.1, 0.2, 0.05, 2.0},
        IndexCase{"WiTintFallingSlope", kUvModeWiTint, kUvWindow400, {20.0, 450.0, 30.0}, 1.3, -0.1, 0.2, 0.05,
                  2.0},
        IndexCase{"WiTintSlope10", kUvModeWiTint, kUvWindow400, {10.0, 450.0, 30.0}, 1.3, 0.05, 0.2, 0.05, 2.0}),
    velto::test::CaseName{});

// Tilted targets are not met by a flat pattern: the slope has moved.
TEST(UvSolve, WiTintSearchTiltsThePattern)
{
    const SamplePair s = Fluorescent({20.0, 450.0, 30.0});
    const Spectrum goal = Blend(s, Pattern(s, 1.0, 0.1, 9).data());
    const WhiteTint g = ReferenceWhiteTint(goal);
    Solver sv(s, kUvModeWiTint);
    sv.wi[0] = g.wi;
    sv.wi[1] = 0.2;
    sv.tint[0] = g.tint;
    sv.tint[1] = 0.05;
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    EXPECT_GT(sv.out.coef()[14], sv.out.coef()[6] + 0.3);  // rises towards longer wavelengths
}

TEST(UvSolve, ThreeOnesAfterThePeakHoldForLongerWavelengths)
{
    // A main bump at 440 nm and a second emission at 600..620 nm that the
    // pattern would otherwise scale.
    SamplePair s = Fluorescent({12.0, 440.0, 15.0});
    for (int j : {24, 25, 26}) s.full[j] = s.cut[j] + 3.0;
    Solver sv(s, kUvModeWi);
    sv.wi[0] = ReferenceWhiteTint(BlendUniform(s, 1.6)).wi;
    sv.wi[1] = 0.3;
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    const double* c = sv.out.coef();
    EXPECT_GT(c[8], 1.2);  // the peak is scaled up
    int run = 0, firstAfterRun = -1;
    for (int j = 9; j < N && firstAfterRun < 0; ++j) {
        run = c[j] == 1.0 ? run + 1 : 0;
        if (run == 3) firstAfterRun = j + 1;
    }
    ASSERT_GT(firstAfterRun, 0);
    ASSERT_LT(firstAfterRun, 24);
    for (int j = firstAfterRun; j < N; ++j) EXPECT_EQ(c[j], 1.0) << "index " << j;
}

TEST(UvSolve, TooHighBlendFails)
{
    // Fluorescence so strong that doubling it passes 200 percent.
    SamplePair s = Fluorescent({80.0, 450.0, 25.0}, 95.0);
    Solver sv(s, kUvModeWi);
    sv.wi[0] = ReferenceWhiteTint(BlendUniform(s, 1.9)).wi;
    sv.wi[1] = 0.2;
    EXPECT_EQ(sv.Run(), kUvSolveFailed);
    EXPECT_TRUE(sv.out.Untouched());
}

// A black UV-cut spectrum has no chromaticity: the whiteness of the lower
// end of the range is undefined, and the search must fail rather than
// compare against a quotient of zeros.
TEST(UvSolve, BlackCutSpectrumFails)
{
    SamplePair s = Fluorescent({10.0});
    s.cut.fill(0.0);
    for (int j = 0; j < N; ++j) s.full[j] = j >= 4 && j <= 12 ? 10.0 : 0.0;
    for (int mode : {kUvModeWi, kUvModeWiTint, kUvModeTint}) {
        Solver sv(s, mode);
        sv.wi[0] = 50.0;
        sv.wi[1] = 0.5;
        sv.tint[0] = 0.0;
        sv.tint[1] = 0.05;
        EXPECT_EQ(sv.Run(), kUvSolveFailed) << "mode " << mode;
        EXPECT_TRUE(sv.out.Untouched());
    }
}

TEST(UvSolve, TintTargetBeyondReachFails)
{
    const SamplePair s = Fluorescent({10.0});
    Solver sv(s, kUvModeTint);
    sv.tint[0] = -6.0;  // far more blue than twice the fluorescence gives
    sv.tint[1] = 0.05;
    EXPECT_EQ(sv.Run(), kUvSolveFailed);
    EXPECT_TRUE(sv.out.Untouched());
}

// ---------------------------------------------------------------------------
// Reference profile

TEST(UvSolveProfile, StrongFluorescenceReproducesProfile)
{
    const SamplePair s = Fluorescent({10.0});
    Spectrum profile = BlendUniform(s, 1.4);
    for (int j = 0; j < N; ++j) profile[j] += 0.5 + 0.02 * j;  // an offset the corrections must carry
    Solver sv(s, kUvModeProfile);
    sv.rq.profile = profile.data();
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    const double* c = sv.out.coef();
    const double* k = sv.out.corr();
    ExpectWithinCeiling(c, 2.0);
    const Spectrum b = Blend(s, c, k);
    for (int j = 0; j < N; ++j) {
        const double f = s.full[j] - s.cut[j];
        if (j < 4) {
            EXPECT_EQ(c[j], 1.0);
            EXPECT_NEAR(b[j], profile[j], 1e-4) << "below start, index " << j;
        } else if (f >= 1.2 && c[j] > 0.0 && c[j] < 2.0) {
            EXPECT_NEAR(b[j], profile[j], 1e-3) << "index " << j;
        }
    }
}

TEST(UvSolveProfile, CoefficientsAreClippedToTheCeiling)
{
    const SamplePair s = Fluorescent({10.0});
    for (double ceiling : {2.0, 2.5, 1.5}) {
        const Spectrum profile = BlendUniform(s, 3.0);
        Solver sv(s, kUvModeProfile);
        sv.rq.profile = profile.data();
        sv.rq.ceiling = ceiling;
        ASSERT_EQ(sv.Run(), kUvSolveOk);
        ExpectWithinCeiling(sv.out.coef(), ceiling);
        EXPECT_FLOAT_EQ(sv.out.coef()[8], ceiling);  // the peak wants 3
    }
    // A profile below the cut spectrum where the sample fluoresces asks for
    // negative coefficients there.
    Spectrum low = s.full;
    for (int j = 0; j < N; ++j)
        if (s.full[j] - s.cut[j] >= 0.2) low[j] = s.cut[j] - 5.0;
    Solver sv(s, kUvModeProfile);
    sv.rq.profile = low.data();
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    ExpectWithinCeiling(sv.out.coef(), 2.0);
    EXPECT_EQ(sv.out.coef()[8], 0.0);
}

TEST(UvSolveProfile, WeakFluorescenceTakesOneCoefficient)
{
    // Peak between t + 0.2 and t + 1: one coefficient from the peak for every
    // fluorescent wavelength.
    SamplePair s;
    s.cut = PaperCut();
    s.full = s.cut;
    const double f[] = {0.3, 0.6, 0.9, 0.5, 0.25};  // indices 6..10, peak 0.9 at 8
    for (int i = 0; i < 5; ++i) s.full[6 + i] += f[i];
    Spectrum profile = s.cut;
    profile[8] += 0.9 * 1.5;
    Solver sv(s, kUvModeProfile);
    sv.rq.profile = profile.data();
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    const double* c = sv.out.coef();
    const double* k = sv.out.corr();
    for (int j = 0; j < N; ++j) {
        const bool fluorescent = j >= 6 && j <= 10;
        if (fluorescent)
            EXPECT_FLOAT_EQ(c[j], c[8]) << j;
        else
            EXPECT_EQ(c[j], 1.0) << j;
    }
    // The blend meets the profile at the peak.
    EXPECT_NEAR(s.cut[8] + c[8] * 0.9 + k[8], profile[8], 1e-4);
}

TEST(UvSolveProfile, WeakWavelengthsBeyondThePeakKeepThePreviousCoefficient)
{
    // Strong fluorescence (peak 5.0 at 430 nm).  Each fluorescent wavelength
    // asks for its own coefficient; from the peak on, those whose
    // fluorescence is below t + 1 take the coefficient before them instead,
    // while below the peak every wavelength gets its own.
    SamplePair s;
    s.cut = PaperCut();
    s.full = s.cut;
    struct Case {
        int j;
        double f;         // fluorescence at index j
        double wanted;    // coefficient the profile asks for
        double expected;  // coefficient returned
    };
    const Case cases[] = {
        {4, 0.5, 1.1, 1.1},  // below the peak and weak: its own value
        {5, 1.5, 1.2, 1.2}, {6, 3.0, 1.3, 1.3}, {7, 5.0, 1.4, 1.4}, {8, 3.0, 1.5, 1.5},
        {9, 0.9, 1.6, 1.5},   // beyond the peak and weak: the one before
        {10, 0.6, 1.7, 1.5},  // ... and so on along the run
        {11, 0.3, 1.8, 1.5},
        {12, 0.1, 1.9, 1.0},  // not fluorescent
    };
    Spectrum profile = s.full;
    for (const Case& c : cases) {
        s.full[c.j] = s.cut[c.j] + c.f;
        profile[c.j] = c.f < 0.2 ? s.full[c.j] : s.cut[c.j] + c.wanted * c.f;
    }
    Solver sv(s, kUvModeProfile);
    sv.rq.profile = profile.data();
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    for (const Case& c : cases) EXPECT_NEAR(sv.out.coef()[c.j], c.expected, 1e-5) << "index " << c.j;
    for (int j = 0; j < N; ++j) EXPECT_EQ(sv.out.corr()[j], 0.0) << "index " << j;
}

TEST(UvSolveProfile, CorrectionsOfWeakWavelengthsAreSpread)
{
    // Non-fluorescent wavelengths from start take P - full; how many of them
    // differ decides how the others are filled.
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> offsets;  // index (>= start, not fluorescent), P - full
        double fill;       // expected for the other non-fluorescent ones from start
        bool keepOffsets;  // the offsets themselves survive
    };
    const Case cases[] = {
        {"three spread their mean", {{20, 1.0}, {25, 2.0}, {30, 3.0}}, 2.0, true},
        {"two stay as they are", {{20, 1.0}, {25, 3.0}}, 0.0, true},
        {"one is dropped", {{20, 1.5}}, 0.0, false},
        {"none", {}, 0.0, true},
    };
    for (const Case& c : cases) {
        const SamplePair s = Fluorescent({10.0, 440.0, 15.0});
        Spectrum profile = BlendUniform(s, 1.2);
        for (int j = 0; j < N; ++j)
            if (s.full[j] - s.cut[j] < 0.2) profile[j] = s.full[j];
        for (auto [j, d] : c.offsets) profile[j] = s.full[j] + d;
        Solver sv(s, kUvModeProfile);
        sv.rq.profile = profile.data();
        ASSERT_EQ(sv.Run(), kUvSolveOk) << c.name;
        const double* k = sv.out.corr();
        for (int j = 4; j < N; ++j) {
            if (s.full[j] - s.cut[j] >= 0.2) continue;
            const auto it = std::find_if(c.offsets.begin(), c.offsets.end(), [j](auto& o) { return o.first == j; });
            const double expected = it != c.offsets.end() ? (c.keepOffsets ? it->second : 0.0) : c.fill;
            EXPECT_NEAR(k[j], expected, 1e-5) << c.name << " index " << j;
        }
    }
}

TEST(UvSolveProfile, FluorescenceBelowTheWindowTakesItsOwnQuotient)
{
    // Strong fluorescence in the window and some below its start.  Below the
    // start, k = P - full, and a wavelength whose fluorescence reaches the
    // threshold gets (P - cut - k) / F in single precision, in that order:
    // 1 only up to rounding.  Those below the threshold keep exactly 1, and
    // nothing from the start on changes.
    struct Window {
        const char* name;
        int flag;
        float threshold;
        int start;
    };
    const Window windows[] = {{"400 nm", kUvWindow400, 0.2f, 4}, {"420 nm", kUvWindow420, 0.4f, 6}};
    const double below[6] = {0.1, 0.3127, 1.7113, 3.3291, 0.5537, 2.9171};  // fluorescence added at 360..410 nm
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const SamplePair plain = Fluorescent({10.0, 460.0});
        SamplePair s = plain;
        for (int j = 0; j < w.start; ++j) s.full[j] += below[j];
        Spectrum profile = BlendUniform(plain, 1.4);
        for (int j = 0; j < N; ++j) profile[j] += (j < w.start ? 80.7 : 0.37) + 0.013 * j;
        Solver sv(s, kUvModeProfile, w.flag), ref(plain, kUvModeProfile, w.flag);
        sv.rq.profile = ref.rq.profile = profile.data();
        ASSERT_EQ(sv.Run(), kUvSolveOk);
        ASSERT_EQ(ref.Run(), kUvSolveOk);
        int notOne = 0;
        for (int j = 0; j < w.start; ++j) {
            const float P = static_cast<float>(profile[j]);
            const float full = static_cast<float>(s.full[j]);
            const float cut = static_cast<float>(s.cut[j]);
            const float F = full - cut;
            const float k = P - full;
            float expected = 1.0f;
            if (F >= w.threshold) expected = std::clamp((P - cut - k) / F, 0.0f, 2.0f);
            if (expected != 1.0f) ++notOne;
            EXPECT_EQ(sv.out.coef()[j], static_cast<double>(expected)) << "index " << j;
            EXPECT_EQ(sv.out.corr()[j], static_cast<double>(k)) << "index " << j;
        }
        EXPECT_GT(notOne, 0) << "no wavelength below the window differs from 1";
        for (int j = w.start; j < N; ++j) {
            EXPECT_EQ(sv.out.coef()[j], ref.out.coef()[j]) << "index " << j;
            EXPECT_EQ(sv.out.corr()[j], ref.out.corr()[j]) << "index " << j;
        }
    }

    // With weak fluorescence in the window (one coefficient for all), the
    // wavelengths below the start keep exactly 1, fluorescent or not.
    SamplePair weak;
    weak.cut = PaperCut();
    weak.full = weak.cut;
    weak.full[8] += 0.9;
    for (int j = 0; j < 4; ++j) weak.full[j] += below[j];
    Spectrum profile = weak.cut;
    profile[8] += 0.9 * 1.5;
    for (int j = 0; j < 4; ++j) profile[j] += 80.7;
    Solver sv(weak, kUvModeProfile);
    sv.rq.profile = profile.data();
    ASSERT_EQ(sv.Run(), kUvSolveOk);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(sv.out.coef()[j], 1.0) << "index " << j;
    EXPECT_NEAR(sv.out.coef()[8], 1.5, 1e-5);
}

// ---------------------------------------------------------------------------
// Ganz

TEST(UvGanzFit, ReproducesItsReferences)
{
    struct Case {
        int count;
        double level;
        double tint;
    };
    for (const Case& c : {Case{5, 1.0, 0.0}, Case{4, 1.3, 1.5}, Case{5, 0.8, -3.0}, Case{4, 1.0, 0.0}}) {
        const GanzReferences fx(c.count, c.level, c.tint);
        Spectrum coef;
        coef.fill(c.level);
        const GanzReferences::Targets tg = fx.CopyTargets();
        const double* w = tg.whiteness;
        const double* t = tg.tint;
        UvGanzParams g{};
        ASSERT_TRUE(fx.Fit(coef.data(), &g));
        EXPECT_NEAR(g.P, g.Q * GanzReferences::Dphi(), 1e-2);
        EXPECT_NEAR(g.dWdS, GanzReferences::kDwds, 2.0);
        EXPECT_NEAR(g.C, 1850.0, 2.0);
        EXPECT_NEAR(std::hypot(g.m, g.n), 1.0 / 0.0008, 0.5);
        for (int i = 0; i < c.count; ++i) {
            const Chromaticity ch = ReferenceChromaticity(Blend(fx.samples[i], coef.data()));
            EXPECT_NEAR(ch.Y + g.P * ch.x + g.Q * ch.y + g.C, w[i], 0.3) << "whiteness of sample " << i;
            EXPECT_NEAR(g.m * ch.x + g.n * ch.y + g.k, t[i], 0.05) << "tint of sample " << i;
        }
    }
}

TEST(UvGanzFit, UndefinedFitsAreRefused)
{
    const GanzReferences fx(4, 1.0, 0.0);
    Spectrum ones;
    ones.fill(1.0);
    std::vector<float> blended = fx.Blended(ones.data());
    const GanzReferences::Targets tg = fx.CopyTargets();
    const double* w = tg.whiteness;
    const double* t = tg.tint;
    UvGanzParams g{};
    // First and last sample alike: no line through them.
    std::vector<float> same = blended;
    std::copy(same.begin(), same.begin() + N, same.begin() + 3 * N);
    EXPECT_FALSE(FitGanzCoefficients(w, t, same.data(), 4, &g));
    // A black sample has no chromaticity.
    std::vector<float> black = blended;
    std::fill(black.begin() + N, black.begin() + 2 * N, 0.0f);
    EXPECT_FALSE(FitGanzCoefficients(w, t, black.data(), 4, &g));
    EXPECT_FALSE(FitGanzCoefficients(w, t, blended.data(), 1, &g));
    EXPECT_TRUE(FitGanzCoefficients(w, t, blended.data(), 4, &g));
}

TEST(UvGanzSolve, ReachesTheCalibrationSlope)
{
    struct Case {
        int count;
        double level;
        double tint;
        double ceiling;
    };
    for (const Case& c : {Case{5, 1.2, 0.5, 2.0}, Case{4, 0.8, 0.0, 2.0}, Case{5, 1.6, -1.0, 2.5}}) {
        const GanzReferences fx(c.count, c.level, c.tint);
        Output out;
        UvAdjustGanzRequest rq = fx.Request(out.v);
        rq.ceiling = c.ceiling;
        ASSERT_EQ(UvAdjustSolveGanz(rq), kUvSolveOk) << "count " << c.count << " level " << c.level;
        const double* p = out.v + 2 * N;
        EXPECT_LT(std::fabs(p[6] - 4000.0), 10.0);
        ExpectWithinCeiling(out.coef(), c.ceiling);
        EXPECT_NEAR(out.coef()[8], c.level, 0.05);
        for (int j = 0; j < N; ++j) EXPECT_EQ(out.corr()[j], 0.0);
        // The parameters are those of a fit over the returned coefficients.
        UvGanzParams g{};
        ASSERT_TRUE(fx.Fit(out.coef(), &g));
        const float expected[7] = {g.P, g.Q, g.C, g.m, g.n, g.k, g.dWdS};
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(p[i], expected[i], std::fabs(expected[i]) * 1e-4 + 1e-3) << i;
    }
}

TEST(UvGanzSolve, RefusalsAndFailures)
{
    struct Case {
        const char* name;
        void (*spoil)(GanzReferences&, UvAdjustGanzRequest&);
        int expected;
    };
    const Case cases[] = {
        {"count 3", [](GanzReferences& f, UvAdjustGanzRequest&) { f.set.count = 3; }, kUvSolveBadRequest},
        {"count 6", [](GanzReferences& f, UvAdjustGanzRequest&) { f.set.count = 6; }, kUvSolveBadRequest},
        {"window 3", [](GanzReferences&, UvAdjustGanzRequest& r) { r.window = 3; }, kUvSolveBadRequest},
        {"no set", [](GanzReferences&, UvAdjustGanzRequest& r) { r.ganz = nullptr; }, kUvSolveBadRequest},
        {"no cut", [](GanzReferences&, UvAdjustGanzRequest& r) { r.cut = nullptr; }, kUvSolveBadRequest},
        {"no fluorescence in last sample",
         [](GanzReferences& f, UvAdjustGanzRequest&) {
             std::copy(f.cut.begin() + 4 * N, f.cut.end(), f.full.begin() + 4 * N);
         },
         kUvSolveFailed},
        {"first and last alike",
         [](GanzReferences& f, UvAdjustGanzRequest&) {
             std::copy(f.full.begin() + 4 * N, f.full.end(), f.full.begin());
             std::copy(f.cut.begin() + 4 * N, f.cut.end(), f.cut.begin());
         },
         kUvSolveFailed},
        {"NaN target",
         [](GanzReferences& f, UvAdjustGanzRequest&) { f.set.whiteness[2] = std::numeric_limits<double>::quiet_NaN(); },
         kUvSolveFailed},
        // Targets whose slope no coefficient in range can give.
        {"unreachable slope",
         [](GanzReferences& f, UvAdjustGanzRequest&) {
             for (int i = 0; i < 5; ++i) f.set.whiteness[i] = 100.0 + 30.0 * i;
         },
         kUvSolveFailed},
    };
    for (const Case& c : cases) {
        GanzReferences fx(5, 1.2, 0.0);
        Output out;
        UvAdjustGanzRequest rq = fx.Request(out.v);
        c.spoil(fx, rq);
        rq.full = rq.full ? fx.full.data() : nullptr;
        rq.cut = rq.cut ? fx.cut.data() : nullptr;
        EXPECT_EQ(UvAdjustSolveGanz(rq), c.expected) << c.name;
        EXPECT_TRUE(out.Untouched()) << c.name;
    }
}

// ---------------------------------------------------------------------------
// No state is shared between solves: concurrent solves with different
// ceilings give exactly the results of solving one after the other.

TEST(UvSolve, ConcurrentSolvesDoNotInterfere)
{
    const SamplePair s = Fluorescent({20.0});
    const double high = ReferenceWhiteTint(BlendUniform(s, 1.8)).wi;
    const double low = ReferenceWhiteTint(BlendUniform(s, 1.1)).wi;
    auto solve = [&](double ceiling, double* out) {
        Solver sv(s, kUvModeWi);
        sv.wi[0] = ceiling > 1.5 ? high : low;
        sv.wi[1] = 0.2;
        sv.rq.ceiling = ceiling;
        sv.rq.out = out;
        return sv.Run();
    };
    double seqA[kUvSolveOutputSize], seqB[kUvSolveOutputSize];
    ASSERT_EQ(solve(2.0, seqA), kUvSolveOk);
    ASSERT_EQ(solve(1.2, seqB), kUvSolveOk);
    for (int round = 0; round < 20; ++round) {
        double a[kUvSolveOutputSize], b[kUvSolveOutputSize];
        int ra = -1, rb = -1;
        std::thread ta([&] { ra = solve(2.0, a); });
        std::thread tb([&] { rb = solve(1.2, b); });
        ta.join();
        tb.join();
        ASSERT_EQ(ra, kUvSolveOk);
        ASSERT_EQ(rb, kUvSolveOk);
        ASSERT_TRUE(std::equal(a, a + kUvSolveOutputSize, seqA));
        ASSERT_TRUE(std::equal(b, b + kUvSolveOutputSize, seqB));
    }
    EXPECT_GT(*std::max_element(seqA, seqA + N), 1.7);
    EXPECT_LE(*std::max_element(seqB, seqB + N), 1.2f);
}
