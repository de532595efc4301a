// The colour functions over runs of spectra as an application calls them
// through the shared library: every row equal to the one-spectrum (or
// one-pair) function on every observer, illuminant, colour space and
// equation; strides; a row that fails (no data, a value that is not
// finite, a result that overflows) failing alone; and the refusals of the
// shared arguments, which leave every output as it was.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "support/ParamNames.h"

// A namespace of its own: the unity build joins this file with the other
// colour tests.
namespace colour_arrays {

constexpr int kObservers[] = {0, 1};
constexpr int kIlluminants[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23};
constexpr int kSpaces[] = {0, 1, 2, 3, 4};
constexpr int kEquations[] = {0, 1, 2, 3, 4, 7, 8, 9};
constexpr double kNoData = FLT_MAX;
constexpr double kClose = 1e-12;  // where vector arithmetic may round otherwise
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Range {
    int sp, ep;
    int Count() const { return (ep - sp) / 10 + 1; }
};
// The instruments' range, a shorter one spread over the grid, the whole
// grid, and one short of a vector.
constexpr Range kRanges[] = {{360, 740}, {400, 700}, {360, 780}, {500, 520}};

// `rows` spectra of `count` values one after another: smooth random
// curves of every lightness and hue (one or two bands over a base level),
// a black one (no L*a*b*), one marked as holding no data, a neutral grey
// and one whose later values are FLT_MAX (computed, as alone).  More rows
// than a block of the engine, and not a multiple of four.
std::vector<double> Stack(int rows, int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(rows) * count);
    for (int r = 0; r < rows; ++r) {
        double* s = v.data() + static_cast<std::size_t>(r) * count;
        const double base = 90.0 * unit(rng) * unit(rng), peak = 80.0 * unit(rng), centre = 380.0 + 360.0 * unit(rng),
                     width = 20.0 + 120.0 * unit(rng);
        for (int i = 0; i < count; ++i) {
            const double d = (400.0 + 10.0 * i - centre) / width;
            s[i] = base + peak * std::exp(-d * d);
        }
        if (r == 5) std::fill(s, s + count, 0.0);
        if (r == 11) s[0] = kNoData;
        if (r == 17) std::fill(s, s + count, 42.0);
        if (r == 23 && count > 2) s[1] = s[2] = kNoData;
    }
    return v;
}

constexpr int kRows = 70;

// One row against the one-at-a-time result: failed alike, or both
// computed with values within kClose.
void ExpectRow(const char* what, int row, int singleRet, const double* single, const double* array,
               std::int32_t status, int width) {
    SCOPED_TRACE(std::string(what) + " row " + std::to_string(row));
    if (singleRet != VELTO_RET_OK) {
        EXPECT_EQ(status, VELTO_RET_ERROR);
        for (int k = 0; k < width; ++k) EXPECT_EQ(array[k], kNoData);
        return;
    }
    EXPECT_EQ(status, VELTO_RET_OK);
    for (int k = 0; k < width; ++k) EXPECT_NEAR(array[k], single[k], kClose) << "value " << k;
}

TEST(CalculateColorArray, EveryRowEqualsTheOneSpectrumFunctionOnEveryCondition) {
    for (const Range& range : kRanges) {
        const int count = range.Count();
        const std::vector<double> spectra = Stack(kRows, count, 7u + static_cast<unsigned>(count));
        for (int obs : kObservers)
            for (int ill : kIlluminants)
                for (int space : kSpaces) {
                    const std::string what = "range " + std::to_string(range.sp) + "-" + std::to_string(range.ep) +
                                             " obs " + std::to_string(obs) + " ill " + std::to_string(ill) +
                                             " space " + std::to_string(space);
                    std::vector<double> out(3 * kRows, -1.0);
                    std::vector<std::int32_t> status(kRows, -1);
                    const int ret = VeltoSDK_CalculateColorArray(obs, ill, space, range.sp, range.ep, kRows,
                                                                 spectra.data(), count, out.data(), status.data());
                    bool anyFailed = false;
                    for (int r = 0; r < kRows; ++r) {
                        double single[3] = {};
                        const int one = VeltoSDK_CalculateColor(obs, ill, space, range.sp, range.ep,
                                                                spectra.data() + r * count, single);
                        anyFailed |= one != VELTO_RET_OK;
                        ExpectRow(what.c_str(), r, one, single, out.data() + 3 * r, status[r], 3);
                    }
                    EXPECT_EQ(ret, anyFailed ? VELTO_RET_ERROR : VELTO_RET_OK) << what;
                    if (::testing::Test::HasFailure()) return;
                }
    }
}

TEST(CalculateEquationArray, EveryRowEqualsTheOnePairFunctionOnEveryCondition) {
    const double factors[] = {2.0, 1.5, 0.75};
    for (const Range& range : {kRanges[0], kRanges[1]}) {
        const int count = range.Count();
        const std::vector<double> standards = Stack(kRows, count, 11u);
        const std::vector<double> samples = Stack(kRows, count, 12u);
        for (int obs : kObservers)
            for (int ill : kIlluminants)
                for (int equation : kEquations)
                    for (const double* params : {static_cast<const double*>(nullptr), factors}) {
                        const std::string what = "range " + std::to_string(range.sp) + " obs " + std::to_string(obs) +
                                                 " ill " + std::to_string(ill) + " equation " +
                                                 std::to_string(equation) + (params ? " factors" : "");
                        const int width = equation == 0 || equation == 4 || equation == 7 ? 1 : 4;
                        std::vector<double> out(static_cast<std::size_t>(width) * kRows, -1.0);
                        std::vector<std::int32_t> status(kRows, -1);
                        const int ret = VeltoSDK_CalculateEquationArray(obs, ill, equation, range.sp, range.ep, kRows,
                                                                        standards.data(), count, samples.data(), count,
                                                                        params, out.data(), status.data());
                        bool anyFailed = false;
                        for (int r = 0; r < kRows; ++r) {
                            double single[4] = {};
                            const int one = VeltoSDK_CalculateEquation(obs, ill, equation, range.sp, range.ep,
                                                                       standards.data() + r * count,
                                                                       samples.data() + r * count, params, single);
                            anyFailed |= one != VELTO_RET_OK;
                            ExpectRow(what.c_str(), r, one, single, out.data() + width * r, status[r], width);
                        }
                        EXPECT_EQ(ret, anyFailed ? VELTO_RET_ERROR : VELTO_RET_OK) << what;
                        if (::testing::Test::HasFailure()) return;
                    }
    }
}

// Spectra with room between them (a stride above the count), and a stride
// of 0 (the same spectrum in every row), give the rows of the packed run.
TEST(CalculateArrays, StridesReadTheSameSpectraAsAPackedRun) {
    constexpr int kCount = 39, kPadded = kCount + 5, kN = 9;
    const std::vector<double> packed = Stack(kN, kCount, 3u);
    std::vector<double> padded(static_cast<std::size_t>(kPadded) * kN, kNaN);  // the gaps are never read
    for (int r = 0; r < kN; ++r) std::copy_n(packed.data() + r * kCount, kCount, padded.data() + r * kPadded);

    std::vector<double> a(3 * kN), b(3 * kN);
    std::vector<std::int32_t> status(kN);
    ASSERT_EQ(VeltoSDK_CalculateColorArray(1, 4, 0, 360, 740, kN, packed.data(), kCount, a.data(), nullptr),
              VELTO_RET_ERROR);  // row 5 is black
    ASSERT_EQ(VeltoSDK_CalculateColorArray(1, 4, 0, 360, 740, kN, padded.data(), kPadded, b.data(), status.data()),
              VELTO_RET_ERROR);
    EXPECT_EQ(a, b);
    EXPECT_EQ(status[5], VELTO_RET_ERROR);
    EXPECT_EQ(status[4], VELTO_RET_OK);

    // One standard (row 2) against every sample, by a stride of 0.
    std::vector<double> oneStandard(4 * kN), eachStandard(4 * kN);
    std::vector<double> repeated;
    for (int r = 0; r < kN; ++r) repeated.insert(repeated.end(), packed.begin() + 2 * kCount, packed.begin() + 3 * kCount);
    EXPECT_EQ(VeltoSDK_CalculateEquationArray(1, 4, 3, 360, 740, kN, packed.data() + 2 * kCount, 0, padded.data(),
                                              kPadded, nullptr, oneStandard.data(), status.data()),
              VELTO_RET_ERROR);
    VeltoSDK_CalculateEquationArray(1, 4, 3, 360, 740, kN, repeated.data(), kCount, packed.data(), kCount, nullptr,
                                    eachStandard.data(), nullptr);
    EXPECT_EQ(oneStandard, eachStandard);
    EXPECT_EQ(oneStandard[4 * 2], 0.0);  // the standard against itself
}

struct BadRowCase {
    const char* name;
    double value;
    int at;  // index within the spectrum; -1: every value
};
const BadRowCase kBadRows[] = {
    {"nan_first", 0.0 * kNaN, 0},       {"nan_middle", kNaN, 19},        {"nan_last", kNaN, 38},
    {"inf_first", kInf, 0},             {"minus_inf_middle", -kInf, 20}, {"minus_inf_last", -kInf, 38},
    {"inf_at_zero_weight", kInf, 1},    {"overflowing_sums", DBL_MAX, -1}, {"nan_everywhere", kNaN, -1},
};

class ArrayBadRow : public ::testing::TestWithParam<BadRowCase> {};

// A row that cannot give a finite result fails alone: status 200, FLT_MAX
// in its values, the rows before and after it computed, and the return
// 200.  In every colour space, and on either side of a difference.
TEST_P(ArrayBadRow, FailsAloneAndTheOtherRowsAreComputed) {
    const BadRowCase& c = GetParam();
    constexpr int kCount = 39, kN = 8, kBad = 3;
    std::vector<double> spectra = Stack(kN, kCount, 5u);
    std::fill(spectra.begin() + kBad * kCount, spectra.begin() + (kBad + 1) * kCount, 40.0);
    double* bad = spectra.data() + kBad * kCount;
    if (c.at < 0)
        std::fill(bad, bad + kCount, c.value);
    else
        bad[c.at] = c.value;
    const std::vector<double> good = Stack(kN, kCount, 5u);
    for (int space : kSpaces) {
        SCOPED_TRACE("space " + std::to_string(space));
        std::vector<double> out(3 * kN, -1.0);
        std::vector<std::int32_t> status(kN, -1);
        EXPECT_EQ(VeltoSDK_CalculateColorArray(1, 4, space, 360, 740, kN, spectra.data(), kCount, out.data(),
                                               status.data()),
                  VELTO_RET_ERROR);
        for (int r = 0; r < kN; ++r) {
            if (r == 5) continue;  // black: fails in every space but XYZ
            if (r == kBad) {
                EXPECT_EQ(status[r], VELTO_RET_ERROR);
                for (int k = 0; k < 3; ++k) EXPECT_EQ(out[3 * r + k], kNoData);
                continue;
            }
            double single[3];
            ASSERT_EQ(VeltoSDK_CalculateColor(1, 4, space, 360, 740, good.data() + r * kCount, single), VELTO_RET_OK);
            ExpectRow("colour", r, VELTO_RET_OK, single, out.data() + 3 * r, status[r], 3);
        }
    }
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "standard" : "sample");
        const std::vector<double>& t = side == 0 ? spectra : good;
        const std::vector<double>& s = side == 0 ? good : spectra;
        for (int equation : kEquations) {
            std::vector<double> out(4 * kN, -1.0);
            std::vector<std::int32_t> status(kN, -1);
            EXPECT_EQ(VeltoSDK_CalculateEquationArray(1, 4, equation, 360, 740, kN, t.data(), kCount, s.data(),
                                                      kCount, nullptr, out.data(), status.data()),
                      VELTO_RET_ERROR);
            EXPECT_EQ(status[kBad], VELTO_RET_ERROR) << "equation " << equation;
            EXPECT_EQ(out[(equation == 0 || equation == 4 || equation == 7 ? 1 : 4) * kBad], kNoData);
            EXPECT_EQ(status[kBad + 1], VELTO_RET_OK) << "equation " << equation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ArrayBadRow, ::testing::ValuesIn(kBadRows), velto::test::CaseName{});

struct RefusalCase {
    const char* name;
    int obs, ill, code, sp, ep;
    std::int32_t count, stride;
    bool nullIn, nullOut;
};
const RefusalCase kRefusals[] = {
    {"observer_2", 2, 4, 0, 360, 740, 4, 39, false, false},
    {"illuminant_14", 1, 14, 0, 360, 740, 4, 39, false, false},
    {"illuminant_0", 1, 0, 0, 360, 740, 4, 39, false, false},
    {"code_5", 1, 4, 5, 360, 740, 4, 39, false, false},
    {"code_negative", 1, 4, -1, 360, 740, 4, 39, false, false},
    {"start_off_grid", 1, 4, 0, 365, 745, 4, 39, false, false},
    {"end_past_grid", 1, 4, 0, 400, 790, 4, 40, false, false},
    {"end_before_start", 1, 4, 0, 740, 360, 4, 39, false, false},
    {"negative_count", 1, 4, 0, 360, 740, -1, 39, false, false},
    {"stride_below_count", 1, 4, 0, 360, 740, 4, 38, false, false},
    {"stride_one", 1, 4, 0, 360, 740, 4, 1, false, false},
    {"negative_stride", 1, 4, 0, 360, 740, 4, -39, false, false},
    {"null_spectra", 1, 4, 0, 360, 740, 4, 39, true, false},
    {"null_output", 1, 4, 0, 360, 740, 4, 39, false, true},
};

class ArrayRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A shared argument refused: 25 before any row, every output unchanged.
// The code is a colour space for one function and an equation (5 and 6
// included below) for the other.
TEST_P(ArrayRefusal, Returns25AndWritesNothing) {
    const RefusalCase& c = GetParam();
    const std::vector<double> spectra = Stack(4, 40, 1u);
    std::vector<double> out(16, -7.0);
    std::vector<std::int32_t> status(4, -7);
    const double* in = c.nullIn ? nullptr : spectra.data();
    double* o = c.nullOut ? nullptr : out.data();
    EXPECT_EQ(VeltoSDK_CalculateColorArray(c.obs, c.ill, c.code, c.sp, c.ep, c.count, in, c.stride, o, status.data()),
              VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CalculateEquationArray(c.obs, c.ill, c.code == 0 ? 3 : c.code, c.sp, c.ep, c.count, in,
                                              c.stride, spectra.data(), 39, nullptr, o, status.data()),
              VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CalculateEquationArray(c.obs, c.ill, c.code == 0 ? 3 : c.code, c.sp, c.ep, c.count,
                                              spectra.data(), 39, in, c.stride, nullptr, o, status.data()),
              VELTO_RET_BAD_PARAM);
    EXPECT_EQ(out, std::vector<double>(16, -7.0));
    EXPECT_EQ(status, std::vector<std::int32_t>(4, -7));
}

INSTANTIATE_TEST_SUITE_P(Bad, ArrayRefusal, ::testing::ValuesIn(kRefusals), velto::test::CaseName{});

TEST(CalculateEquationArray, RefusedFactorsAndEquationsWriteNothing) {
    const std::vector<double> spectra = Stack(4, 39, 2u);
    struct Case {
        int equation;
        double factors[3];
    };
    const Case cases[] = {
        {3, {1.0, 0.0, 1.0}}, {3, {1.0, 1.0, -2.0}}, {1, {kNaN, 1.0, 1.0}}, {2, {1.0, kInf, 1.0}},
        {9, {1.0, 1.0, 0.0}}, {5, {1.0, 1.0, 1.0}},  {6, {1.0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        std::vector<double> out(16, -7.0);
        std::vector<std::int32_t> status(4, -7);
        EXPECT_EQ(VeltoSDK_CalculateEquationArray(1, 4, c.equation, 360, 740, 4, spectra.data(), 39, spectra.data(),
                                                  39, c.factors, out.data(), status.data()),
                  VELTO_RET_BAD_PARAM)
            << "equation " << c.equation;
        EXPECT_EQ(out, std::vector<double>(16, -7.0));
        EXPECT_EQ(status, std::vector<std::int32_t>(4, -7));
    }
    // Formulas without factors ignore them, as the one-pair function does.
    const double zeros[3] = {0.0, 0.0, 0.0};
    double out[4];
    EXPECT_EQ(VeltoSDK_CalculateEquationArray(1, 4, 0, 360, 740, 1, spectra.data(), 39, spectra.data(), 39, zeros, out,
                                              nullptr),
              VELTO_RET_OK);
}

TEST(CalculateArrays, NoRowsIsDoneWithoutTouchingAnything) {
    EXPECT_EQ(VeltoSDK_CalculateColorArray(1, 4, 0, 360, 740, 0, nullptr, 39, nullptr, nullptr), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_CalculateEquationArray(1, 4, 3, 360, 740, 0, nullptr, 39, nullptr, 39, nullptr, nullptr, nullptr),
              VELTO_RET_OK);
}

}  // namespace colour_arrays
