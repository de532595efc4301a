// The engine against the straightforward double-precision routines it
// replaced, kept here as the reference: every spectrum spread onto the full
// grid, each tristimulus sum taken in grid order, std::cbrt for L*a*b*, and
// CIEDE2000 through its hue angles with std::pow, std::sin and std::cos.
// On 100,000 seeded random spectra and as many pairs, every output agrees
// within 1e-9 (L*a*b* units, tristimulus units and colour-difference units).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <random>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/Color/ColorFormulas.h"

namespace {

constexpr double kTolerance = 1e-9;
constexpr int kCount = 100000;

// ---- the reference routines ------------------------------------------------
namespace ref {

constexpr double kRad = 0.017453292519943295;

bool IsZero(double v) { return std::fabs(v) < kColorZero; }
double Sq(double v) { return v * v; }

// X, Y, Z of a spectrum from startNm to endNm: spread onto the grid times
// 1000, then each weight times value times 0.001 times 0.01, summed in order.
bool Xyz(int tableSet, int engineId, int startNm, int endNm, const double* values, double* out) {
    const double *wx, *wy, *wz;
    if (!GetWeightingTables(tableSet, engineId, &wx, &wy, &wz)) return false;
    const int count = (endNm - startNm) / 10 + 1, first = (startNm - 360) / 10;
    double grid[kColorGridSize];
    for (int i = 0; i < kColorGridSize; ++i) grid[i] = values[std::clamp(i - first, 0, count - 1)] * 1000.0;
    const double* w[3] = {wx, wy, wz};
    for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int i = 0; i < kColorGridSize; ++i) sum += w[c][i] * grid[i] * 0.001 * 0.01;
        out[c] = sum < 0.0 ? 0.0 : sum;
    }
    return true;
}

double LabF(double t) {
    constexpr double e = 0.20689655172413793;
    return t > e * e * e ? std::cbrt(t) : 7.787037037037037 * t + 0.13793103448275862;
}

bool Lab(const double* xyz, const double* white, double* out) {
    const double rx = xyz[0] / white[0], ry = xyz[1] / white[1], rz = xyz[2] / white[2];
    if (IsZero(rx) || IsZero(ry) || IsZero(rz)) return false;
    const double fx = LabF(rx), fy = LabF(ry), fz = LabF(rz);
    out[0] = 116.0 * fy - 16.0;
    out[1] = 500.0 * (fx - fy);
    out[2] = 200.0 * (fy - fz);
    return true;
}

double HuePrime(double a, double b) {
    const bool za = IsZero(a), zb = IsZero(b);
    if (za && zb) return 0.0;
    if (za) return b > 0 ? 90.0 : 270.0;
    if (zb) return a > 0 ? 0.0 : 180.0;
    double h = std::atan(b / a) / kRad;
    if (a < 0)
        h += 180.0;
    else if (b < 0)
        h += 360.0;
    return h;
}

void De2000(const double* t, const double* s, double* out) {
    constexpr double p25 = 6103515625.0;
    const double cBar = (std::sqrt(t[1] * t[1] + t[2] * t[2]) + std::sqrt(s[1] * s[1] + s[2] * s[2])) / 2.0;
    const double c7 = std::pow(cBar, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + p25)));
    const double aT = (1.0 + g) * t[1], aS = (1.0 + g) * s[1];
    const double cT = std::sqrt(aT * aT + t[2] * t[2]), cS = std::sqrt(aS * aS + s[2] * s[2]);
    const double hT = HuePrime(aT, t[2]), hS = HuePrime(aS, s[2]);
    const double dL = s[0] - t[0], dC = cS - cT;
    constexpr double kHalfTurn = 180.0 + 1e-9;
    double dh = 0.0;
    if (!IsZero(cT * cS)) {
        dh = hS - hT;
        if (dh > kHalfTurn)
            dh -= 360.0;
        else if (dh < -kHalfTurn)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cT * cS) * std::sin(dh / 2.0 * kRad);
    const double lMean = (t[0] + s[0]) / 2.0, cMean = (cT + cS) / 2.0;
    const double hMean = std::fabs(hS - hT) > kHalfTurn ? (hT + hS + 360.0) / 2.0 : (hT + hS) / 2.0;
    const double l50 = Sq(lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cMean;
    const double tw = 1.0 - 0.17 * std::cos((hMean - 30.0) * kRad) + 0.24 * std::cos(2.0 * hMean * kRad) +
                      0.32 * std::cos((3.0 * hMean + 6.0) * kRad) - 0.20 * std::cos((4.0 * hMean - 63.0) * kRad);
    const double sh = 1.0 + 0.015 * cMean * tw;
    const double dTheta = 30.0 * std::exp(-Sq((hMean - 275.0) / 25.0));
    const double cm7 = std::pow(cMean, 7.0);
    const double rc = 2.0 * std::sqrt(cm7 / (cm7 + p25));
    const double rt = -std::sin(2.0 * dTheta * kRad) * rc;
    const double lt = dL / sl, ct = dC / sc, ht = dH / sh;
    out[0] = std::sqrt(std::max(0.0, lt * lt + ct * ct + ht * ht + rt * ct * ht));
    out[1] = lt;
    out[2] = ct;
    out[3] = ht;
}

}  // namespace ref

// ---- seeded random spectra -------------------------------------------------

// Interface illuminant codes that have tables.
constexpr int kIlluminantIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23};

struct Case {
    int observer, illuminant, startNm, endNm;
    std::vector<double> values;
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    // Mostly 360..740 nm as the instruments deliver it, sometimes another
    // range on the grid (a single wavelength included).
    void Range(int& startNm, int& endNm) {
        const int kind = Int(0, 9);
        if (kind < 6) {
            startNm = 360, endNm = 740;
        } else if (kind < 8) {
            startNm = 400, endNm = 700;
        } else {
            startNm = 360 + 10 * Int(0, 42);
            endNm = startNm + 10 * Int(0, (780 - startNm) / 10);
        }
    }

    // A reflectance curve in percent: smooth bands, dark and near-white
    // samples, noisy ones and fluorescent peaks above 100 %.
    std::vector<double> Values(int count) {
        std::vector<double> v(static_cast<std::size_t>(count));
        const int kind = Int(0, 9);
        const double base = kind == 0 ? Real(0.0, 3.0) : kind == 1 ? Real(85.0, 100.0) : Real(0.0, 60.0);
        const double peak = kind == 2 ? Real(50.0, 150.0) : Real(0.0, 60.0);
        const double centre = Real(380.0, 760.0), width = Real(15.0, 150.0);
        const double noise = kind == 3 ? 5.0 : 0.3;
        for (int i = 0; i < count; ++i) {
            const double d = (10.0 * i - centre + 360.0) / width;
            v[static_cast<std::size_t>(i)] = std::max(0.0, base + peak * std::exp(-d * d) + Real(-noise, noise));
        }
        return v;
    }

    Case Next() {
        Case c;
        c.observer = Int(0, 1);
        c.illuminant = kIlluminantIds[Int(0, static_cast<int>(std::size(kIlluminantIds)) - 1)];
        Range(c.startNm, c.endNm);
        c.values = Values((c.endNm - c.startNm) / 10 + 1);
        return c;
    }

    // A sample near the standard (a slight shift, scale and tilt) or, one
    // time in four, an unrelated colour.
    std::vector<double> Sample(const std::vector<double>& standard) {
        if (Int(0, 3) == 0) return Values(static_cast<int>(standard.size()));
        std::vector<double> v = standard;
        const double shift = Real(-3.0, 3.0), scale = Real(0.9, 1.1), tilt = Real(-0.1, 0.1);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = std::max(0.0, v[i] * scale + shift + tilt * static_cast<double>(i));
        return v;
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

private:
    std::mt19937_64 rng_;
};

int TableSet(int observer) { return observer == 0 ? kColorTableSet2Degree : kColorTableSet10Degree; }

// The reference colours of a case: X, Y, Z and, when defined, L*a*b*.
struct Reference {
    double xyz[3];
    double lab[3];
    bool labOk;
};

Reference ReferenceOf(const Case& c, const double* values) {
    Reference r{};
    const int set = TableSet(c.observer), id = ToEngineIlluminant(c.illuminant);
    EXPECT_TRUE(ref::Xyz(set, id, c.startNm, c.endNm, values, r.xyz));
    r.labOk = ref::Lab(r.xyz, GetWhitePoint(set, id), r.lab);
    return r;
}

std::string Scientific(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3e", v);
    return text;
}

// Largest |a[i] - b[i]| over n values.
double MaxDiff(const double* a, const double* b, int n) {
    double m = 0.0;
    for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(a[i] - b[i]));
    return m;
}

TEST(Reference, SpectraToEveryColourSpace) {
    Generator gen(20261228);
    double worst[5] = {};
    int compared = 0;
    for (int n = 0; n < kCount; ++n) {
        const Case c = gen.Next();
        const Reference r = ReferenceOf(c, c.values.data());
        const int set = TableSet(c.observer), id = ToEngineIlluminant(c.illuminant);
        // The colour spaces that follow from X, Y, Z or L*a*b* use formulas
        // that did not change; they are fed the reference values.
        double want[5][3];
        bool ok[5] = {r.labOk, r.labOk, true, true, true};
        std::copy(r.lab, r.lab + 3, want[0]);
        LabToLch(r.lab, want[1]);
        ok[2] = XyzToHunterLab(r.xyz, GetWhitePoint(set, id), want[2]) == 1;
        ok[3] = XyzToYxy(r.xyz, want[3]) == 1;
        std::copy(r.xyz, r.xyz + 3, want[4]);
        for (int space = 0; space < 5; ++space) {
            double got[3] = {0, 0, 0};
            const int rc =
                CalcColorFromSpectrum(c.observer, c.illuminant, space, c.startNm, c.endNm, c.values.data(), got);
            ASSERT_EQ(rc, ok[space] ? 1 : 0) << "case " << n << " space " << space;
            if (!ok[space]) continue;
            double d = MaxDiff(got, want[space], 3);
            if (space == 1) d = std::max(std::fabs(got[0] - want[1][0]), std::fabs(got[1] - want[1][1]));
            if (space == 1 && want[1][1] > 1e-6) {
                // The hue angle, as a distance round the circle.
                const double dh = std::fabs(got[2] - want[1][2]);
                d = std::max(d, std::min(dh, 360.0 - dh) * want[1][1] * 0.017453292519943295);
            }
            worst[space] = std::max(worst[space], d);
            ASSERT_LE(d, kTolerance) << "case " << n << " space " << space;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4 * kCount);
    for (int space = 0; space < 5; ++space) RecordProperty("worst_space_" + std::to_string(space), Scientific(worst[space]));
}

TEST(Reference, PairsToCiede2000) {
    Generator gen(19700101);
    double worst = 0.0;
    int compared = 0;
    for (int n = 0; n < kCount; ++n) {
        const Case c = gen.Next();
        const std::vector<double> sample = gen.Sample(c.values);
        const Reference t = ReferenceOf(c, c.values.data()), s = ReferenceOf(c, sample.data());
        double got[4] = {0, 0, 0, 0};
        const int rc = CalcEquationFromSpectra(c.observer, c.illuminant, 3, c.startNm, c.endNm, c.values.data(),
                                               sample.data(), nullptr, got);
        ASSERT_EQ(rc, t.labOk && s.labOk ? 1 : 0) << "pair " << n;
        if (rc == 0) continue;
        double want[4];
        ref::De2000(t.lab, s.lab, want);
        const double d = MaxDiff(got, want, 4);
        worst = std::max(worst, d);
        ASSERT_LE(d, kTolerance) << "pair " << n;
        ++compared;
    }
    EXPECT_GT(compared, kCount * 9 / 10);
    RecordProperty("worst_ciede2000", Scientific(worst));
}

// A difference computes both spectra's colours in one pass over the tables;
// each colour must come out exactly as the colour of that spectrum alone, on
// every range (a single wavelength included) and for every source of a
// difference (L*a*b*, Hunter Lab, X, Y, Z).
TEST(Reference, PairColoursEqualSingleColours) {
    Generator gen(31415926);
    struct Source {
        int equation, space;
        int (*formula)(const double*, const double*, const double*, double*);
    };
    const Source sources[] = {{0, 0, DeltaEab}, {3, 0, DeltaE2000}, {4, 2, DeltaEHunter}, {8, 4, DeltaEFmc2}};
    int compared = 0;
    for (int n = 0; n < kCount / 10; ++n) {
        const Case c = gen.Next();
        const std::vector<double> sample = gen.Sample(c.values);
        for (const Source& src : sources) {
            double t[3], s[3], want[4] = {0, 0, 0, 0}, got[4] = {0, 0, 0, 0};
            const int okT = CalcColorFromSpectrum(c.observer, c.illuminant, src.space, c.startNm, c.endNm,
                                                  c.values.data(), t);
            const int okS = CalcColorFromSpectrum(c.observer, c.illuminant, src.space, c.startNm, c.endNm,
                                                  sample.data(), s);
            const int rc = CalcEquationFromSpectra(c.observer, c.illuminant, src.equation, c.startNm, c.endNm,
                                                   c.values.data(), sample.data(), nullptr, got);
            if (!okT || !okS) {
                EXPECT_EQ(rc, 0) << "pair " << n << " equation " << src.equation;
                continue;
            }
            // The formula itself may refuse the pair (FMC-2 on a black standard).
            ASSERT_EQ(rc, src.formula(t, s, nullptr, want)) << "pair " << n << " equation " << src.equation;
            if (rc == 0) continue;
            for (int k = 0; k < 4; ++k) ASSERT_EQ(got[k], want[k]) << "pair " << n << " equation " << src.equation;
            ++compared;
        }
    }
    EXPECT_GT(compared, kCount / 10 * 3);
}

// CIEDE2000 on L*a*b* triples drawn directly, grey and near-opposite hues
// included, against the reference formula.
TEST(Reference, Ciede2000OnTriples) {
    std::mt19937_64 rng(4711);
    std::uniform_real_distribution<double> L(0.0, 100.0), ab(-90.0, 90.0), small(-0.5, 0.5), unit(0.0, 1.0);
    for (int n = 0; n < kCount; ++n) {
        double t[3] = {L(rng), ab(rng), ab(rng)}, s[3];
        const double kind = unit(rng);
        if (kind < 0.5) {  // a near pair
            s[0] = t[0] + small(rng), s[1] = t[1] + small(rng), s[2] = t[2] + small(rng);
        } else if (kind < 0.7) {  // nearly opposite hues
            const double f = 0.2 + unit(rng);
            s[0] = L(rng), s[1] = -t[1] * f + small(rng) * 1e-3, s[2] = -t[2] * f + small(rng) * 1e-3;
        } else if (kind < 0.8) {  // a grey one
            s[0] = L(rng), s[1] = 0.0, s[2] = 0.0;
        } else {
            s[0] = L(rng), s[1] = ab(rng), s[2] = ab(rng);
        }
        double got[4], want[4];
        ASSERT_EQ(DeltaE2000(t, s, nullptr, got), 1);
        ref::De2000(t, s, want);
        ASSERT_LE(MaxDiff(got, want, 4), kTolerance) << "triple " << n;
    }
}

// CIEDE2000 at the ends of the chroma range, where G and R_C change
// fastest or saturate: near grey, low chroma, around 128 and far beyond,
// against the reference formula.
TEST(Reference, Ciede2000AtTheEndsOfTheChromaRange) {
    std::mt19937_64 rng(1618);
    std::uniform_real_distribution<double> L(0.0, 100.0), angle(0.0, 6.283185307179586), small(-0.5, 0.5);
    const double ranges[][2] = {{0.0, 2.0}, {2.0, 20.0}, {120.0, 136.0}, {136.0, 400.0}};
    for (const auto& range : ranges) {
        std::uniform_real_distribution<double> chroma(range[0], range[1]);
        for (int n = 0; n < kCount / 10; ++n) {
            const double c = chroma(rng), h = angle(rng);
            double t[3] = {L(rng), c * std::cos(h), c * std::sin(h)};
            double s[3] = {t[0] + small(rng), t[1] + small(rng), t[2] + small(rng)};
            if (n % 3 == 0) {  // an unrelated sample of the same chroma range
                const double cs = chroma(rng), hs = angle(rng);
                s[0] = L(rng), s[1] = cs * std::cos(hs), s[2] = cs * std::sin(hs);
            }
            double got[4], want[4];
            ASSERT_EQ(DeltaE2000(t, s, nullptr, got), 1);
            ref::De2000(t, s, want);
            ASSERT_LE(MaxDiff(got, want, 4), kTolerance) << "chroma " << c << " pair " << n;
        }
    }
}

}  // namespace
