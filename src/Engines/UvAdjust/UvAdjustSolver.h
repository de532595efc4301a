// UV-adjustment solver: fits an instrument's UV coefficients so that the
// blended spectrum of a fluorescent reference sample,
//     B(j) = (full(j) - cut(j)) * c(j) + cut(j) + k(j),
// reaches a reference (a whole profile, a CIE whiteness and/or tint, an ISO
// brightness, or the Ganz calibration of four or five samples).  "full" is
// measured with the UV part of the illumination included, "cut" with it
// excluded.
//
// All arithmetic is single precision; inputs are narrowed from double and
// outputs widened back.  A solve keeps no state between calls and shares
// nothing with other solves: every request carries its own coefficient
// ceiling and every call works on its own stack.
#pragma once

#include <cstdint>

// Spectra: 39 values at 360, 370, ..., 740 nm, reflectance in percent.
inline constexpr int kUvSpectrumSize = 39;
// A solve's output: 39 coefficients, 39 corrections, then (Ganz only) the
// seven parameters P, Q, C, m, n, k, dWdS.
inline constexpr int kUvGanzParamCount = 7;
inline constexpr int kUvSolveOutputSize = 2 * kUvSpectrumSize;
inline constexpr int kUvGanzOutputSize = 2 * kUvSpectrumSize + kUvGanzParamCount;
inline constexpr int kUvGanzMaxSamples = 5;

inline constexpr double kUvDefaultCoefficientCeiling = 2.0;

// Result codes of the solver.
enum UvSolveResult : int {
    kUvSolveOk = 0,
    kUvSolveTooWeak = 10,     // fluorescence too weak, nothing attempted
    kUvSolveFailed = 20,      // no solution found
    kUvSolveBadRequest = 25,  // missing array or pair, bad mode, window or count
};

// Window flag of a request.
enum UvWindow : int {
    kUvWindow400 = 0,  // coefficients from 400 nm
    kUvWindow420 = 1,  // coefficients from 420 nm
};

enum UvSolveMode : int {
    kUvModeProfile = 1,
    kUvModeWi = 2,
    kUvModeTint = 3,
    kUvModeWiTint = 4,
    kUvModeIsoBrightness = 5,
};

// The Ganz reference set: count 4 or 5, a whiteness and a tint target per
// sample.  Packed (84 bytes, doubles from byte 4) as callers exchange it.
#pragma pack(push, 1)
struct UvAdjustGanzSet {
    std::int32_t count;
    double whiteness[kUvGanzMaxSamples];
    double tint[kUvGanzMaxSamples];
};
#pragma pack(pop)
static_assert(sizeof(UvAdjustGanzSet) == 84, "Ganz set layout");

struct UvAdjustSolveRequest {
    int window = kUvWindow400;
    int mode = 0;
    const double* full = nullptr;     // 39 values
    const double* cut = nullptr;      // 39 values
    const double* profile = nullptr;  // 39 values, profile mode
    const double* wi = nullptr;       // {value, tolerance}, modes WI and WI+Tint
    const double* tint = nullptr;     // {value, tolerance}, modes Tint and WI+Tint
    const double* iso = nullptr;      // {value, tolerance}, ISO brightness mode
    double ceiling = kUvDefaultCoefficientCeiling;
    double* out = nullptr;  // kUvSolveOutputSize values, written only on success
};

struct UvAdjustGanzRequest {
    int window = kUvWindow400;
    const UvAdjustGanzSet* ganz = nullptr;
    const double* full = nullptr;  // count blocks of 39 values
    const double* cut = nullptr;   // count blocks of 39 values
    double ceiling = kUvDefaultCoefficientCeiling;
    double* out = nullptr;  // kUvGanzOutputSize values, written only on success
};

// Ganz parameters, in output order.
struct UvGanzParams {
    float P, Q, C, m, n, k, dWdS;
};

// Runs a solve; returns a UvSolveResult.
int UvAdjustSolve(const UvAdjustSolveRequest& request);
int UvAdjustSolveGanz(const UvAdjustGanzRequest& request);

// CIE whiteness and tint (D65, 10-degree observer) of a 39-value spectrum.
// Returns false (nothing written) when the tristimulus sum X + Y + Z is not
// positive, i.e. the chromaticity is undefined.
bool CalcUvWhitenessTint(const float* spectrum, float* whiteness, float* tint);

// ISO brightness (R457) of a 39-value spectrum.
float CalcUvIsoBrightness(const float* spectrum);

// Fits the Ganz whiteness W = Y + P x + Q y + C and tint T = m x + n y + k
// to `count` blended spectra (count blocks of 39) with their targets.
// Returns false when the fit is undefined (a zero denominator, a spectrum
// without chromaticity, a result that is not finite).
bool FitGanzCoefficients(const double* whitenessTargets, const double* tintTargets, const float* blended,
                         int count, UvGanzParams* out);

// The strongest spectrum the search can reach: (U - V) doubled wherever it
// is significant from the window's first wavelength on, V added back.
// window: kUvWindow400 or kUvWindow420 (anything else counts as 400 nm).
void BuildDoubledSpectrum(int window, const float* upper, const float* lower, float* out);
