// Colour spaces and colour differences against published values and
// against textbook formulations written independently here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/Color/ColorFormulas.h"

namespace {

// Multiplying by kDeg turns degrees into radians, and dividing an arc result by it turns radians
// back into degrees. Both directions are used below.
constexpr double kDeg = std::numbers::pi / 180.0;
// Preloaded into output arrays so that a test can tell an element the formula wrote from one it
// left alone. The value is exact in binary, so EXPECT_EQ can compare it without a tolerance.
constexpr double kFormulaSentinel = -777.25;

// ---- colour spaces -----------------------------------------------------

// CIE L*a*b* with the kappa/epsilon constants of CIE 15.
void TextbookLab(const double* xyz, const double* white, double* lab) {
    // eps is (6/29)^3, about 0.008856, and kappa * eps is exactly 8. The two branches of f
    // therefore meet at (8 + 16) / 116 = 6/29, and the curve has no step at the threshold.
    constexpr double eps = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    auto f = [&](double t) { return t > eps ? std::pow(t, 1.0 / 3.0) : (kappa * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    lab[0] = 116.0 * fy - 16.0;
    lab[1] = 500.0 * (fx - fy);
    lab[2] = 200.0 * (fy - fz);
}

TEST(ColorSpace, LabOfKnownColours) {
    const double d65[3] = {95.047, 100.0, 108.883};
    struct Case {
        const char* what;
        double xyz[3];
        double lab[3];
        double tol;
    };
    // White is held to 1e-12 because its ratios are exactly 1. The other rows are rounded to four
    // decimals on both the input and the output side, so they get 2e-3. The grey row is 0.18 times
    // the white point, which puts a* and b* at zero.
    const Case cases[] = {
        {"white", {95.047, 100.0, 108.883}, {100.0, 0.0, 0.0}, 1e-12},
        {"sRGB red", {41.2456, 21.2673, 1.9334}, {53.2408, 80.0925, 67.2032}, 2e-3},
        {"sRGB green", {35.7576, 71.5152, 11.9192}, {87.7347, -86.1827, 83.1793}, 2e-3},
        {"sRGB blue", {18.0437, 7.2175, 95.0304}, {32.2970, 79.1875, -107.8602}, 2e-3},
        {"mid grey 18 %", {17.1085, 18.0, 19.5989}, {49.4961, 0.0, 0.0}, 2e-3},
    };
    for (const Case& c : cases) {
        double lab[3];
        // A failed conversion ends the test here, so the comparisons below only run on values
        // reported as computed.
        ASSERT_EQ(XyzToLab(c.xyz, d65, lab), 1) << c.what;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(lab[k], c.lab[k], c.tol) << c.what << " " << k;
    }
}

TEST(ColorSpace, LabAgreesWithTheKappaEpsilonForm) {
    const double white[3] = {96.422, 100.0, 82.521};
    // Both branches of f: ratios from far above to far below (6/29)^3.
    const double ratios[] = {1.2, 0.9, 0.5, 0.1, 0.02, 0.009, 0.008856, 0.005, 0.001, 1e-6};
    // 0.009 and 0.008856 straddle the threshold 0.0088565 closely. Pairing each X ratio with each
    // Y ratio also produces colours whose fx comes from one branch and fy from the other, which a*
    // = 500 (fx - fy) then has to combine.
    for (double rx : ratios) {
        for (double ry : ratios) {
            // Scaling by the white point makes the division inside XyzToLab give back the chosen
            // ratio up to rounding. Z stays at 0.3, on the cube root branch.
            const double xyz[3] = {rx * white[0], ry * white[1], 0.3 * white[2]};
            double got[3], want[3];
            ASSERT_EQ(XyzToLab(xyz, white, got), 1);
            TextbookLab(xyz, white, want);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << rx << " " << ry << " " << k;
        }
    }
}

TEST(ColorSpace, LabThresholdTakesTheLinearBranch) {
    // 6/29 as a double; its cube is the ratio at which the curve changes branch. At that ratio f
    // is about 6/29, so L* is about 116 * 0.206897 - 16 = 8.
    const double e = 0.20689655172413793;
    const double white[3] = {100.0, 100.0, 100.0};
    const double xyz[3] = {100.0, 100.0 * (e * e * e), 100.0};
    double lab[3];
    ASSERT_EQ(XyzToLab(xyz, white, lab), 1);
    // The expectation divides xyz[1] by 100 again instead of using e * e * e directly, so it goes
    // through the same scaling and rounding as the ratio under test.
    EXPECT_DOUBLE_EQ(lab[0], 116.0 * (7.787037037037037 * (xyz[1] / 100.0) + 0.13793103448275862) - 16.0);
}

// The cube root of the L*a*b* curve on every lane, from just above the
// threshold up to the largest doubles, against std::cbrt; the straight line
// at and below the threshold, and infinity and NaN as std::cbrt has them.
TEST(ColorSpace, LabCurveCubeRootOverTheWholeRange) {
    constexpr double e = 0.20689655172413793, threshold = e * e * e;
    std::mt19937_64 rng(8675309);
    // Drawing the logarithm uniformly spreads the samples over the magnitudes. Drawing t itself
    // uniformly up to 1.7e308 would practically never produce a small value.
    std::uniform_real_distribution<double> exponent(std::log(threshold), std::log(1.7e308));
    double worst = 0.0;
    for (int n = 0; n < 200000; n += 8) {
        double t[8], f[8];
        for (double& v : t) v = std::exp(exponent(rng));
        // The first batch replaces its eight random values with chosen ones: the smallest double
        // above the threshold, values with exact roots such as 8, and the largest finite double,
        // where scaling steps are most likely to overflow.
        if (n == 0) t[0] = std::nextafter(threshold, 2.0), t[1] = 1.0, t[2] = 8.0, t[3] = 0.999999999999, t[4] = 1e300,
                    t[5] = std::numeric_limits<double>::max(), t[6] = 0.5e300, t[7] = 2.0;
        LabCurve(t, f);
        for (int i = 0; i < 8; ++i) {
            // The error is taken relative to the root because the roots run from about 0.2 to
            // about 5.6e102, and no single absolute tolerance fits both ends.
            const double want = std::cbrt(t[i]), rel = std::fabs(f[i] - want) / want;
            worst = std::max(worst, rel);
            ASSERT_LE(rel, 1e-14) << "t = " << t[i];
        }
    }
    RecordProperty("worst_relative", std::to_string(worst));
    // Infinity and NaN sit in the middle of lanes that take the straight line, so the test also
    // shows that a special lane does not disturb its neighbours.
    const double special[8] = {threshold, 0.001, 0.0, -5.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), 1e-300, threshold * 0.5};
    double f[8];
    LabCurve(special, f);
    // Exact equality ties LabCurve to these constants and to this order of multiplying and adding;
    // an equivalent but differently rounded expression could fail. The line also continues below
    // zero: -5 gives about -38.797.
    for (int i : {0, 1, 2, 3, 6, 7}) EXPECT_EQ(f[i], 7.787037037037037 * special[i] + 0.13793103448275862) << i;
    EXPECT_EQ(f[4], std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(f[5]));
}

// Both colours of a pair at once are each the same as alone, bit for bit,
// whichever lane takes the cube root or the straight line; a zero ratio on
// either side fails both.
TEST(ColorSpace, LabPairEqualsEachColourAlone) {
    std::mt19937_64 rng(271828);
    std::uniform_real_distribution<double> ratio(0.0, 1.2);
    for (int n = 0; n < 10000; ++n) {
        double rT[3], rS[3];
        // In one round out of seven the ratios shrink to at most 0.012. That range spans the
        // threshold near 0.008856, so one triple can mix cube root lanes with straight line lanes.
        for (double& v : rT) v = n % 7 == 0 ? ratio(rng) * 0.01 : ratio(rng);
        // In one round out of five the sample ratios reach up to 1.2e6, so the two colours of a
        // pair then differ widely in magnitude.
        for (double& v : rS) v = n % 5 == 0 ? 1e6 * ratio(rng) : ratio(rng);
        if (n == 1) rS[2] = 1e301;  // past the steps' range: std::cbrt for that lane
        double pairT[3], pairS[3], aloneT[3], aloneS[3];
        ASSERT_EQ(LabPairFromRatios(rT, rS, pairT, pairS), 1);
        ASSERT_EQ(LabFromRatios(rT, aloneT), 1);
        ASSERT_EQ(LabFromRatios(rS, aloneS), 1);
        for (int i = 0; i < 3; ++i) {
            // There is no tolerance here: a caller may switch between the paired and the single
            // function without any change in the numbers.
            ASSERT_EQ(pairT[i], aloneT[i]) << n;
            ASSERT_EQ(pairS[i], aloneS[i]) << n;
        }
    }
    // Only the Y ratio is zero. The good colour still ends up as kColorNoData, so a caller must
    // not use either output once the return value is 0.
    const double good[3] = {0.5, 0.5, 0.5}, zero[3] = {0.5, 0.0, 0.5};
    double outT[3], outS[3];
    EXPECT_EQ(LabPairFromRatios(good, zero, outT, outS), 0);
    EXPECT_EQ(LabPairFromRatios(zero, good, outT, outS), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(outT[i], kColorNoData);
        EXPECT_EQ(outS[i], kColorNoData);
    }
}

TEST(ColorSpace, LabFailures) {
    const double white[3] = {95.0, 100.0, 108.0};
    struct Case {
        double xyz[3];
        double white[3];
    };
    const Case cases[] = {
        {{0.0, 10.0, 10.0}, {95.0, 100.0, 108.0}},    // a ratio of zero
        {{10.0, 0.0, 10.0}, {95.0, 100.0, 108.0}},
        {{10.0, 10.0, 1e-15}, {95.0, 100.0, 108.0}},  // ratio below 2^-52
        {{10.0, 10.0, 10.0}, {0.0, 100.0, 108.0}},    // white point component zero
        {{10.0, 10.0, 10.0}, {95.0, 100.0, 1e-17}},
    };
    (void)white;
    // The third row gives 1e-15 / 108, about 9.3e-18, which is under 2^-52 (about 2.2e-16) and
    // counts as zero although it is positive. Such a failure fills the three outputs with
    // kColorNoData as well as returning 0.
    for (const Case& c : cases) {
        double lab[3] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
        EXPECT_EQ(XyzToLab(c.xyz, c.white, lab), 0);
        for (double v : lab) EXPECT_EQ(v, kColorNoData);
    }
}

TEST(ColorSpace, Lch) {
    struct Case {
        double lab[3];
        double C, h;
    };
    // The first row is the 3-4-5 triangle, with hue atan2(4, 3) = 53.13 degrees. In the row with
    // both values at 1e-17 a bare atan2 would report 315 degrees for what is really a grey, hence
    // the expected 0.
    const Case cases[] = {
        {{50, 3, 4}, 5, 53.13010235415598},
        {{50, 0, 10}, 10, 90},
        {{50, -10, 0}, 10, 180},
        {{50, 0, -10}, 10, 270},
        {{50, 10, -10}, std::sqrt(200.0), 315},
        {{50, 0, 0}, 0, 0},
        {{50, 1e-17, -1e-17}, 0, 0},       // both below 2^-52: h = 0
        {{50, 10, -1e-300}, 10, 0},        // a tiny negative angle stays below 360
    };
    for (const Case& c : cases) {
        double lch[3];
        LabToLch(c.lab, lch);
        EXPECT_DOUBLE_EQ(lch[0], c.lab[0]);
        EXPECT_NEAR(lch[1], c.C, 1e-12);
        EXPECT_NEAR(lch[2], c.h, 1e-9) << c.lab[1] << "," << c.lab[2];
        EXPECT_GE(lch[2], 0.0);
        // The upper bound is strict. For b* = -1e-300 the angle is a tiny negative number, and
        // adding 360 to it rounds to exactly 360.0, so wrapping alone does not satisfy this check.
        EXPECT_LT(lch[2], 360.0);
    }
}

TEST(ColorSpace, HunterLabIsTheClassicFormulaForItsReferenceWhite) {
    // With Xn = 1/0.0102 and Zn = 1/0.00847 the formula reduces to Hunter's
    // 1958 form L = 10 sqrt(Y), a = 17.5 (1.02 X - Y) / sqrt(Y),
    // b = 7.0 (Y - 0.847 Z) / sqrt(Y).
    const double white[3] = {1.0 / 0.0102, 100.0, 1.0 / 0.00847};
    const double samples[][3] = {{41.24, 21.26, 1.93}, {20.0, 30.0, 40.0}, {90.0, 95.0, 100.0}, {1.0, 0.5, 3.0}};
    for (const auto& xyz : samples) {
        double hunter[3];
        ASSERT_EQ(XyzToHunterLab(xyz, white, hunter), 1);
        // The general form scales a by 175 sqrt(1.02 Xn / 100) and b by 70 sqrt(0.847 Zn / 100).
        // For this white both roots are 1. Writing Y / 100 under the root then turns 175 into 17.5
        // and 70 into 7.
        const double X = xyz[0], Y = xyz[1], Z = xyz[2];
        EXPECT_NEAR(hunter[0], 10.0 * std::sqrt(Y), 1e-9);
        EXPECT_NEAR(hunter[1], 17.5 * (1.02 * X - Y) / std::sqrt(Y), 1e-9);
        EXPECT_NEAR(hunter[2], 7.0 * (Y - 0.847 * Z) / std::sqrt(Y), 1e-9);
    }
}

TEST(ColorSpace, HunterLabForOtherWhitesAndFailures) {
    const double white[3] = {94.811, 100.0, 107.304};
    const double xyz[3] = {30.0, 25.0, 60.0};
    double h[3];
    ASSERT_EQ(XyzToHunterLab(xyz, white, h), 1);
    // For this white the two factors come to about 172.1 and 66.7 instead of the reference values
    // 175 and 70, so an implementation with fixed factors would fail here.
    const double ka = 175.0 / std::sqrt(100.0 / (1.02 * white[0]));  // 175 sqrt(Xn / 98.04)
    const double kb = 70.0 / std::sqrt(100.0 / (0.847 * white[2]));
    const double y = xyz[1] / 100.0;
    EXPECT_NEAR(h[1], ka * (xyz[0] / white[0] - y) / std::sqrt(y), 1e-9);
    EXPECT_NEAR(h[2], kb * (y - xyz[2] / white[2]) / std::sqrt(y), 1e-9);

    // Y is the divisor under the square root, so a zero Y leaves a and b undefined even though X
    // and Z are valid.
    const double zeroY[3] = {30.0, 0.0, 60.0};
    const double badWhite[3] = {94.811, 100.0, 0.0};
    // std::pair deduces its types by value, so the arrays decay to const double*. Both elements
    // then have the same type, which the braced list needs, and the pointers refer to the arrays
    // declared above.
    for (auto [in, w] : {std::pair{zeroY, white}, std::pair{xyz, badWhite}}) {
        double out[3] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
        EXPECT_EQ(XyzToHunterLab(in, w, out), 0);
        for (double v : out) EXPECT_EQ(v, kColorNoData);
    }
}

TEST(ColorSpace, Yxy) {
    const double d65[3] = {95.047, 100.0, 108.883};
    double yxy[3];
    // The sum is 95.047 + 100 + 108.883 = 303.93, so x = 95.047 / 303.93 = 0.31273 and y = 100 /
    // 303.93 = 0.32902.
    ASSERT_EQ(XyzToYxy(d65, yxy), 1);
    EXPECT_DOUBLE_EQ(yxy[0], 100.0);
    EXPECT_NEAR(yxy[1], 0.31273, 1e-5);  // the D65 chromaticity
    EXPECT_NEAR(yxy[2], 0.32902, 1e-5);
    // With X + Y + Z = 0 the chromaticity would be 0 / 0, so black is reported as a failure and
    // not as a colour with Y = 0.
    const double black[3] = {0.0, 0.0, 0.0};
    double out[3] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
    EXPECT_EQ(XyzToYxy(black, out), 0);
    for (double v : out) EXPECT_EQ(v, kColorNoData);
}

// ---- CIEDE2000: the test pairs of Sharma, Wu and Dalal (2005) ----------------

struct De2000Pair {
    // The standard, as L*, a*, b*; it is the first argument of the difference formulas, and s, the
    // sample, is the second.
    double t[3];
    double s[3];
    double dE;
};
// Order matters: TermsAndParametricFactors picks entry 16 by index. Several neighbouring rows
// differ only in the fourth decimal yet jump from 7.1792 to 7.2195. There the hue difference
// passes 180 degrees, and the mean hue switches to the other side of the circle.
constexpr De2000Pair kSharma[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, PublishedTestPairs) {
    int n = 0;
    for (const De2000Pair& p : kSharma) {
        ++n;
        double out[4];
        ASSERT_EQ(DeltaE2000(p.t, p.s, nullptr, out), 1);
        // The published totals have four decimals, so half a unit of the last one is the tightest
        // tolerance they support.
        EXPECT_NEAR(out[0], p.dE, 5e-5) << "pair " << n;
        // The formula is symmetric in its total.
        double swapped[4];
        DeltaE2000(p.s, p.t, nullptr, swapped);
        EXPECT_NEAR(swapped[0], p.dE, 5e-5) << "pair " << n << " swapped";
    }
}

// The hue angle h' against std::atan2 all round the circle, on both sides
// of every quadrant edge and of the arc tangent's range limits (tan 67.5 and
// atan 0.66, with a' stretched by 1 to 1.5 over a*), at small and large
// chroma; a' or b' below 2^-52 gives the axis angle.
TEST(Ciede2000, HueAngleAgreesWithTheArcTangent) {
    std::vector<double> degrees;
    // The offset of 0.37 keeps this sweep off the axes, which the lists below approach
    // deliberately.
    for (int d = 0; d < 360; ++d) degrees.push_back(d + 0.37);
    // Edges 0 and 360 with their offsets produce angles slightly below 0 and slightly above 360.
    // That is fine, since an angle only enters through its cosine and sine.
    for (double edge : {0.0, 90.0, 180.0, 270.0, 360.0})
        for (double off : {-1e-9, -1e-6, 1e-6, 1e-9}) degrees.push_back(edge + off);
    // In degrees these limits are 67.5 and about 33.4, 74.6 and 44.7. Each is tried in the four
    // quadrants just below, at and just above the limit, where a wrong choice of reduction would
    // show as a jump.
    for (double limit : {67.5, std::atan(0.66) / kDeg, std::atan(2.41421356237309504880 * 1.5) / kDeg,
                         std::atan(0.66 * 1.5) / kDeg})
        for (int quadrant = 0; quadrant < 4; ++quadrant)
            for (double off : {-1e-7, 0.0, 1e-7}) degrees.push_back(90.0 * quadrant + limit + off);
    double worst = 0.0;
    for (double deg : degrees) {
        for (double chroma : {1e-3, 1.0, 50.0, 1e4}) {
            for (double stretch : {1.0, 1.2, 1.5}) {
                const double a = chroma * std::cos(deg * kDeg), b = chroma * std::sin(deg * kDeg);
                double want = std::atan2(b, a) / kDeg;
                // atan2 answers between -180 and 180 degrees, while the hue is counted from 0 to
                // 360; -90 becomes 270.
                if (want < 0) want += 360.0;
                // The expected angle depends on a and b alone, so changing the third argument
                // through stretch must not move the result.
                const double got = Ciede2000HueAngle(a, b, a / stretch);
                ASSERT_GE(got, 0.0) << deg;
                // Exactly 360 is accepted here, unlike in the Lch test, because an angle a hair
                // below zero may round up to it.
                ASSERT_LE(got, 360.0) << deg;
                // The error is measured round the circle. A result of 359.999 against an expected
                // 0.001 has d = 359.998 but is only 0.002 degrees away.
                const double d = std::fabs(got - want), around = std::min(d, 360.0 - d);
                worst = std::max(worst, around);
                // Doubles just under 360 are about 5.7e-14 apart, so this bound leaves room for
                // only a few rounding steps.
                ASSERT_LE(around, 2e-13) << deg << " degrees, chroma " << chroma << ", stretch " << stretch;
            }
        }
    }
    RecordProperty("worst_degrees", std::to_string(worst));
    struct Axis {
        double a, b, want;
    };
    const Axis axes[] = {{0, 0, 0},     {0, 5, 90},  {0, -5, 270},   {5, 0, 0},
                         {-5, 0, 180},  {1e-17, 3, 90}, {-3, -1e-17, 180}, {1e-17, -1e-17, 0}};
    // The axis angles must be exact. For a = 1e-17, b = 3 the result is 90 itself, not a value
    // close to it.
    for (const Axis& x : axes) EXPECT_EQ(Ciede2000HueAngle(x.a, x.b, x.a / 1.3), x.want) << x.a << " " << x.b;
}

TEST(Ciede2000, TermsAndParametricFactors) {
    const De2000Pair& p = kSharma[16];  // 50/2.5/0 against 73/25/-18
    double unit[4], weighted[4];
    // A null parameter array must mean the same as three ones for this formula. DeltaE94Geometric
    // has a different default, tested further down.
    const double ones[3] = {1.0, 1.0, 1.0};
    ASSERT_EQ(DeltaE2000(p.t, p.s, nullptr, unit), 1);
    ASSERT_EQ(DeltaE2000(p.t, p.s, ones, weighted), 1);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(unit[k], weighted[k]);
    EXPECT_GT(unit[1], 0.0);  // the sample is lighter
    const double k2[3] = {2.0, 1.0, 1.0};
    ASSERT_EQ(DeltaE2000(p.t, p.s, k2, weighted), 1);
    // The first parameter divides the lightness term alone: with 2 in front, out[1] halves and the
    // chroma term out[2] stays. Element 0 is the total, followed by the lightness, chroma and hue
    // terms.
    EXPECT_DOUBLE_EQ(weighted[1], unit[1] / 2.0);
    EXPECT_DOUBLE_EQ(weighted[2], unit[2]);

    // Neutral standard and sample: hue term 0.
    const double greyT[3] = {40.0, 0.0, 0.0}, greyS[3] = {45.0, 0.0, 0.0};
    double grey[4];
    ASSERT_EQ(DeltaE2000(greyT, greyS, nullptr, grey), 1);
    // The hue of a grey has no meaning, so the term has to be exactly zero, not rounding noise
    // from an arbitrary angle.
    EXPECT_EQ(grey[3], 0.0);
    EXPECT_EQ(grey[2], 0.0);
}

// ---- CIE94 and CMC against textbook forms -------------------------------------

struct Lab {
    // Return type of FromLch. The formulas take plain arrays, so callers copy the three members
    // into one first.
    double L, a, b;
};
// The hue is in degrees, measured from the +a* axis towards +b*, so h = 90 places the colour on
// the b* axis.
Lab FromLch(double L, double C, double h) { return {L, C * std::cos(h * kDeg), C * std::sin(h * kDeg)}; }

double Chroma(const double* lab) { return std::hypot(lab[1], lab[2]); }
double Hue(const double* lab) {
    double h = std::arg(std::complex<double>(lab[1], lab[2])) / kDeg;
    // Brings the angle into 0 to 360, the range that the branch limits in TextbookCmc expect. A
    // grey gives hue 0.
    return h < 0 ? h + 360.0 : h;
}
// Unsigned hue difference of the textbooks: dH^2 = dEab^2 - dL^2 - dC^2.
double HueDiffMagnitude(const double* t, const double* s) {
    const double dL = s[0] - t[0], dC = Chroma(s) - Chroma(t);
    const double e2 = std::pow(s[0] - t[0], 2) + std::pow(s[1] - t[1], 2) + std::pow(s[2] - t[2], 2);
    // For equal hues the exact result is zero: (50, 3, 4) against (50, 6, 8) has e2 = 25 and dC =
    // 5. Rounding may leave a tiny negative rest, and fabs keeps the root from becoming NaN. The
    // direction of the hue change is lost, so callers compare magnitudes.
    return std::sqrt(std::fabs(e2 - dL * dL - dC * dC));
}

// Each entry holds the standard, then the sample. No colour here is grey, so chroma is nonzero
// throughout. One standard has L* = 12, which reaches the fixed CMC lightness weight, and the
// standards' hues fall on both sides of the CMC limits 164 and 345.
const double kPairs[][2][3] = {
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}},   {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}}, {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}},     {{12.0, 30.0, 30.0}, {14.0, 25.0, 40.0}},
    {{70.0, -10.0, 60.0}, {68.0, -12.0, 55.0}},                   {{45.0, 50.0, -20.0}, {47.0, 45.0, -25.0}},
};

TEST(Cie94, AgreesWithTheTextbookForm) {
    // The last row has different values for chroma and hue, so swapping these two parameters would
    // be noticed.
    const double params[][3] = {{1, 1, 1}, {2, 1, 1}, {1, 1.5, 0.7}};
    for (const auto& pair : kPairs) {
        const double *t = pair[0], *s = pair[1];
        for (const auto& k : params) {
            double out[4];
            ASSERT_EQ(DeltaE94(t, s, k, out), 1);
            // The weights use the standard's chroma only, so exchanging standard and sample can
            // change the total. For the first pair cT = 2.5, which gives the weights 1.1125 for
            // chroma and 1.0375 for hue.
            const double cT = Chroma(t);
            const double lt = (s[0] - t[0]) / k[0];
            const double ct = (Chroma(s) - cT) / (k[1] * (1 + 0.045 * cT));
            const double ht = HueDiffMagnitude(t, s) / (k[2] * (1 + 0.015 * cT));
            EXPECT_NEAR(out[0], std::sqrt(lt * lt + ct * ct + ht * ht), 1e-9);
            EXPECT_NEAR(out[1], lt, 1e-12);
            EXPECT_NEAR(out[2], ct, 1e-12);
            // out[3] carries a sign while ht does not. The tolerance is wider than for the other
            // terms because ht comes from subtracting nearly equal squares and then taking a root,
            // which costs digits.
            EXPECT_NEAR(std::fabs(out[3]), ht, 1e-9);
        }
    }
}

TEST(Cie94, GeometricMeanChroma) {
    for (const auto& pair : kPairs) {
        const double *t = pair[0], *s = pair[1];
        double geo[4], plain[4];
        ASSERT_EQ(DeltaE94Geometric(t, s, nullptr, geo), 1);
        ASSERT_EQ(DeltaE94(t, s, nullptr, plain), 1);
        // The weights depend on both colours alike here: chromas 4 and 9 give a mean of 6 and a
        // chroma weight of 1.27, whichever colour is the standard.
        const double cg = std::sqrt(Chroma(t) * Chroma(s));
        const double lt = (s[0] - t[0]) / 2.0;  // kL = 2 by default
        const double ct = (Chroma(s) - Chroma(t)) / (1 + 0.045 * cg);
        const double ht = HueDiffMagnitude(t, s) / (1 + 0.015 * cg);
        EXPECT_NEAR(geo[0], std::sqrt(lt * lt + ct * ct + ht * ht), 1e-9);
        EXPECT_NEAR(geo[1], plain[1] / 2.0, 1e-12);
        // This variant returns the size of the hue term without a direction, unlike DeltaE94, so
        // its sign must not be read as a hue shift.
        EXPECT_GE(geo[3], 0.0);
        EXPECT_NEAR(geo[3], ht, 1e-9);
    }
    // A parameter array replaces all three defaults.
    const double ones[3] = {1, 1, 1};
    double geo[4], plain[4];
    // With kL = 1 passed explicitly the default 2 no longer applies, and the lightness term equals
    // that of DeltaE94, whose own default is 1.
    DeltaE94Geometric(kPairs[0][0], kPairs[0][1], ones, geo);
    DeltaE94(kPairs[0][0], kPairs[0][1], nullptr, plain);
    EXPECT_DOUBLE_EQ(geo[1], plain[1]);
}

// CMC(l:c) of ISO 105-J03, written out from the standard's L, C, h.
double TextbookCmc(const double* t, const double* s, double l, double c, double* terms) {
    const double L = t[0], C = Chroma(t), h = Hue(t);
    // At L = 16 the formula gives 0.6556 / 1.2824 = 0.51123, slightly more than the fixed 0.511,
    // so the weight has a small step there.
    const double sl = L < 16 ? 0.511 : 0.040975 * L / (1 + 0.01765 * L);
    const double sc = 0.0638 * C / (1 + 0.0131 * C) + 0.638;
    // f fades the hue dependence in with chroma. It is 0 for a grey, which makes sh equal to sc,
    // about 0.917 at C = 10, and close to 1 for strong colours.
    const double f = std::sqrt(std::pow(C, 4) / (std::pow(C, 4) + 1900));
    const double T = (h >= 164 && h <= 345) ? 0.56 + std::fabs(0.2 * std::cos((h + 168) * kDeg))
                                            : 0.36 + std::fabs(0.4 * std::cos((h + 35) * kDeg));
    const double sh = sc * (f * T + 1 - f);
    // The terms are numbered one lower than in the engine's output: terms[0] corresponds to
    // out[1], and the total is the return value.
    terms[0] = (s[0] - t[0]) / (l * sl);
    terms[1] = (Chroma(s) - C) / (c * sc);
    terms[2] = HueDiffMagnitude(t, s) / sh;
    return std::sqrt(terms[0] * terms[0] + terms[1] * terms[1] + terms[2] * terms[2]);
}

TEST(Cmc, AgreesWithTheTextbookForm) {
    const double lc[][2] = {{1, 1}, {2, 1}, {1.4, 0.8}};
    for (const auto& pair : kPairs) {
        for (const auto& p : lc) {
            double out[4], terms[3];
            ASSERT_EQ(DeltaECmc(pair[0], pair[1], p, out), 1);
            // This call also fills terms, so it has to come before the three checks that read it.
            EXPECT_NEAR(out[0], TextbookCmc(pair[0], pair[1], p[0], p[1], terms), 1e-9);
            EXPECT_NEAR(out[1], terms[0], 1e-12);
            EXPECT_NEAR(out[2], terms[1], 1e-12);
            EXPECT_NEAR(std::fabs(out[3]), terms[2], 1e-9);
        }
        double def[4], one[4];
        const double ones[2] = {1, 1};
        DeltaECmc(pair[0], pair[1], nullptr, def);
        DeltaECmc(pair[0], pair[1], ones, one);
        EXPECT_DOUBLE_EQ(def[0], one[0]);
    }
}

TEST(Cmc, HueWeightBranchLimitsAreIncluded) {
    struct Case {
        double h;
        bool inner;  // the 0.56 branch
    };
    // 164 and 345 belong to the inner branch, and the neighbours 0.001 degrees outside belong to
    // the other. An exclusive comparison in CmcHueWeight would fail the first two rows.
    const Case cases[] = {{164.0, true}, {345.0, true}, {250.0, true}, {163.999, false},
                          {345.001, false}, {0.0, false}, {100.0, false}};
    for (const Case& c : cases) {
        const double inner = 0.56 + std::fabs(0.2 * std::cos((c.h + 168) * kDeg));
        const double outer = 0.36 + std::fabs(0.4 * std::cos((c.h + 35) * kDeg));
        EXPECT_DOUBLE_EQ(CmcHueWeight(c.h), c.inner ? inner : outer) << c.h;
        // Guards the test itself: were both branches to give the same weight at this hue, the
        // check above could not tell which one was taken. At 164 they are close, about 0.7366 and
        // 0.7382.
        EXPECT_NE(inner, outer) << c.h;
    }
}

TEST(HueSign, NegativeBelowPositiveAboveAcrossZero) {
    // Standard hue, sample hue, expected sign of the hue term.
    struct Case {
        double hT, hS;
        int sign;
    };
    // The pairs are 10 degrees apart. From 355 to 5 the plain difference is -350, which must be
    // read as +10, and from 5 to 355 it is -10; a sign taken from the raw difference would be
    // wrong in both.
    const Case cases[] = {{100, 90, -1}, {100, 110, +1}, {355, 5, +1}, {5, 355, -1}, {200, 190, -1}, {10, 20, +1}};
    using Formula = int (*)(const double*, const double*, const double*, double*);
    const std::pair<const char*, Formula> formulas[] = {{"CMC", DeltaECmc}, {"CIE94", DeltaE94}};
    for (const auto& [name, formula] : formulas) {
        for (const Case& c : cases) {
            // Equal lightness and chroma leave only the hue to differ. Its unweighted size is 2 *
            // 30 * sin(5 degrees), about 5.23, so the sign is far from rounding noise.
            const Lab t = FromLch(50, 30, c.hT), s = FromLch(50, 30, c.hS);
            const double tl[3] = {t.L, t.a, t.b}, sl[3] = {s.L, s.a, s.b};
            double out[4];
            ASSERT_EQ(formula(tl, sl, nullptr, out), 1);
            EXPECT_EQ(out[3] > 0 ? 1 : -1, c.sign) << name << " " << c.hT << " -> " << c.hS;
            double geo[4];
            DeltaE94Geometric(tl, sl, nullptr, geo);
            // Checked for the same pairs, including those where the signed formulas return a
            // negative term.
            EXPECT_GT(geo[3], 0.0);
        }
    }
}

TEST(Cmc, DarkStandardUsesTheFixedLightnessWeight) {
    // Below L* = 16 the lightness weight is 0.511; at 16 the formula takes over.
    const double t[3] = {10.0, 0.0, 0.0}, s[3] = {11.0, 0.0, 0.0};
    double out[4];
    ASSERT_EQ(DeltaECmc(t, s, nullptr, out), 1);
    EXPECT_NEAR(out[1], 1.0 / 0.511, 1e-12);
    const double t16[3] = {16.0, 0.0, 0.0}, s16[3] = {17.0, 0.0, 0.0};
    ASSERT_EQ(DeltaECmc(t16, s16, nullptr, out), 1);
    // The formula gives 1.9561 where the fixed weight would give 1.9569. The gap is far above the
    // tolerance, so this decides which side L* = 16 itself belongs to.
    EXPECT_NEAR(out[1], (1 + 0.01765 * 16) / (0.040975 * 16), 1e-12);
}

// ---- DIN99 family -------------------------------------------------------------

// DIN99o / DIN99 by complex rotation.
std::complex<double> Din99Plane(const double* lab, double rot, double fScale, double cf, double cd,
                                double offset, double& L, double lScale, double lf) {
    // Lightness goes out through the reference before the grey check below, so L is valid even
    // when the function returns early.
    L = lScale * std::log(1 + lf * lab[0]);
    const std::complex<double> r = std::complex<double>(lab[1], lab[2]) * std::polar(1.0, -rot * kDeg);
    // After turning by -rot the real part is e and the imaginary part f. Only f is compressed, so
    // the order matters: scaling before the rotation would squeeze a different axis.
    const std::complex<double> w(r.real(), fScale * r.imag());
    const double g = std::abs(w);
    // A grey has no direction, and w / g would be 0 / 0; its place in the plane is the origin.
    if (g == 0) return 0.0;
    // The logarithm compresses large chromas: with the DIN99o constants, g = 40 becomes log(4) /
    // 0.0435, about 31.9.
    const double c = std::log(1 + cf * g) / cd;
    return c * (w / g) * std::polar(1.0, offset * kDeg);
}

TEST(Din99, BothVariantsAgreeWithAComplexRotation) {
    for (const auto& pair : kPairs) {
        double Lt, Ls;
        auto zt = Din99Plane(pair[0], 26, 0.83, 0.075, 0.0435, 26, Lt, 303.67, 0.0039);
        auto zs = Din99Plane(pair[1], 26, 0.83, 0.075, 0.0435, 26, Ls, 303.67, 0.0039);
        double out[4] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
        ASSERT_EQ(DeltaEDin99o(pair[0], pair[1], nullptr, out), 1);
        // std::norm is the squared magnitude, so it is added to the squared lightness difference
        // without squaring again. The offset turns both points alike and so does not affect their
        // distance.
        EXPECT_NEAR(out[0], std::sqrt((Ls - Lt) * (Ls - Lt) + std::norm(zs - zt)), 1e-9);
        EXPECT_EQ(out[1], kFormulaSentinel);  // one-value formula

        zt = Din99Plane(pair[0], 16, 0.7, 0.045, 0.045, 0, Lt, 105.51, 0.0158);
        zs = Din99Plane(pair[1], 16, 0.7, 0.045, 0.045, 0, Ls, 105.51, 0.0158);
        ASSERT_EQ(DeltaEDin99(pair[0], pair[1], nullptr, out), 1);
        EXPECT_NEAR(out[0], std::sqrt((Ls - Lt) * (Ls - Lt) + std::norm(zs - zt)), 1e-9);
    }
}

TEST(Din99, LightnessOnlyAndHueOnE_Zero) {
    // Greys differ in lightness only.
    const double t[3] = {50.0, 0.0, 0.0}, s[3] = {60.0, 0.0, 0.0};
    // One element is enough because this formula writes only the total. Passing such an array to a
    // formula that also returns terms would overrun it.
    double out[1];
    ASSERT_EQ(DeltaEDin99o(t, s, nullptr, out), 1);
    // Comes to about 9.75 for ten L* units, since the logarithmic scale is steeper than L* at this
    // level.
    EXPECT_NEAR(out[0], 303.67 * (std::log(1 + 0.0039 * 60) - std::log(1 + 0.0039 * 50)), 1e-9);
    // A colour whose rotated e is exactly zero (on the -26 + 90 degree axis).
    const double h = 116.0 * kDeg;
    // Turning hue 116 by -26 degrees leads to 90, so the colour lies on the f axis: 20 is scaled
    // to 16.6 and the compressed chroma is about 18.6. A hue computed as a plain quotient f / e
    // would break down here.
    const double u[3] = {50.0, 20.0 * std::cos(h), 20.0 * std::sin(h)};
    double lab0[3] = {50.0, 0.0, 0.0};
    ASSERT_EQ(DeltaEDin99o(lab0, u, nullptr, out), 1);
    double Lt, Ls;
    auto zt = Din99Plane(lab0, 26, 0.83, 0.075, 0.0435, 26, Lt, 303.67, 0.0039);
    auto zs = Din99Plane(u, 26, 0.83, 0.075, 0.0435, 26, Ls, 303.67, 0.0039);
    EXPECT_NEAR(out[0], std::abs(zs - zt), 1e-9);
}

// ---- Hunter and CIE 1976 --------------------------------------------------------

TEST(SimpleDistances, EabAndHunter) {
    const double t[3] = {50, 10, -10}, s[3] = {53, 14, -22};
    double out[4] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
    ASSERT_EQ(DeltaEab(t, s, nullptr, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 13.0);  // 3, 4, 12
    EXPECT_EQ(out[1], kFormulaSentinel);
    ASSERT_EQ(DeltaEHunter(t, s, nullptr, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 13.0);
}

// ---- FMC-2 --------------------------------------------------------------------------

// FMC-2 with the squared constants of the textbooks (17.3e-6, 3.098e-4,
// 0.2015), which agree with the engine's roots to about 1e-4.
void TextbookFmc2(const double* t, const double* s, double* out) {
    // P, Q and S are linear in X, Y, Z, so the differences dP, dQ and dS below can be formed from
    // the transformed colours.
    auto P = [](const double* v) { return 0.724 * v[0] + 0.382 * v[1] - 0.098 * v[2]; };
    auto Q = [](const double* v) { return -0.48 * v[0] + 1.37 * v[1] + 0.1276 * v[2]; };
    auto S = [](const double* v) { return 0.686 * v[2]; };
    const double p = P(t), q = Q(t), st = S(t), y = t[1];
    // The tolerance ellipse is sized from the standard alone, so swapping standard and sample can
    // change the result.
    const double a2 = 17.3e-6 * (p * p + q * q) / (1 + 2.73 * p * p * q * q / (std::pow(p, 4) + std::pow(q, 4)));
    const double b2 = 3.098e-4 * (st * st + 0.2015 * y * y);
    const double a = std::sqrt(a2), b = std::sqrt(b2);
    const double dP = P(s) - p, dQ = Q(s) - q, dS = S(s) - st;
    const double n = std::sqrt(p * p + q * q);
    // dL1 is the step along the (p, q) direction and dC1 the step across it. If the sample is the
    // standard doubled, then dP = p and dQ = q, so dC1 is 0 and dL1 = n; st * dL1 / n then equals
    // dS and dC2 vanishes too. Only the lightness term is left.
    const double dC1 = (q * dP - p * dQ) / (a * n);
    const double dL1 = (p * dP + q * dQ) / n;
    const double dL2 = 0.279 * dL1 / a;
    const double dC2 = (st * dL1 / n - dS) / b;
    // k1 and k2 are polynomials in the Y of the standard; k1 scales the two chromatic terms and k2
    // the lightness term.
    const double k1 = 0.55669 + 0.049434 * y - 8.2575e-4 * y * y + 7.9172e-6 * std::pow(y, 3) - 3.0087e-8 * std::pow(y, 4);
    const double k2 = 0.17548 + 0.027556 * y - 5.7262e-4 * y * y + 6.3893e-6 * std::pow(y, 3) - 2.6731e-8 * std::pow(y, 4);
    out[1] = k2 * dL2;
    out[2] = k1 * dC1;
    out[3] = k1 * dC2;
    out[0] = std::sqrt(out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
}

TEST(Fmc2, AgreesWithTheTextbookForm) {
    const double pairs[][2][3] = {
        {{40.0, 42.0, 45.0}, {41.0, 42.5, 44.0}},
        {{20.0, 15.0, 60.0}, {19.0, 15.5, 62.0}},
        {{60.0, 55.0, 10.0}, {58.0, 55.0, 12.0}},
        {{5.0, 5.2, 5.8}, {5.3, 5.1, 5.9}},
    };
    for (const auto& pair : pairs) {
        double got[4], want[4];
        ASSERT_EQ(DeltaEFmc2(pair[0], pair[1], nullptr, got), 1);
        TextbookFmc2(pair[0], pair[1], want);
        // The relative part covers the small difference between squared constants and rounded
        // roots. The 1e-9 keeps the check meaningful for a term close to zero.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-3 * std::fabs(want[k]) + 1e-9) << k;
    }
}

TEST(Fmc2, BlackStandardFails) {
    const double t[3] = {0, 0, 0}, s[3] = {1, 1, 1};
    double out[4] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
    // For a black standard p and q are zero, so the direction of the step and the size of the
    // ellipse are undefined.
    EXPECT_EQ(DeltaEFmc2(t, s, nullptr, out), 0);
    for (double v : out) EXPECT_EQ(v, kColorNoData);
}

// ---- parameters ---------------------------------------------------------------------

TEST(Parameters, NonPositiveOrNonFiniteAreRefused) {
    using Formula = int (*)(const double*, const double*, const double*, double*);
    const Formula formulas[] = {DeltaECmc, DeltaE94, DeltaE94Geometric, DeltaE2000};
    // NaN needs its own row because any ordered comparison with it is false: a check written as p
    // <= 0 would let it through, while !(p > 0) catches it.
    const double bad[][3] = {{0, 1, 1}, {1, 0, 1}, {1, 1, -1}, {NAN, 1, 1}, {1, INFINITY, 1}};
    for (Formula f : formulas) {
        for (const auto& p : bad) {
            // CMC reads two parameters: its third bad case is not seen.
            if (f == DeltaECmc && p[2] < 0) continue;
            double out[4] = {kFormulaSentinel, kFormulaSentinel, kFormulaSentinel, kFormulaSentinel};
            EXPECT_EQ(f(kPairs[0][0], kPairs[0][1], p, out), 0);
            // Refused parameters leave the outputs as they were, whereas a colour that cannot be
            // computed overwrites them with kColorNoData. Both return 0, so the return value alone
            // does not tell a caller what the array holds.
            for (double v : out) EXPECT_EQ(v, kFormulaSentinel);
        }
    }
}

}  // namespace
