// Synthetic spectra for the UV-adjustment tests: a paper-like UV-cut
// spectrum (UV absorbed, flat above 440 nm) and a fluorescent bump added to
// it for the UV-included spectrum; blending and independent colour values
// computed in double precision through the colour engine.
#pragma once

#include <array>
#include <cmath>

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

struct WhiteTint {
    double wi;
    double tint;
};

// CIE whiteness and tint, D65 / 10 degrees, through the colour engine's
// tristimulus sum (which repeats the 740-nm value up to 780 nm).
inline WhiteTint ReferenceWhiteTint(const Spectrum& s)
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
    const int engineId = ToEngineIlluminant(4);
    CalcXyzFromSpectrum(kColorTableSet10Degree, engineId, rec, xyz);
    const double* w = GetWhitePoint(kColorTableSet10Degree, engineId);
    const double sum = xyz[0] + xyz[1] + xyz[2];
    const double x = xyz[0] / sum, y = xyz[1] / sum;
    const double xn = w[0] / (w[0] + w[1] + w[2]), yn = w[1] / (w[0] + w[1] + w[2]);
    return {xyz[1] + 800.0 * (xn - x) + 1700.0 * (yn - y), 900.0 * (xn - x) - 650.0 * (yn - y)};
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

}  // namespace uvtest
