// Synthetic spectra for the UV-adjustment tests and benchmark: a paper-like
// UV-cut spectrum (UV absorbed, flat above 440 nm) and a fluorescent bump
// added to it for the UV-included spectrum; blending, independent colour
// values computed in double precision through the colour engine, and sets
// of Ganz references.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/UvAdjust/UvAdjustSolver.h"

namespace uvtest {

constexpr int N = kUvSpectrumSize;
using Spectrum = std::array<double, N>;

inline double Nm(int j) { return 360.0 + 10.0 * j; }

struct Bump {
    double amplitude;
    double peakNm = 440.0;
    double widthNm = 22.0;
    double firstNm = 400.0;  // no fluorescence below
};

struct SamplePair {
    Spectrum full{};
    Spectrum cut{};
};

inline Spectrum PaperCut(double plateau = 88.0)
{
    Spectrum s{};
    for (int j = 0; j < N; ++j) {
        const double nm = Nm(j);
        s[j] = nm >= 440.0 ? plateau : 20.0 + (plateau - 20.0) * (nm - 360.0) / 80.0;
    }
    return s;
}

inline SamplePair Fluorescent(const Bump& bump, double plateau = 88.0)
{
    SamplePair p;
    p.cut = PaperCut(plateau);
    for (int j = 0; j < N; ++j) {
        const double nm = Nm(j);
        const double d = (nm - bump.peakNm) / bump.widthNm;
        p.full[j] = p.cut[j] + (nm >= bump.firstNm ? bump.amplitude * std::exp(-d * d) : 0.0);
    }
    return p;
}

// cut + c * (full - cut) + k, in double.
inline Spectrum Blend(const SamplePair& s, const double* coef, const double* corr = nullptr)
{
    Spectrum b{};
    for (int j = 0; j < N; ++j) b[j] = s.cut[j] + coef[j] * (s.full[j] - s.cut[j]) + (corr ? corr[j] : 0.0);
    return b;
}

inline Spectrum BlendUniform(const SamplePair& s, double level)
{
    Spectrum c;
    c.fill(level);
    return Blend(s, c.data());
}

// Y, x, y (D65 / 10 degrees) through the colour engine's tristimulus sum,
// which repeats the 740-nm value up to 780 nm.
struct Chromaticity {
    double Y, x, y;
};

inline Chromaticity ReferenceChromaticity(const Spectrum& s)
{
    double grid[kColorGridSize];
    for (int j = 0; j < N; ++j) grid[j] = s[j];
    SpreadSpectrum(360, 740, 10, grid);
    ColorData rec;
    rec.kind = kColorKindSpectrum;
    rec.start = 360;
    rec.end = 780;
    rec.step = 10;
    rec.values = grid;
    double xyz[3] = {};
    CalcXyzFromSpectrum(kColorTableSet10Degree, ToEngineIlluminant(4), rec, xyz);
    const double sum = xyz[0] + xyz[1] + xyz[2];
    return {xyz[1], xyz[0] / sum, xyz[1] / sum};
}

struct WhiteTint {
    double wi;
    double tint;
};

// CIE whiteness and tint, D65 / 10 degrees.
inline WhiteTint ReferenceWhiteTint(const Spectrum& s)
{
    const Chromaticity c = ReferenceChromaticity(s);
    const double* w = GetWhitePoint(kColorTableSet10Degree, ToEngineIlluminant(4));
    const double xn = w[0] / (w[0] + w[1] + w[2]), yn = w[1] / (w[0] + w[1] + w[2]);
    return {c.Y + 800.0 * (xn - c.x) + 1700.0 * (yn - c.y), 900.0 * (xn - c.x) - 650.0 * (yn - c.y)};
}

// ISO brightness (R457) in double, from its own weights.
inline double ReferenceIso(const Spectrum& s)
{
    static constexpr double w[12] = {1.0, 6.7, 18.2, 34.5, 57.6, 82.5, 100, 88.7, 53.1, 20.3, 5.6, 0.3};
    double sum = 0.0, total = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum += w[i] * s[4 + i];
        total += w[i];
    }
    return sum / total;
}

inline std::array<float, N> ToFloat(const Spectrum& s)
{
    std::array<float, N> f{};
    for (int j = 0; j < N; ++j) f[j] = static_cast<float>(s[j]);
    return f;
}

// Four or five Ganz references mixed from a weakly and a strongly
// fluorescent paper (their chromaticities lie on one line), with whiteness
// targets of a Ganz formula whose slope dWdS is 4000 when every coefficient
// is `level`, and one tint target for all.
struct GanzReferences {
    static constexpr double kDwds = 4000.0;
    static double Dphi() { return 1.0 / std::tan(static_cast<double>(1.10273f)); }

    int count;
    std::vector<SamplePair> samples;
    std::vector<double> full, cut;  // count blocks of 39, as the solver takes them
    UvAdjustGanzSet set{};

    GanzReferences(int n, double level, double tint, double offset = 1850.0) : count(n)
    {
        const SamplePair a = Fluorescent({3.0}, 85.0), b = Fluorescent({20.0}, 90.0);
        const double P = -kDwds / 2.1409, Q = P / Dphi();
        set.count = n;
        for (int i = 0; i < n; ++i) {
            const double w = 1.0 - i / (n - 1.0);
            SamplePair m;
            for (int j = 0; j < N; ++j) {
                m.full[j] = w * a.full[j] + (1 - w) * b.full[j];
                m.cut[j] = w * a.cut[j] + (1 - w) * b.cut[j];
            }
            samples.push_back(m);
            full.insert(full.end(), m.full.begin(), m.full.end());
            cut.insert(cut.end(), m.cut.begin(), m.cut.end());
            const Chromaticity c = ReferenceChromaticity(BlendUniform(m, level));
            set.whiteness[i] = c.Y + P * c.x + Q * c.y + offset;
            set.tint[i] = tint;
        }
    }

    // The targets copied out of the packed record (whose doubles are not
    // aligned), as FitGanzCoefficients takes them.
    struct Targets {
        double whiteness[kUvGanzMaxSamples] = {};
        double tint[kUvGanzMaxSamples] = {};
    };
    Targets CopyTargets() const
    {
        Targets t;
        for (int i = 0; i < count; ++i) {
            t.whiteness[i] = set.whiteness[i];
            t.tint[i] = set.tint[i];
        }
        return t;
    }

    // Every sample blended with the same coefficients, in single precision.
    std::vector<float> Blended(const double* coef) const
    {
        std::vector<float> out;
        for (const SamplePair& s : samples) {
            const auto f = ToFloat(Blend(s, coef));
            out.insert(out.end(), f.begin(), f.end());
        }
        return out;
    }

    // The Ganz fit over the samples blended with coef, against the targets.
    bool Fit(const double* coef, UvGanzParams* out) const
    {
        const Targets t = CopyTargets();
        const std::vector<float> blended = Blended(coef);
        return FitGanzCoefficients(t.whiteness, t.tint, blended.data(), count, out);
    }

    UvAdjustGanzRequest Request(double* out) const
    {
        UvAdjustGanzRequest rq;
        rq.ganz = &set;
        rq.full = full.data();
        rq.cut = cut.data();
        rq.out = out;
        return rq;
    }
};

}  // namespace uvtest
