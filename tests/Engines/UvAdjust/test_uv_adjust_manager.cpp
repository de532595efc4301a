/*
 * Exercises the UV adjustment manager from its stores to its results. Profiles, index values, Ganz
 * sets and sample pairs go in through the setters, which check ranges; the getters and
 * HasReference then show what was kept, and PerformUvAdjust combines a stored reference with
 * stored samples. Return codes carry most of the checks: 0 for success, 25 for a refused argument,
 * 45 for a missing entry, 171 for a setting without adjustment, and 172 or 196 when the solver
 * cannot deliver. The adjustment tests do not trust the manager's own figures but blend the sample
 * with the returned coefficients and recompute the colour values with the helpers from
 * UvTestSpectra.h.
 */
#include "Engines/UvAdjust/UvAdjustManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Engines/UvAdjust/UvTestSpectra.h"

using namespace uvtest;

namespace {

// Prefilled into output buffers so that a write by a failing call can be seen; no test expects
// this number as a result.
constexpr double kManagerSentinel = -777.0;
const int kTypes[] = {kUvGeometrySci, kUvGeometrySce, kUvGeometrySingle};

Spectrum Filled(double v)
{
    Spectrum s;
    s.fill(v);
    return s;
}

// Values of the packed record, read out by copy (no reference to a
// misaligned member).
double W(const UvAdjustGanzSet& g, int i) { return g.whiteness[i]; }
double T(const UvAdjustGanzSet& g, int i) { return g.tint[i]; }

// Fills all five places whatever the count is, so counts such as 3 or 6 can be tried without
// touching memory past the arrays. With the defaults the whiteness runs from 100 to 140 and the
// tint from 0 to 2, inside the accepted ranges, so only the count decides whether the set is
// refused.
UvAdjustGanzSet MakeGanz(int count, double w0 = 100.0, double t0 = 0.0)
{
    UvAdjustGanzSet g{};
    g.count = count;
    for (int i = 0; i < 5; ++i) {
        g.whiteness[i] = w0 + 10.0 * i;
        g.tint[i] = t0 + 0.5 * i;
    }
    return g;
}

// Output buffer of an adjustment: N coefficients, then N corrections, then the Ganz parameters
// from index 2 * N on.
struct Result {
    double v[kUvGanzOutputSize];
    Result() { std::fill(std::begin(v), std::end(v), kManagerSentinel); }
    // The exact comparison is right here because the sentinel is only ever copied, never computed.
    // It proves that a failing call wrote nothing at all, not even part of a result.
    bool Untouched() const
    {
        return std::all_of(std::begin(v), std::end(v), [](double x) { return x == kManagerSentinel; });
    }
};

// GoogleTest builds a new fixture for each test, so every test starts with empty stores.
class UvManager : public ::testing::Test {
protected:
    UvAdjustManager mgr;
    // Must stay declared after mgr, because members are initialised in declaration order and this
    // reference is obtained from it. Both names reach the same stores: what is set through one is
    // read through the other.
    UvAdjustManagerImpl& impl = mgr.Impl();
};

// ---------------------------------------------------------------------------
// Range checks of the stores

TEST_F(UvManager, ProfileLimits)
{
    struct Case {
        double value;
        int expected;
    };
    // Both ends of the range, 0.01 and 200, are accepted; the neighbours 0.0099 and 200.0001 are
    // not. NaN is in the list because it fails every comparison, so a check written as "refuse if
    // below or above" would let it through.
    const Case cases[] = {{0.01, 0}, {200.0, 0}, {100.0, 0}, {0.0099, 25}, {200.0001, 25}, {0.0, 25},
                          {-1.0, 25}, {std::numeric_limits<double>::quiet_NaN(), 25}};
    const Spectrum old = Filled(50.0);
    ASSERT_EQ(mgr.SetEachProfile(kUvGeometrySci, old.data()), 0);
    for (const Case& c : cases) {
        // The candidate is 51 nearly everywhere while the stored profile is 50, so a store that
        // copied values before finding the bad one at index 17 would be noticed.
        Spectrum p = Filled(50.0 + 1.0);
        p[17] = c.value;  // one value decides
        EXPECT_EQ(mgr.SetEachProfile(kUvGeometrySci, p.data()), c.expected) << c.value;
        Spectrum got{};
        ASSERT_EQ(mgr.GetEachProfile(kUvGeometrySci, got.data()), 0);
        // A refused profile leaves the earlier one fully in place; it neither clears nor mixes it.
        EXPECT_EQ(got, c.expected == 0 ? p : old) << c.value;
        ASSERT_EQ(mgr.SetEachProfile(kUvGeometrySci, old.data()), 0);
    }
}

TEST_F(UvManager, IndexValueLimits)
{
    struct Case {
        std::int16_t slot;
        double value;
        double tolerance;
        int expected;
    };
    // Each slot has its own limits for value and tolerance. Whiteness is accepted at 40 and 250
    // with tolerances 0.2 and 3, tint at -6 and 6 with 0.05 and 0.3, brightness at 40 and 250 with
    // 0.5 and 3. A refused row breaks just one of its two limits, or names a slot outside 0 to 2.
    const Case cases[] = {
        {kUvIndexWi, 250.0, 3.0, 0},        {kUvIndexWi, 40.0, 0.2, 0},        {kUvIndexWi, 251.0, 1.0, 25},
        {kUvIndexWi, 100.0, 0.1, 25},       {kUvIndexWi, 39.9, 1.0, 25},       {kUvIndexWi, 100.0, 3.01, 25},
        {kUvIndexTint, -6.0, 0.05, 0},      {kUvIndexTint, 6.0, 0.3, 0},       {kUvIndexTint, 6.1, 0.1, 25},
        {kUvIndexTint, 0.0, 0.04, 25},      {kUvIndexTint, 0.0, 0.31, 25},     {kUvIndexIsoBrightness, 40.0, 0.5, 0},
        {kUvIndexIsoBrightness, 250.0, 3.0, 0}, {kUvIndexIsoBrightness, 90.0, 0.4, 25},
        {kUvIndexIsoBrightness, 30.0, 1.0, 25},
        {kUvIndexWi, std::numeric_limits<double>::quiet_NaN(), 1.0, 25},
        {kUvIndexTint, 0.0, std::numeric_limits<double>::quiet_NaN(), 25},
        {3, 100.0, 1.0, 25},  {-1, 100.0, 1.0, 25},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so that a refused store leaves the slot empty and the
        // getter has to report it as missing.
        UvAdjustManager m;
        const double pair[2] = {c.value, c.tolerance};
        EXPECT_EQ(m.SetEachIndexValue(kUvGeometrySce, c.slot, pair), c.expected)
            << "slot " << c.slot << " {" << c.value << ", " << c.tolerance << "}";
        double got[2] = {kManagerSentinel, kManagerSentinel};
        const int rc = m.GetEachIndexValue(kUvGeometrySce, c.slot, got);
        if (c.expected == 0) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(got[0], c.value);
            EXPECT_EQ(got[1], c.tolerance);
        } else {
            // Reading an unknown slot is a bad argument (25), while reading a valid slot that
            // holds nothing is a missing entry (45).
            EXPECT_EQ(rc, (c.slot < 0 || c.slot > 2) ? 25 : 45);
            EXPECT_EQ(got[0], kManagerSentinel);
        }
    }
}

// Setting whiteness for one geometry type must make neither its tint nor the whiteness of another
// type appear, and adding the tint afterwards must not disturb the whiteness.
TEST_F(UvManager, IndexSlotsAreIndependent)
{
    const double wi[2] = {120.0, 1.0}, tint[2] = {-1.0, 0.1};
    ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySci, kUvIndexWi, wi), 0);
    double got[2];
    EXPECT_EQ(impl.GetEachIndexValue(kUvGeometrySci, kUvIndexTint, got), 45);
    EXPECT_EQ(impl.GetEachIndexValue(kUvGeometrySce, kUvIndexWi, got), 45);
    ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySci, kUvIndexTint, tint), 0);
    ASSERT_EQ(impl.GetEachIndexValue(kUvGeometrySci, kUvIndexWi, got), 0);
    EXPECT_EQ(got[0], 120.0);
    ASSERT_EQ(impl.GetEachIndexValue(kUvGeometrySci, kUvIndexTint, got), 0);
    EXPECT_EQ(got[0], -1.0);
}

TEST_F(UvManager, GanzSetChecks)
{
    struct Case {
        const char* name;
        UvAdjustGanzSet set;
        int expected;
    };
    UvAdjustGanzSet badFifth = MakeGanz(4);
    badFifth.whiteness[4] = 999.0;  // beyond count: not tested
    badFifth.tint[4] = 99.0;
    UvAdjustGanzSet badFourthTint = MakeGanz(4);
    badFourthTint.tint[3] = 6.01;
    UvAdjustGanzSet badFirstW = MakeGanz(5);
    badFirstW.whiteness[0] = 39.99;
    // The limits themselves are valid: 40 and 250 for whiteness, -6 and 6 for tint, placed in the
    // first and last sample.
    UvAdjustGanzSet edges = MakeGanz(5);
    edges.whiteness[0] = 40.0;
    edges.whiteness[4] = 250.0;
    edges.tint[0] = -6.0;
    edges.tint[4] = 6.0;
    const Case cases[] = {
        {"count 3", MakeGanz(3), 25}, {"count 6", MakeGanz(6), 25}, {"count 0", MakeGanz(0), 25},
        {"count 4", MakeGanz(4), 0},  {"count 5", MakeGanz(5), 0},  {"values beyond count", badFifth, 0},
        {"tint of sample 4", badFourthTint, 25}, {"whiteness of sample 1", badFirstW, 25}, {"edges", edges, 0},
    };
    for (const Case& c : cases) {
        UvAdjustManager m;
        EXPECT_EQ(m.SetEachGanz(kUvGeometrySci, &c.set), c.expected) << c.name;
        UvAdjustGanzSet got{};
        // After a refusal the getter answers 45, which shows that no part of the set was stored.
        EXPECT_EQ(m.GetEachGanz(kUvGeometrySci, &got), c.expected == 0 ? 0 : 45) << c.name;
    }
}

// Storing a set of four over a set of five replaces only the first four values. The fifth pair
// stays from the earlier set, and the getter still hands it out although count is now 4.
TEST_F(UvManager, GanzCountFourKeepsTheEarlierFifthValues)
{
    UvAdjustGanzSet five = MakeGanz(5, 100.0, 0.0);
    ASSERT_EQ(mgr.SetEachGanz(kUvGeometrySci, &five), 0);
    UvAdjustGanzSet four = MakeGanz(4, 60.0, -2.0);
    four.whiteness[4] = 1e9;  // not stored
    four.tint[4] = 1e9;
    ASSERT_EQ(mgr.SetEachGanz(kUvGeometrySci, &four), 0);
    unsigned char raw[sizeof(UvAdjustGanzSet)];
    // The fill pattern exposes bytes that the getter does not write: if it copied only count
    // values, the fifth would read back as garbage instead of the earlier one.
    std::memset(raw, 0xAB, sizeof raw);
    ASSERT_EQ(mgr.GetEachGanz(kUvGeometrySci, reinterpret_cast<UvAdjustGanzSet*>(raw)), 0);
    UvAdjustGanzSet got;
    std::memcpy(&got, raw, sizeof got);
    EXPECT_EQ(got.count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(W(got, i), W(four, i));
        EXPECT_EQ(T(got, i), T(four, i));
    }
    // These are 140 and 2, from 100 + 10 * 4 and 0 + 0.5 * 4 of the first set, not the 1e9 passed
    // with the second.
    EXPECT_EQ(W(got, 4), W(five, 4));
    EXPECT_EQ(T(got, 4), T(five, 4));
    // A first set of count 4 leaves zeros beyond it.
    ASSERT_EQ(mgr.SetEachGanz(kUvGeometrySce, &four), 0);
    ASSERT_EQ(mgr.GetEachGanz(kUvGeometrySce, &got), 0);
    EXPECT_EQ(W(got, 4), 0.0);
    EXPECT_EQ(T(got, 4), 0.0);
}

TEST_F(UvManager, MeasuredDataLimitsAndKeys)
{
    struct Case {
        double fullValue;
        double cutValue;
        int expected;
    };
    // Measured values may run from 0 to 300 inclusive, so a plain zero is fine here although a
    // profile refuses it.
    const Case cases[] = {{300.0, 0.0, 0}, {0.0, 300.0, 0}, {300.5, 50.0, 25}, {50.0, -0.1, 25},
                          {std::numeric_limits<double>::quiet_NaN(), 50.0, 25}};
    for (const Case& c : cases) {
        UvAdjustManager m;
        Spectrum full = Filled(60.0), cut = Filled(50.0);
        // The full spectrum is altered at its last point and the cut spectrum at its first, so a
        // check that stops short at either end is caught.
        full[38] = c.fullValue;
        cut[0] = c.cutValue;
        EXPECT_EQ(m.SetData(kUvGeometrySci, 1, 2, full.data(), cut.data()), c.expected) << c.fullValue;
        Spectrum f{}, k{};
        // Mind the argument order: GetData takes the sample number last, after the arrays, while
        // SetData takes it third, before them.
        EXPECT_EQ(m.GetData(kUvGeometrySci, 1, f.data(), k.data(), 2), c.expected == 0 ? 0 : 45);
        if (c.expected == 0) {
            EXPECT_EQ(f, full);
            EXPECT_EQ(k, cut);
        }
    }
    // Samples are kept per type, area and number.
    const Spectrum full = Filled(60.0), cut = Filled(50.0);
    ASSERT_EQ(mgr.SetData(kUvGeometrySce, 7, 4, full.data(), cut.data()), 0);
    Spectrum f{}, k{};
    EXPECT_EQ(mgr.GetData(kUvGeometrySce, 7, f.data(), k.data(), 4), 0);
    EXPECT_EQ(mgr.GetData(kUvGeometrySce, 7, f.data(), k.data(), 3), 45);
    EXPECT_EQ(mgr.GetData(kUvGeometrySce, 6, f.data(), k.data(), 4), 45);
    EXPECT_EQ(mgr.GetData(kUvGeometrySci, 7, f.data(), k.data(), 4), 45);
    // Sample numbers run from 0 to 4. Outside that range both setter and getter answer 25, unlike
    // a valid number with nothing stored, which gives 45.
    EXPECT_EQ(mgr.SetData(kUvGeometrySce, 7, 5, full.data(), cut.data()), 25);
    EXPECT_EQ(mgr.SetData(kUvGeometrySce, 7, -1, full.data(), cut.data()), 25);
    EXPECT_EQ(mgr.GetData(kUvGeometrySce, 7, f.data(), k.data(), 5), 25);
    EXPECT_EQ(mgr.SetData(kUvGeometrySce, 7, 0, nullptr, cut.data()), 25);
    EXPECT_EQ(mgr.GetData(kUvGeometrySce, 7, f.data(), nullptr, 4), 25);
}

// The type is checked in every entry point, and even for conditions that could not work anyway:
// whatever cond is, the answer is 25 and not the 45 of a missing entry. HasReference has no error
// code and simply says false.
TEST_F(UvManager, UnknownGeometryTypeIsRefusedEverywhere)
{
    const Spectrum s = Filled(50.0);
    const double pair[2] = {100.0, 1.0};
    const UvAdjustGanzSet g = MakeGanz(4);
    for (int type : {2, -2, 99}) {
        Spectrum out{};
        double p[2];
        UvAdjustGanzSet go{};
        Result r;
        EXPECT_EQ(mgr.SetEachProfile(type, s.data()), 25);
        EXPECT_EQ(mgr.GetEachProfile(type, out.data()), 25);
        EXPECT_EQ(mgr.SetEachIndexValue(type, kUvIndexWi, pair), 25);
        EXPECT_EQ(mgr.GetEachIndexValue(type, kUvIndexWi, p), 25);
        EXPECT_EQ(mgr.SetEachGanz(type, &g), 25);
        EXPECT_EQ(mgr.GetEachGanz(type, &go), 25);
        EXPECT_EQ(mgr.SetData(type, 0, 0, s.data(), s.data()), 25);
        EXPECT_EQ(mgr.GetData(type, 0, out.data(), out.data(), 0), 25);
        for (int cond = 0; cond <= 5; ++cond) {
            EXPECT_EQ(mgr.PerformUvAdjust(type, 0, cond, 3, r.v), 25) << cond;
            EXPECT_FALSE(mgr.HasReference(type, cond));
        }
        EXPECT_TRUE(r.Untouched());
    }
}

TEST_F(UvManager, NullArraysAreRefused)
{
    EXPECT_EQ(mgr.SetEachProfile(0, nullptr), 25);
    EXPECT_EQ(mgr.GetEachProfile(0, nullptr), 25);
    EXPECT_EQ(impl.SetEachIndexValue(0, kUvIndexWi, nullptr), 25);
    EXPECT_EQ(impl.GetEachIndexValue(0, kUvIndexWi, nullptr), 25);
    EXPECT_EQ(mgr.SetEachGanz(0, nullptr), 25);
    EXPECT_EQ(mgr.GetEachGanz(0, nullptr), 25);
    // Setting 3 does call for an adjustment, so the null output is what gets refused; with setting
    // 0 the same null pointer is never reached and the answer is 171.
    EXPECT_EQ(mgr.PerformUvAdjust(0, 0, 1, 3, nullptr), 25);
}

// Adds one reference at a time and checks that only the conditions it completes become available.
// No sample is ever stored, so HasReference speaks for the references alone and does not promise
// that an adjustment can run.
TEST_F(UvManager, HasReferenceFollowsTheStores)
{
    const double wi[2] = {100.0, 1.0}, tint[2] = {0.0, 0.1}, iso[2] = {90.0, 1.0};
    auto has = [&](int cond) { return impl.HasReference(kUvGeometrySci, cond); };
    for (int cond = -1; cond <= 6; ++cond) EXPECT_FALSE(has(cond));
    ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySci, kUvIndexWi, wi), 0);
    EXPECT_TRUE(has(kUvCondWi));
    // The combined condition needs both entries, so whiteness alone is not enough; it turns true
    // once the tint is stored below.
    EXPECT_FALSE(has(kUvCondWiTint));
    ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySci, kUvIndexTint, tint), 0);
    EXPECT_TRUE(has(kUvCondTint));
    EXPECT_TRUE(has(kUvCondWiTint));
    EXPECT_FALSE(has(kUvCondIsoBrightness));
    ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySci, kUvIndexIsoBrightness, iso), 0);
    EXPECT_TRUE(has(kUvCondIsoBrightness));
    EXPECT_FALSE(has(kUvCondProfile));
    const Spectrum p = Filled(80.0);
    ASSERT_EQ(mgr.SetEachProfile(kUvGeometrySci, p.data()), 0);
    EXPECT_TRUE(has(kUvCondProfile));
    EXPECT_FALSE(has(kUvCondGanz));
    const UvAdjustGanzSet g = MakeGanz(5);
    ASSERT_EQ(mgr.SetEachGanz(kUvGeometrySci, &g), 0);
    EXPECT_TRUE(has(kUvCondGanz));
    EXPECT_FALSE(has(6));
    EXPECT_FALSE(impl.HasReference(kUvGeometrySce, kUvCondGanz));
    // A Ganz set is stored at this point, yet the answer is false, because this query covers index
    // values only.
    EXPECT_FALSE(impl.HasIndexValue(kUvGeometrySci, kUvCondGanz));

    // Clears every kind of reference at once; afterwards a getter answers 45 as it would on a new
    // manager.
    mgr.Clear();
    for (int cond = 0; cond <= 5; ++cond) EXPECT_FALSE(has(cond));
    Spectrum out{};
    EXPECT_EQ(mgr.GetEachProfile(kUvGeometrySci, out.data()), 45);
}

// ---------------------------------------------------------------------------
// Adjustments

TEST(UvManagerCodes, SolverResultsMapToReturnCodes)
{
    // Solver results outside the known ones, such as 1 and -1, fall to 200. A new solver result
    // would therefore end up as 200 until it gets its own mapping.
    const std::pair<int, int> cases[] = {{0, 0}, {10, 172}, {20, 196}, {25, 25}, {26, 45}, {1, 200}, {-1, 200}};
    for (auto [solver, code] : cases) EXPECT_EQ(UvAdjustReturnCode(solver), code) << solver;
}

TEST(UvManagerCodes, UvSettingSelectsWindow)
{
    // Goes beyond the meaningful settings on both sides to fix the default: anything not in the
    // list of eight, negative numbers included, selects the 400 nm window.
    for (int setting = -3; setting <= 20; ++setting) {
        const bool w420 = setting == 2 || setting == 5 || setting == 6 || setting == 8 || setting == 11 ||
                          setting == 12 || setting == 14 || setting == 16;
        EXPECT_EQ(UvWindowForSetting(setting), w420 ? kUvWindow420 : kUvWindow400) << setting;
    }
}

TEST_F(UvManager, SettingsWithoutAdjustmentAnswer171First)
{
    Result r;
    for (int uv : {-1, 0})
        for (int cond : {0, 1, 5, 9}) EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, cond, uv, r.v), 171);
    // The unknown type 2 and the null output would each give 25 for other settings. Getting 171
    // shows that the setting is looked at before any other argument.
    EXPECT_EQ(mgr.PerformUvAdjust(2, 0, 1, 0, nullptr), 171);
    EXPECT_TRUE(r.Untouched());
}

TEST_F(UvManager, MissingEntriesAreReportedInOrder)
{
    const SamplePair s = Fluorescent({10.0});
    const double wi[2] = {100.0, 1.0};
    Result r;
    // Condition 1 without a sample: 45 although no WI entry exists either.
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondWi, 3, r.v), 45);
    ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySci, kUvIndexWi, wi), 0);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondWi, 3, r.v), 45);  // still no sample
    ASSERT_EQ(mgr.SetData(kUvGeometrySci, 0, 0, s.full.data(), s.cut.data()), 0);
    // The sample exists from here on, so each 45 in this group comes from the missing reference,
    // or in the case of area 1 from the missing sample.
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondTint, 3, r.v), 45);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondWiTint, 3, r.v), 45);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondIsoBrightness, 3, r.v), 45);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondProfile, 3, r.v), 45);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 1, kUvCondWi, 3, r.v), 45);  // other area
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondGanz, 3, r.v), 45);
    for (int cond : {-1, 6, 100}) EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, cond, 3, r.v), 25);
    // Ganz: the set first, then every sample up to count.
    const UvAdjustGanzSet g = MakeGanz(4);
    ASSERT_EQ(mgr.SetEachGanz(kUvGeometrySci, &g), 0);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondGanz, 3, r.v), 45);
    // Together with sample 0 stored above, this makes three of the four that the set needs, so the
    // adjustment still answers 45.
    for (int i = 1; i < 3; ++i) ASSERT_EQ(mgr.SetData(kUvGeometrySci, 0, i, s.full.data(), s.cut.data()), 0);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySci, 0, kUvCondGanz, 3, r.v), 45);
    EXPECT_TRUE(r.Untouched());
}

// A device's view: references and the reference sample stored, then adjusted.
class UvManagerAdjust : public UvManager {
protected:
    SamplePair s = Fluorescent({10.0});
    // Everything in this fixture lives under type SCE, area 3, sample 0, so the tests below have
    // to ask for that same key to find the sample.
    void SetUp() override { ASSERT_EQ(mgr.SetData(kUvGeometrySce, 3, 0, s.full.data(), s.cut.data()), 0); }
    // A failed ASSERT in a helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    void SetIndex(std::int16_t slot, double value, double tol)
    {
        const double pair[2] = {value, tol};
        ASSERT_EQ(impl.SetEachIndexValue(kUvGeometrySce, slot, pair), 0);
    }
};

TEST_F(UvManagerAdjust, EachConditionMeetsItsTarget)
{
    // All targets come from one blend at level 1.4, so a single set of coefficients can satisfy
    // them together. Targets picked separately might not be reachable at once for the combined
    // whiteness and tint condition.
    const Spectrum goal = BlendUniform(s, 1.4);
    const WhiteTint g = ReferenceWhiteTint(goal);
    SetIndex(kUvIndexWi, g.wi, 0.5);
    SetIndex(kUvIndexTint, g.tint, 0.1);
    SetIndex(kUvIndexIsoBrightness, ReferenceIso(goal), 0.5);
    ASSERT_EQ(mgr.SetEachProfile(kUvGeometrySce, goal.data()), 0);

    // Relies on the condition codes being consecutive from the profile to the brightness
    // condition; Ganz is left out because it needs several samples.
    for (int cond = kUvCondProfile; cond <= kUvCondIsoBrightness; ++cond) {
        Result r;
        ASSERT_EQ(mgr.PerformUvAdjust(kUvGeometrySce, 3, cond, 3, r.v), 0) << cond;
        // Applies the result as a device would: cut + coefficient * (full - cut) + correction,
        // with the corrections taken from the second block of N values.
        const Spectrum got = Blend(s, r.v, r.v + N);
        const WhiteTint wt = ReferenceWhiteTint(got);
        const bool wiCond = cond == kUvCondWi || cond == kUvCondWiTint;
        const bool tintCond = cond == kUvCondTint || cond == kUvCondWiTint;
        if (wiCond) {
            // The target counts as met within its stored tolerance. The extra 1e-3 leaves room for
            // the reference value being calculated separately from the solver.
            EXPECT_LT(std::fabs(wt.wi - g.wi), 0.5 + 1e-3) << cond;
        }
        if (tintCond) {
            EXPECT_LT(std::fabs(wt.tint - g.tint), 0.1 + 1e-3) << cond;
        }
        if (cond == kUvCondIsoBrightness) {
            EXPECT_LT(std::fabs(ReferenceIso(got) - ReferenceIso(goal)), 0.5 + 1e-3);
        }
        if (cond == kUvCondProfile) {
            for (int j = 0; j < N; ++j) EXPECT_NEAR(got[j], goal[j], 0.05) << j;
        }
        // Only a Ganz adjustment fills the Ganz parameters.
        for (int i = 0; i < kUvGanzParamCount; ++i) EXPECT_EQ(r.v[2 * N + i], 0.0) << cond;
    }
    // A successful adjustment changes no store.
    double pair[2];
    ASSERT_EQ(impl.GetEachIndexValue(kUvGeometrySce, kUvIndexWi, pair), 0);
    EXPECT_EQ(pair[0], g.wi);
}

// The two failures differ in cause: 196 means the sample fluoresces but cannot reach the target,
// 172 that there is too little fluorescence to work with. One buffer serves both calls, so the
// last check covers both.
TEST_F(UvManagerAdjust, SolverFailuresBecomeReturnCodes)
{
    Result r;
    // Whiteness beyond what the sample can reach.
    SetIndex(kUvIndexWi, 240.0, 1.0);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySce, 3, kUvCondWi, 3, r.v), 196);
    // A sample without fluorescence.
    ASSERT_EQ(mgr.SetData(kUvGeometrySce, 3, 0, s.cut.data(), s.cut.data()), 0);
    EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySce, 3, kUvCondWi, 3, r.v), 172);
    EXPECT_TRUE(r.Untouched());
}

TEST_F(UvManagerAdjust, UvSettingChoosesTheWindow)
{
    // Fluorescence of 0.5 only: enough from 400 nm (0.4), too weak from 420 nm (0.6).
    SamplePair weak;
    weak.cut = PaperCut();
    weak.full = weak.cut;
    // Indices 4 to 12 are the wavelengths from 400 to 480 nm, so the weak fluorescence reaches
    // into both windows.
    for (int j = 4; j <= 12; ++j) weak.full[j] += 0.5;
    ASSERT_EQ(mgr.SetData(kUvGeometrySce, 3, 0, weak.full.data(), weak.cut.data()), 0);
    SetIndex(kUvIndexTint, 0.0, 0.05);
    Result r;
    for (int uv : {2, 5, 6, 8, 11, 12, 14, 16})
        EXPECT_EQ(mgr.PerformUvAdjust(kUvGeometrySce, 3, kUvCondTint, uv, r.v), 172) << uv;
    // Only asks that the sample is not turned down as too weak. Whether the tint target can then
    // be met is a separate matter, so no exact code is expected.
    for (int uv : {1, 3, 4, 7, 17})
        EXPECT_NE(mgr.PerformUvAdjust(kUvGeometrySce, 3, kUvCondTint, uv, r.v), 172) << uv;
}

// The goal needs a coefficient of 3, above every ceiling tried, so the largest coefficient must
// equal the ceiling exactly. The shorter overload takes no ceiling and has to behave as if 2.0 had
// been passed.
TEST_F(UvManagerAdjust, CeilingTravelsWithTheAdjustment)
{
    const Spectrum goal = BlendUniform(s, 3.0);  // the profile asks for 3 at the peak
    ASSERT_EQ(mgr.SetEachProfile(kUvGeometrySce, goal.data()), 0);
    struct Case {
        double ceiling;
        bool defaulted;
    };
    for (const Case& c : {Case{2.5, false}, Case{2.0, true}, Case{1.5, false}}) {
        Result r;
        const int rc = c.defaulted ? mgr.PerformUvAdjust(kUvGeometrySce, 3, kUvCondProfile, 3, r.v)
                                   : mgr.PerformUvAdjust(kUvGeometrySce, 3, kUvCondProfile, 3, c.ceiling, r.v);
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(*std::max_element(r.v, r.v + N), c.ceiling);
        EXPECT_GE(*std::min_element(r.v, r.v + N), 0.0);
    }
}

TEST_F(UvManager, GanzAdjustmentFillsGanzParameters)
{
    // Four references whose Ganz formula has slope 4000 at level 1.2.
    const GanzReferences refs(4, 1.2, 0.5);
    for (int i = 0; i < refs.count; ++i) {
        const SamplePair& m = refs.samples[static_cast<std::size_t>(i)];
        // The sample number has to be the index of its targets in the Ganz set, since that is how
        // measurement and target are paired.
        ASSERT_EQ(mgr.SetData(kUvGeometrySingle, 0, i, m.full.data(), m.cut.data()), 0);
    }
    ASSERT_EQ(mgr.SetEachGanz(kUvGeometrySingle, &refs.set), 0);
    Result r;
    // Setting 7 is not among the eight that choose 420 nm, so this runs with the 400 nm window.
    ASSERT_EQ(mgr.PerformUvAdjust(kUvGeometrySingle, 0, kUvCondGanz, 7, r.v), 0);
    // Index 8 is 440 nm, where the fluorescence of the references peaks. The targets were built
    // with every coefficient at 1.2, so that level should come back.
    EXPECT_NEAR(r.v[8], 1.2, 0.05);
    EXPECT_LT(std::fabs(r.v[2 * N + 6] - 4000.0), 10.0);  // dWdS
    // 1850 is the default offset with which GanzReferences builds its whiteness targets, so the
    // fit should find it again.
    EXPECT_NEAR(r.v[2 * N + 2], 1850.0, 5.0);             // C
    for (int j = 0; j < N; ++j) EXPECT_EQ(r.v[N + j], 0.0);
}

// Stores for all types first and reads back afterwards. If the types shared one store, the last
// profile would show up for the earlier types as well.
TEST_F(UvManager, StoresAreKeptPerGeometryType)
{
    for (int type : kTypes) {
        const Spectrum p = Filled(10.0 + type);
        ASSERT_EQ(mgr.SetEachProfile(type, p.data()), 0);
    }
    for (int type : kTypes) {
        Spectrum got{};
        ASSERT_EQ(mgr.GetEachProfile(type, got.data()), 0);
        EXPECT_EQ(got[0], 10.0 + type);
    }
}

}  // namespace
