// Spectral front end and the one-spectrum entry point: spreading onto the
// grid, range checks, tristimulus sums, the no-data marker and what the
// caller's output holds after each kind of failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "support/ParamNames.h"

namespace {

// Prefilled into outputs so that a call which returns 0 without writing can be told from one that
// wrote something. The value is exact in binary, so comparing with == is reliable, and it is
// negative, so a clamped X, Y or Z can't equal it.
constexpr double kSpectrumSentinel = -12345.5;
constexpr int kD65 = 4;       // interface illuminant
constexpr int kTenDeg = 1;    // interface observer
constexpr int kTwoDeg = 0;

// Unscoped on purpose of use: the values convert to the plain int colour-space argument of
// CalcColorFromSpectrum. The codes on either side, -1 and 5, are expected to be refused.
enum Space { kLab = 0, kLch = 1, kHunter = 2, kYxy = 3, kXyz = 4 };

// Both ends count, hence the + 1: 360 to 740 nm gives 380 / 10 + 1 = 39 values.
std::vector<double> Flat(int startNm, int endNm, double value) {
    return std::vector<double>((endNm - startNm) / 10 + 1, value);
}

// Result triple that starts out as three sentinels. Declare a new one for each call under test,
// since a value left by an earlier call would make Unchanged() fail. A partly written triple
// satisfies neither predicate.
struct Out {
    std::array<double, 3> v{kSpectrumSentinel, kSpectrumSentinel, kSpectrumSentinel};
    bool Unchanged() const { return v[0] == kSpectrumSentinel && v[1] == kSpectrumSentinel && v[2] == kSpectrumSentinel; }
    bool AllNoData() const { return v[0] == kColorNoData && v[1] == kColorNoData && v[2] == kColorNoData; }
};

// ---- spreading -----------------------------------------------------------

struct SpreadCase {
    int start, end;
};
// Supplies the readable part of a parameterised test's name. Names within one suite must be
// unique, so a new case needs a range not yet listed.
std::string NameOf(const SpreadCase& c) { return "From" + std::to_string(c.start) + "To" + std::to_string(c.end); }
class SpreadTest : public testing::TestWithParam<SpreadCase> {};

// Spreading works in place: the measured values sit at the front of the 43-slot buffer and are
// replaced by the full grid. Each input value is distinct (j + 1), so a slot filled from the wrong
// wavelength shows up.
TEST_P(SpreadTest, FillsTheGridFromTheNearestEnd) {
    const auto [start, end] = GetParam();
    const int count = (end - start) / 10 + 1;
    ASSERT_EQ(SpectrumValueCount(start, end, 10), count);
    double buf[kColorGridSize];
    // Slots past the input hold -1, so one that is left unfilled, or wrongly read as input, gives
    // a result that can't match the positive expectations.
    std::fill(buf, buf + kColorGridSize, -1.0);
    for (int j = 0; j < count; ++j) buf[j] = j + 1.0;  // value j at start + 10 j
    ASSERT_EQ(SpreadSpectrum(start, end, 10, buf), 1);
    for (int i = 0; i < kColorGridSize; ++i) {
        const int nm = 360 + 10 * i;
        // For 400 to 700 nm, count is 31: 390 nm takes j = 0 and expects 1000, 550 nm takes j = 15
        // and expects 16000, and 780 nm takes j = 30 and expects 31000.
        const int j = nm < start ? 0 : nm > end ? count - 1 : (nm - start) / 10;
        EXPECT_DOUBLE_EQ(buf[i], (j + 1.0) * 1000.0) << nm << " nm";
    }
}

// The ranges cover extension on the right, on both sides, on the left by a single slot (370 to
// 780) and not at all. Two of them spread a single value from either end of the grid over all 43
// slots.
INSTANTIATE_TEST_SUITE_P(Ranges, SpreadTest,
                         testing::Values(SpreadCase{360, 740}, SpreadCase{400, 700}, SpreadCase{360, 780},
                                         SpreadCase{360, 360}, SpreadCase{780, 780}, SpreadCase{370, 780},
                                         SpreadCase{550, 560}),
                         velto::test::CaseName{});

TEST(Spread, FourHundredToSevenHundred) {
    // 400..700 nm: 360..390 take the 400-nm value, 710..780 the 700-nm value.
    double buf[kColorGridSize] = {};
    // 31 values, 10 to 40, one for each step from 400 to 700 nm.
    for (int j = 0; j < 31; ++j) buf[j] = 10.0 + j;
    ASSERT_EQ(SpreadSpectrum(400, 700, 10, buf), 1);
    for (int i = 0; i <= 4; ++i) EXPECT_DOUBLE_EQ(buf[i], 10000.0);
    // Slot 5 is 410 nm and takes the second value, 11 times 1000; slot 34 is 700 nm, the last
    // measured one.
    EXPECT_DOUBLE_EQ(buf[5], 11000.0);
    EXPECT_DOUBLE_EQ(buf[34], 40000.0);
    for (int i = 35; i < kColorGridSize; ++i) EXPECT_DOUBLE_EQ(buf[i], 40000.0);
}

struct RangeCase {
    int start, end, step;
};
// The step has to be part of the name: 360 to 740 appears with step 5 and with step 0, and would
// otherwise give the same name twice.
std::string NameOf(const RangeCase& c) {
    return NameOf(SpreadCase{c.start, c.end}) + "Step" + std::to_string(c.step);
}
class RefusedRangeTest : public testing::TestWithParam<RangeCase> {};

// The same bad range goes through the count, the spreading and both entry points, so the range
// rule can't drift apart between them.
TEST_P(RefusedRangeTest, IsRefusedEverywhere) {
    const auto [start, end, step] = GetParam();
    EXPECT_EQ(SpectrumValueCount(start, end, step), 0);
    double buf[kColorGridSize];
    std::fill(buf, buf + kColorGridSize, 7.0);
    EXPECT_EQ(SpreadSpectrum(start, end, step, buf), 0);
    for (double v : buf) EXPECT_EQ(v, 7.0);  // untouched

    // The entry points take no step argument. For the cases with step 5 or 0 they would see plain
    // 360 to 740 nm, which is a valid range and would succeed.
    if (step != 10) return;
    // The entry points: a range that would read past the caller's array or
    // write past a slot is a failure with the output unchanged.
    std::vector<double> spectrum(64, 50.0);
    Out out;
    // The array has 64 values, while 360 to 100000 nm would need 9965, so the refusal has to come
    // before the spectrum is read that far.
    EXPECT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, start, end, spectrum.data(), out.v.data()), 0);
    EXPECT_TRUE(out.Unchanged());
    double d[4] = {kSpectrumSentinel, kSpectrumSentinel, kSpectrumSentinel, kSpectrumSentinel};
    EXPECT_EQ(CalcEquationFromSpectra(kTenDeg, kD65, 0, start, end, spectrum.data(), spectrum.data(), nullptr, d), 0);
    EXPECT_EQ(d[0], kSpectrumSentinel);
}

// 365 to 745 nm spans a whole number of steps and would count 39 values, so checking the length
// alone doesn't catch it; the start must lie on the grid too.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RefusedRangeTest,
    testing::Values(RangeCase{350, 740, 10},   // start below the grid
                    RangeCase{360, 790, 10},   // end above the grid
                    RangeCase{0, 780, 10},     // 79 values: more than fit
                    RangeCase{400, 390, 10},   // end before start
                    RangeCase{365, 745, 10},   // off the grid
                    RangeCase{360, 745, 10},   // end off the grid
                    RangeCase{-32768, 740, 10},
                    RangeCase{360, 100000, 10},
                    RangeCase{360, 740, 5},    // other steps
                    RangeCase{360, 740, 0}),
    velto::test::CaseName{});

// The range itself is valid, which leaves the null pointer as the reason for the failure.
TEST(Spread, NullBufferFails) { EXPECT_EQ(SpreadSpectrum(360, 740, 10, nullptr), 0); }

// ---- tristimulus values --------------------------------------------------

TEST(Tristimulus, PerfectDiffuserUnderD65TenDegree) {
    // 39 values 360..740 at 100 %: the table sums with the 740-nm weight
    // repeated up to 780 nm, not the tabulated white point.
    const auto spectrum = Flat(360, 740, 100.0);
    Out out;
    ASSERT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 360, 740, spectrum.data(), out.v.data()), 1);
    EXPECT_NEAR(out.v[0], 94.809, 1e-9);
    EXPECT_NEAR(out.v[1], 100.000, 1e-9);
    EXPECT_NEAR(out.v[2], 107.307, 1e-9);
}

// The spectrum covers the whole grid, so no value is repeated and each weight meets its own
// wavelength. The ramp, 5 to 89, matters: a flat spectrum would hide weights shifted by a slot.
TEST(Tristimulus, WeightedSumMatchesTheTables) {
    // A ramp spectrum under D65/2: X = sum of Wx * R / 100.
    std::vector<double> spectrum(43);
    for (int i = 0; i < 43; ++i) spectrum[i] = 5.0 + 2.0 * i;
    const double *wx, *wy, *wz;
    // Fetched with the engine's table set and illuminant id, whereas the call below passes
    // interface codes. The match also shows that both lead to the same tables.
    ASSERT_EQ(GetWeightingTables(kColorTableSet2Degree, 4, &wx, &wy, &wz), 1);
    double expect[3] = {};
    for (int i = 0; i < 43; ++i) {
        expect[0] += wx[i] * spectrum[i] / 100.0;
        expect[1] += wy[i] * spectrum[i] / 100.0;
        expect[2] += wz[i] * spectrum[i] / 100.0;
    }
    Out out;
    ASSERT_EQ(CalcColorFromSpectrum(kTwoDeg, kD65, kXyz, 360, 780, spectrum.data(), out.v.data()), 1);
    // A tolerance is needed because the scale factors may be applied in another order than in the
    // sums above, which changes the rounding.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out.v[k], expect[k], 1e-9);
}

// A flat -20 % would give Y near -20. The call still reports success, so a caller can't learn from
// the result that clamping took place.
TEST(Tristimulus, NegativeSumsBecomeZero) {
    const auto spectrum = Flat(360, 740, -20.0);
    Out out;
    ASSERT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 360, 740, spectrum.data(), out.v.data()), 1);
    EXPECT_EQ(out.v, (std::array<double, 3>{0.0, 0.0, 0.0}));
}

TEST(Tristimulus, CalcXyzRequiresASpreadSpectrum) {
    double buf[kColorGridSize];
    std::fill(buf, buf + kColorGridSize, 100000.0);  // 100 % after spreading
    // The record points at buf and holds no values itself, so buf has to outlive it.
    ColorData grid{kColorKindSpectrum, 360, 780, 10, buf};
    double xyz[3];
    ASSERT_EQ(CalcXyzFromSpectrum(kColorTableSet10Degree, 4, grid, xyz), 1);
    EXPECT_NEAR(xyz[0], 94.809, 1e-9);

    // The first four rows vary the record; the last two keep the good record and vary the table
    // set or the illuminant id.
    struct Bad {
        ColorData record;
        int set, engineId;
    };
    const Bad bad[] = {
        {{kColorKindSpectrum, 360, 740, 10, buf}, 2, 4},    // not the whole grid
        {{kColorKindSpectrum, 370, 780, 10, buf}, 2, 4},
        {{kColorKindTristimulus, 360, 780, 10, buf}, 2, 4},  // not a spectrum
        {{kColorKindSpectrum, 360, 780, 10, nullptr}, 2, 4},
        {grid, 2, 14},                                        // pair without tables
        {grid, 3, 4},
    };
    for (const Bad& b : bad) {
        double out[3] = {kSpectrumSentinel, kSpectrumSentinel, kSpectrumSentinel};
        EXPECT_EQ(CalcXyzFromSpectrum(b.set, b.engineId, b.record, out), 0);
        EXPECT_EQ(out[0], kSpectrumSentinel);
    }
    EXPECT_EQ(CalcXyzFromSpectrum(2, 4, grid, nullptr), 0);
}

// ---- the no-data marker ----------------------------------------------------

TEST(NoData, FirstValueFlagsTheSpectrum) {
    // A flagged spectrum is refused before anything is written, in every colour space. This
    // differs from a black spectrum, where some spaces fill the output with the marker.
    for (int space : {kLab, kLch, kHunter, kYxy, kXyz}) {
        auto spectrum = Flat(360, 740, 50.0);
        spectrum[0] = kColorNoData;
        Out out;
        EXPECT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, space, 360, 740, spectrum.data(), out.v.data()), 0) << space;
        EXPECT_TRUE(out.Unchanged()) << space;
    }
}

TEST(NoData, LaterMarkersAreComputedAsValues) {
    // Under D65/10 the weights at 370 and 380 nm are zero for X and Y and
    // -0.002 for Z at 380 nm: X and Y are those of the plain spectrum, Z's
    // huge negative sum is clamped to 0.
    auto plain = Flat(360, 740, 50.0);
    auto marked = plain;
    // Indices 1 and 2 are 370 and 380 nm. The marker is a finite number, so a zero weight cancels
    // it exactly; an infinity would turn the sums into NaN.
    marked[1] = marked[2] = kColorNoData;
    Out a, b;
    ASSERT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 360, 740, plain.data(), a.v.data()), 1);
    ASSERT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 360, 740, marked.data(), b.v.data()), 1);
    EXPECT_DOUBLE_EQ(b.v[0], a.v[0]);
    EXPECT_DOUBLE_EQ(b.v[1], a.v[1]);
    EXPECT_EQ(b.v[2], 0.0);
}

// The arrays are allocated at their exact length, so that reading one element too many leaves the
// heap block and the sanitizer can see it.
TEST(NoData, ShortSpectraAreProbedOnlyAsFarAsTheyReach) {
    // One and two values: the no-data probe must not read past them (the
    // sanitizer build catches an over-read).
    auto one = std::make_unique<double[]>(1);
    one[0] = 80.0;
    Out out;
    ASSERT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 550, 550, one.get(), out.v.data()), 1);
    EXPECT_NEAR(out.v[1], 80.0, 1e-9);  // a flat spectrum: Y = 0.8 * sum of Wy
    one[0] = kColorNoData;
    Out none;
    EXPECT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 550, 550, one.get(), none.v.data()), 0);
    EXPECT_TRUE(none.Unchanged());

    auto two = std::make_unique<double[]>(2);
    two[0] = 40.0;
    two[1] = 40.0;
    // The first value covers 360 to 770 nm and the second just 780 nm. Both are 40, so the spread
    // spectrum is flat and Y is 40.
    Out o2;
    ASSERT_EQ(CalcColorFromSpectrum(kTwoDeg, kD65, kXyz, 770, 780, two.get(), o2.v.data()), 1);
    EXPECT_NEAR(o2.v[1], 40.0, 1e-9);
}

// ---- refused codes and pointers --------------------------------------------

TEST(Refused, CodesAndNullPointersLeaveTheOutputUnchanged) {
    const auto spectrum = Flat(360, 740, 50.0);
    struct Case {
        const char* what;
        int observer, illuminant, space;
        const double* spectrum;
    };
    const Case cases[] = {
        {"observer 2", 2, kD65, kLab, spectrum.data()},
        {"observer -1", -1, kD65, kLab, spectrum.data()},
        {"illuminant 0", kTenDeg, 0, kLab, spectrum.data()},
        {"illuminant 14", kTenDeg, 14, kLab, spectrum.data()},
        {"illuminant 24", kTenDeg, 24, kLab, spectrum.data()},
        {"illuminant -3", kTenDeg, -3, kLab, spectrum.data()},
        {"colour space 5", kTenDeg, kD65, 5, spectrum.data()},
        {"colour space -1", kTenDeg, kD65, -1, spectrum.data()},
        {"null spectrum", kTenDeg, kD65, kLab, nullptr},
    };
    for (const Case& c : cases) {
        // A new triple for each row keeps a write by one call from being blamed on the next.
        Out out;
        EXPECT_EQ(CalcColorFromSpectrum(c.observer, c.illuminant, c.space, 360, 740, c.spectrum, out.v.data()), 0)
            << c.what;
        EXPECT_TRUE(out.Unchanged()) << c.what;
    }
    EXPECT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, kLab, 360, 740, spectrum.data(), nullptr), 0);
}

// Code 14 is skipped because it has no tables. A flat 60 % spectrum has Y / Yn near 0.6 under any
// illuminant, so L* is about 116 * 0.8434 - 16 = 81.84. The 0.05 leaves room for table sums that
// differ slightly from the tabulated white point.
TEST(Refused, EveryKnownIlluminantAndObserverComputes) {
    const auto spectrum = Flat(360, 740, 60.0);
    for (int obs : {0, 1}) {
        for (int ill = 1; ill <= 23; ++ill) {
            if (ill == 14) continue;
            Out out;
            EXPECT_EQ(CalcColorFromSpectrum(obs, ill, kLab, 360, 740, spectrum.data(), out.v.data()), 1)
                << obs << "/" << ill;
            EXPECT_NEAR(out.v[0], 116.0 * std::cbrt(0.6) - 16.0, 0.05) << obs << "/" << ill;
        }
    }
}

// ---- black and the colour-space failures -------------------------------------

TEST(Black, EachColourSpace) {
    const auto black = Flat(360, 740, 0.0);
    struct Case {
        int space;
        int result;
        bool noData;     // three FLT_MAX
        bool unchanged;  // output untouched
    };
    const Case cases[] = {
        {kLab, 0, true, false},    {kLch, 0, false, true}, {kHunter, 0, true, false},
        {kYxy, 0, true, false},    {kXyz, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        Out out;
        EXPECT_EQ(CalcColorFromSpectrum(kTenDeg, kD65, c.space, 360, 740, black.data(), out.v.data()), c.result);
        EXPECT_EQ(out.AllNoData(), c.noData);
        EXPECT_EQ(out.Unchanged(), c.unchanged);
    }
    // The X, Y, Z row above shows merely that the output is neither marker nor sentinel; this
    // confirms the actual zeros.
    Out xyz;
    CalcColorFromSpectrum(kTenDeg, kD65, kXyz, 360, 740, black.data(), xyz.v.data());
    EXPECT_EQ(xyz.v, (std::array<double, 3>{0.0, 0.0, 0.0}));
}

// ---- PrepareColorData ---------------------------------------------------------

TEST(Prepare, TargetsAndTheSlotRecord) {
    const auto spectrum = Flat(400, 700, 50.0);
    const ColorData input{kColorKindSpectrum, 400, 700, 10, spectrum.data()};
    ColorSlot slot;
    struct Case {
        int target;
        std::int16_t kind;
    };
    const Case cases[] = {{kColorRepSpectrum, kColorKindSpectrum}, {kColorRepXyz, kColorKindTristimulus},
                          {kColorRepLab, kColorKindTriple},        {kColorRepLch, kColorKindTriple},
                          {kColorRepYxy, kColorKindTriple},        {kColorRepHunter, kColorKindTriple}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ColorData* r = PrepareColorData(slot, kColorTableSet10Degree, 4, c.target, &input);
        ASSERT_EQ(r, &slot.record);
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->values, slot.buffer);
    }
    // Whatever the input range, the spread record describes the whole grid. The 50 % input is
    // stored as 50 * 1000 = 50000.
    const ColorData* spread = PrepareColorData(slot, 2, 4, kColorRepSpectrum, &input);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->start, 360);
    EXPECT_EQ(spread->end, 780);
    for (int i = 0; i < kColorGridSize; ++i) EXPECT_DOUBLE_EQ(slot.buffer[i], 50000.0);

    // Preparing the slot's own record again reads it before overwriting it.
    ColorData own = slot.record;
    const ColorData* again = PrepareColorData(slot, 2, 4, kColorRepSpectrum, &own);
    ASSERT_NE(again, nullptr);
    // Spreading scales again each time, 50000 * 1000 = 50000000, so a record that is already
    // spread must not be prepared again if its scale matters.
    EXPECT_DOUBLE_EQ(slot.buffer[0], 50000000.0);

    const ColorData notSpectrum{kColorKindTristimulus, 0, 0, 0, spectrum.data()};
    const ColorData offGrid{kColorKindSpectrum, 405, 700, 10, spectrum.data()};
    // Each refusal is reported as a null pointer, so callers have to test the result before using
    // the record.
    EXPECT_EQ(PrepareColorData(slot, 2, 4, 1234, &input), nullptr);
    EXPECT_EQ(PrepareColorData(slot, 2, 4, kColorRepXyz, nullptr), nullptr);
    EXPECT_EQ(PrepareColorData(slot, 2, 4, kColorRepXyz, &notSpectrum), nullptr);
    EXPECT_EQ(PrepareColorData(slot, 2, 4, kColorRepXyz, &offGrid), nullptr);
    EXPECT_EQ(PrepareColorData(slot, 2, 14, kColorRepXyz, &input), nullptr);
}

}  // namespace
