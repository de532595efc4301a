// The two colour-calculation functions as an application calls them through
// the shared library: known colour values of flat spectra, colour
// differences between them, and every refusal answered with 200 and the
// output left as it was.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "support/ParamNames.h"

namespace {

constexpr int kSpectrumSize = 39;  // 360..740 nm in 10-nm steps

std::vector<double> Flat(double percent, int count = kSpectrumSize) { return std::vector<double>(count, percent); }

struct ColorCase {
    const char* name;
    int obs, ill, color, sp, ep;
    double percent;  // flat reflectance
    double expected[3];
    double tolerance;  // of the first value
};

// The tabulated white points and the sums of the weighting tables over the
// grid differ in the third decimal, so the neutral's opponent values are
// zero to within this.
constexpr double kNeutral = 0.01;

// Flat spectra are neutral under every illuminant: the white point itself
// for 100 %, L* of 76.069 for 50 %.  The tristimulus values of the perfect
// white are those of the illuminant's tabulated white point.
const ColorCase kColorCases[] = {
    {"white_D65_10_Lab", 1, 4, 0, 360, 740, 100.0, {100.0, 0.0, 0.0}, 1e-3},
    {"white_D65_10_XYZ", 1, 4, 4, 360, 740, 100.0, {94.811, 100.0, 107.304}, 5e-3},
    {"white_D65_2_XYZ", 0, 4, 4, 360, 740, 100.0, {95.047, 100.0, 108.883}, 5e-3},
    {"white_D65_2_Yxy", 0, 4, 3, 360, 740, 100.0, {100.0, 0.312727, 0.329023}, 1e-5},
    {"white_D65_10_LCh", 1, 4, 1, 360, 740, 100.0, {100.0, 0.0, -1.0}, 1e-3},  // hue of a neutral: any
    {"white_D65_10_Hunter", 1, 4, 2, 360, 740, 100.0, {100.0, 0.0, 0.0}, 1e-3},
    {"white_A_2_Lab", 0, 1, 0, 360, 740, 100.0, {100.0, 0.0, 0.0}, 1e-3},
    {"grey50_D50_10_Lab", 1, 3, 0, 360, 740, 50.0, {76.069261, 0.0, 0.0}, 1e-3},
    {"grey50_D65_10_Hunter", 1, 4, 2, 360, 740, 50.0, {70.710678, 0.0, 0.0}, 1e-3},
    // A shorter range is spread over the whole grid: still a flat spectrum.
    {"grey50_400_700_Lab", 1, 4, 0, 400, 700, 50.0, {76.069261, 0.0, 0.0}, 1e-3},
};

class CalculateColorTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(CalculateColorTable, FlatSpectrumGivesKnownValues) {
    const ColorCase& c = GetParam();
    const auto spectrum = Flat(c.percent, (c.ep - c.sp) / 10 + 1);
    double out[3] = {-1.0, -1.0, -1.0};
    ASSERT_EQ(VeltoSDK_CalculateColor(c.obs, c.ill, c.color, c.sp, c.ep, spectrum.data(), out), VELTO_RET_OK);
    EXPECT_NEAR(out[0], c.expected[0], c.tolerance);
    const bool xyz = c.color == 4;
    const bool yxy = c.color == 3;
    const double rest = xyz ? 5e-3 : yxy ? 1e-5 : kNeutral;
    EXPECT_NEAR(out[1], c.expected[1], rest);
    if (c.expected[2] >= 0.0) {
        EXPECT_NEAR(out[2], c.expected[2], rest);
    }
}

INSTANTIATE_TEST_SUITE_P(Known, CalculateColorTable, ::testing::ValuesIn(kColorCases), velto::test::CaseName{});

TEST(CalculateColor, YxyOfGreyKeepsTheWhitePointChromaticity) {
    const auto grey = Flat(20.0);
    double out[3] = {};
    ASSERT_EQ(VeltoSDK_CalculateColor(0, 4, 3, 360, 740, grey.data(), out), VELTO_RET_OK);
    EXPECT_NEAR(out[0], 20.0, 1e-3);
    EXPECT_NEAR(out[1], 0.312727, 1e-5);
    EXPECT_NEAR(out[2], 0.329023, 1e-5);
}

struct RefusalCase {
    const char* name;
    int obs, ill, color, sp, ep;
    bool nullSpectrum;
    bool noDataMark;
};

const RefusalCase kRefusals[] = {
    {"observer2", 2, 4, 0, 360, 740, false, false},
    {"observerNegative", -1, 4, 0, 360, 740, false, false},
    {"illuminant0", 1, 0, 0, 360, 740, false, false},
    {"illuminant14", 1, 14, 0, 360, 740, false, false},
    {"illuminant24", 1, 24, 0, 360, 740, false, false},
    {"colorSpace5", 1, 4, 5, 360, 740, false, false},
    {"colorSpaceNegative", 1, 4, -1, 360, 740, false, false},
    {"startOffGrid", 1, 4, 0, 365, 740, false, false},
    {"endBeforeStart", 1, 4, 0, 740, 360, false, false},
    {"endPastGrid", 1, 4, 0, 360, 790, false, false},
    {"nullSpectrum", 1, 4, 0, 360, 740, true, false},
    {"noDataMark", 1, 4, 0, 360, 740, false, true},
};

class CalculateColorRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CalculateColorRefusal, Returns200AndLeavesOutputUnchanged) {
    const RefusalCase& c = GetParam();
    auto spectrum = Flat(50.0, 43);
    if (c.noDataMark) std::fill(spectrum.begin(), spectrum.begin() + 3, static_cast<double>(FLT_MAX));
    double out[3] = {7.0, 8.0, 9.0};
    EXPECT_EQ(VeltoSDK_CalculateColor(c.obs, c.ill, c.color, c.sp, c.ep, c.nullSpectrum ? nullptr : spectrum.data(),
                                      out),
              VELTO_RET_ERROR);
    if (!c.noDataMark) {  // a no-data spectrum may mark the output instead
        EXPECT_EQ(out[0], 7.0);
        EXPECT_EQ(out[1], 8.0);
        EXPECT_EQ(out[2], 9.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bad, CalculateColorRefusal, ::testing::ValuesIn(kRefusals), velto::test::CaseName{});

TEST(CalculateColor, NullOutputIsRefused) {
    const auto white = Flat(100.0);
    EXPECT_EQ(VeltoSDK_CalculateColor(1, 4, 0, 360, 740, white.data(), nullptr), VELTO_RET_ERROR);
}

// ---------------------------------------------------------------- equations

struct EquationCase {
    const char* name;
    int equation;
    const double* params;  // null: the formula's defaults
    int count;             // values the formula writes
    double total;
    double lightnessMagnitude;  // |lightness term|, four-value formulas
};

const double kCmc21[2] = {2.0, 1.0};
const double kUnitWeights[3] = {1.0, 1.0, 1.0};
const double kDoubledKl[3] = {2.0, 1.0, 1.0};

// Standard: perfect white; sample: flat 50 %.  Between two neutrals only the
// lightness differs: dL* = 76.0693 - 100.
const double kDeltaL = 100.0 - 76.069261;
const EquationCase kEquations[] = {
    {"DeltaEab", 0, nullptr, 1, kDeltaL, 0},
    {"Cie94Default", 2, nullptr, 4, kDeltaL, kDeltaL},
    {"Cie94UnitWeights", 2, kUnitWeights, 4, kDeltaL, kDeltaL},
    {"Cie94DoubledKl", 2, kDoubledKl, 4, kDeltaL / 2.0, kDeltaL / 2.0},
    {"Cie94GeometricMeanDefault", 9, nullptr, 4, kDeltaL / 2.0, kDeltaL / 2.0},  // kL = 2 by default
    {"Cie94GeometricMeanUnit", 9, kUnitWeights, 4, kDeltaL, kDeltaL},
    // SL = 1 + 0.015 (L' - 50)^2 / sqrt(20 + (L' - 50)^2) at the mean L' = 88.0346.
    {"Ciede2000", 3, nullptr, 4, 15.275433, 15.275433},
    // SL of the standard's L* = 100: 0.040975 L / (1 + 0.01765 L) = 1.481917.
    {"Cmc21", 1, kCmc21, 4, kDeltaL / (2.0 * 1.4819168), kDeltaL / (2.0 * 1.4819168)},
    // Hunter L = 100 sqrt(Y / Yn).
    {"Hunter", 4, nullptr, 1, 100.0 - 70.710678, 0},
};

class CalculateEquationTable : public ::testing::TestWithParam<EquationCase> {};

TEST_P(CalculateEquationTable, WhiteAgainstGrey) {
    const EquationCase& c = GetParam();
    const auto white = Flat(100.0);
    const auto grey = Flat(50.0);
    double out[4] = {-1.0, -1.0, -1.0, -1.0};
    ASSERT_EQ(VeltoSDK_CalculateEquation(1, 4, c.equation, 360, 740, white.data(), grey.data(), c.params, out),
              VELTO_RET_OK);
    EXPECT_NEAR(out[0], c.total, 1e-3);
    if (c.count == 4) {
        EXPECT_NEAR(std::fabs(out[1]), c.lightnessMagnitude, 1e-3);
        EXPECT_NEAR(out[2], 0.0, kNeutral);  // no chroma difference between neutrals
        EXPECT_NEAR(out[3], 0.0, kNeutral);  // nor a hue difference
    } else {
        EXPECT_EQ(out[1], -1.0) << "a one-value formula writes one value";
    }
}

INSTANTIATE_TEST_SUITE_P(Known, CalculateEquationTable, ::testing::ValuesIn(kEquations), velto::test::CaseName{});

TEST(CalculateEquation, IdenticalSpectraDifferByZeroInEveryFormula) {
    const auto grey = Flat(37.5);
    for (int equation : {0, 1, 2, 3, 4, 7, 8, 9}) {
        double out[4] = {-1.0, -1.0, -1.0, -1.0};
        ASSERT_EQ(VeltoSDK_CalculateEquation(0, 4, equation, 360, 740, grey.data(), grey.data(), nullptr, out),
                  VELTO_RET_OK)
            << "equation " << equation;
        EXPECT_NEAR(out[0], 0.0, 1e-9) << "equation " << equation;
    }
}

// Between two coloured spectra the four values of CMC, dE*94, dE00 and
// equation 9 are the total and the weighted lightness, chroma and hue terms:
// each term is divided by its own parametric factor (doubling one factor
// halves that term alone), the terms carry their sign, and the total is the
// root of their squares summed (dE00: with its rotation term, at most twice
// the chroma and hue terms' product).
TEST(CalculateEquation, TheFourValuesAreTheTotalAndItsWeightedTerms) {
    std::vector<double> standard(kSpectrumSize), sample(kSpectrumSize);
    for (int i = 0; i < kSpectrumSize; ++i) {
        standard[i] = 20.0 + 1.5 * i;              // a warm, rising spectrum
        sample[i] = 26.0 + 1.3 * i + (i % 7) * 0.4;  // lighter, a little less saturated
    }
    struct Formula {
        int equation;
        double base[3];  // factors; the CMC's third is not read
        bool rotation;
    };
    const Formula formulas[] = {{1, {1.0, 1.0, 1.0}, false},
                                {2, {1.0, 1.0, 1.0}, false},
                                {3, {1.0, 1.0, 1.0}, true},
                                {9, {2.0, 1.0, 1.0}, false}};
    for (const Formula& f : formulas) {
        SCOPED_TRACE(f.equation);
        double out[4] = {};
        ASSERT_EQ(VeltoSDK_CalculateEquation(1, 4, f.equation, 360, 740, standard.data(), sample.data(), f.base, out),
                  VELTO_RET_OK);
        EXPECT_GT(out[1], 0.0) << "a lighter sample: a positive lightness term";
        EXPECT_GT(std::fabs(out[2]), 1e-3);
        EXPECT_GT(std::fabs(out[3]), 1e-3);
        if (f.equation == 9) {
            EXPECT_GE(out[3], 0.0);
        }
        const double squares = out[1] * out[1] + out[2] * out[2] + out[3] * out[3];
        if (f.rotation) {
            EXPECT_LE(std::fabs(out[0] * out[0] - squares), 2.0 * std::fabs(out[2] * out[3]) + 1e-9);
        } else {
            EXPECT_NEAR(out[0] * out[0], squares, 1e-9 * squares);
        }
        const int terms = f.equation == 1 ? 2 : 3;  // CMC: l and c
        for (int k = 0; k < terms; ++k) {
            double doubled[3] = {f.base[0], f.base[1], f.base[2]};
            doubled[k] *= 2.0;
            double halved[4] = {};
            ASSERT_EQ(VeltoSDK_CalculateEquation(1, 4, f.equation, 360, 740, standard.data(), sample.data(), doubled,
                                                 halved),
                      VELTO_RET_OK);
            for (int term = 1; term <= 3; ++term)
                EXPECT_NEAR(halved[term], term == k + 1 ? out[term] / 2.0 : out[term], 1e-9) << "factor " << k;
        }
    }
}

TEST(CalculateEquation, RefusalsReturn200) {
    const auto white = Flat(100.0);
    const auto grey = Flat(50.0);
    auto noData = Flat(50.0);
    std::fill(noData.begin(), noData.begin() + 3, static_cast<double>(FLT_MAX));
    struct Row {
        const char* what;
        int obs, ill, equation;
        const double* t;
        const double* s;
    } rows[] = {
        {"equation 5", 1, 4, 5, white.data(), grey.data()},
        {"equation 6", 1, 4, 6, white.data(), grey.data()},
        {"equation 10", 1, 4, 10, white.data(), grey.data()},
        {"equation -1", 1, 4, -1, white.data(), grey.data()},
        {"observer 2", 2, 4, 0, white.data(), grey.data()},
        {"illuminant 14", 1, 14, 0, white.data(), grey.data()},
        {"null standard", 1, 4, 0, nullptr, grey.data()},
        {"null sample", 1, 4, 0, white.data(), nullptr},
        {"no-data standard", 1, 4, 0, noData.data(), grey.data()},
    };
    for (const Row& r : rows) {
        double out[4] = {5.0, 5.0, 5.0, 5.0};
        EXPECT_EQ(VeltoSDK_CalculateEquation(r.obs, r.ill, r.equation, 360, 740, r.t, r.s, nullptr, out),
                  VELTO_RET_ERROR)
            << r.what;
    }
    EXPECT_EQ(VeltoSDK_CalculateEquation(1, 4, 0, 360, 740, white.data(), grey.data(), nullptr, nullptr),
              VELTO_RET_ERROR);
}

// ------------------------------------------------- values that are not finite
// A NaN, +Inf or -Inf in the first, a middle or the last value of the
// range, in every colour space and every equation, in the sample and in the
// standard: 200 with the output as it was, where the same call with the
// value finite gives a result.  Over 400 to 700 nm too, where the last
// value read is element 30.
const double kNotFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
struct Range {
    int sp, ep;
};
constexpr Range kRanges[] = {{360, 740}, {400, 700}};
std::vector<int> Positions(int count) { return {0, count / 2, count - 1}; }

TEST(CalculateColor, AValueThatIsNotFiniteIsRefusedInEverySpace) {
    int refused = 0;
    for (const Range& r : kRanges) {
        const int count = (r.ep - r.sp) / 10 + 1;
        for (int space = 0; space <= 4; ++space) {
            auto spectrum = Flat(50.0, count);
            double out[3] = {};
            ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, space, r.sp, r.ep, spectrum.data(), out), VELTO_RET_OK);
            for (const int at : Positions(count)) {
                for (const double bad : kNotFinite) {
                    spectrum = Flat(50.0, count);
                    spectrum[static_cast<std::size_t>(at)] = bad;
                    double kept[3] = {7.0, 8.0, 9.0};
                    EXPECT_EQ(VeltoSDK_CalculateColor(1, 4, space, r.sp, r.ep, spectrum.data(), kept), VELTO_RET_ERROR)
                        << "space " << space << ", value " << at << " of " << r.sp << " to " << r.ep << " = " << bad;
                    EXPECT_TRUE(kept[0] == 7.0 && kept[1] == 8.0 && kept[2] == 9.0) << "space " << space;
                    ++refused;
                }
            }
        }
    }
    EXPECT_EQ(refused, 2 * 5 * 3 * 3);
}

TEST(CalculateEquation, AValueThatIsNotFiniteIsRefusedInEveryEquationForSampleAndStandard) {
    const int equations[] = {0, 1, 2, 3, 4, 7, 8, 9};
    int refused = 0;
    for (const Range& r : kRanges) {
        const int count = (r.ep - r.sp) / 10 + 1;
        for (const int equation : equations) {
            const auto standard = Flat(60.0, count);
            const auto sample = Flat(50.0, count);
            double out[4] = {};
            ASSERT_EQ(VeltoSDK_CalculateEquation(1, 4, equation, r.sp, r.ep, standard.data(), sample.data(), nullptr,
                                                 out),
                      VELTO_RET_OK);
            ASSERT_GT(out[0], 0.0);
            for (const bool inSample : {false, true}) {
                for (const int at : Positions(count)) {
                    for (const double bad : kNotFinite) {
                        auto t = standard;
                        auto s = sample;
                        (inSample ? s : t)[static_cast<std::size_t>(at)] = bad;
                        double kept[4] = {5.0, 5.0, 5.0, 5.0};
                        EXPECT_EQ(VeltoSDK_CalculateEquation(1, 4, equation, r.sp, r.ep, t.data(), s.data(), nullptr,
                                                             kept),
                                  VELTO_RET_ERROR)
                            << "equation " << equation << (inSample ? ", sample" : ", standard") << " value " << at
                            << " of " << r.sp << " to " << r.ep << " = " << bad;
                        EXPECT_TRUE(kept[0] == 5.0 && kept[1] == 5.0 && kept[2] == 5.0 && kept[3] == 5.0)
                            << "equation " << equation;
                        ++refused;
                    }
                }
            }
        }
    }
    EXPECT_EQ(refused, 2 * 8 * 2 * 3 * 3);
}

TEST(CalculateColor, WorksInOfflineModeWithoutAnyInstrument) {
    const auto white = Flat(100.0);
    double out[3] = {};
    ASSERT_EQ(VeltoSDK_SetOfflineMode(-1, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_CalculateColor(1, 4, 0, 360, 740, white.data(), out), VELTO_RET_OK);
    EXPECT_NEAR(out[0], 100.0, 1e-3);
    double de[4] = {};
    EXPECT_EQ(VeltoSDK_CalculateEquation(1, 4, 0, 360, 740, white.data(), white.data(), nullptr, de), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetOfflineMode(-1, 0), VELTO_RET_OK);
}

}  // namespace
