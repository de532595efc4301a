#include "Engines/UvAdjust/UvAdjustSolver.h"

#include <cmath>
#include <cstring>

#include "Engines/Color/ColorEngine.h"

namespace {

constexpr int N = kUvSpectrumSize;
constexpr int kMaxIterations = 500;
constexpr float kBlendMaximum = 200.0f;
constexpr float kGanzSlopeTarget = 4000.0f;
constexpr float kGanzSettle = 1.0f;
constexpr float kGanzStopError = 10.0f;

// Per window: first index considered, fluorescence threshold t and the
// threshold above which the doubled spectrum doubles a wavelength.
struct WindowInfo {
    int start;
    float threshold;
    float doubling;
};
constexpr WindowInfo kWindows[2] = {
    {4, 0.2f, 0.1f},  // 400 nm
    {6, 0.4f, 0.4f},  // 420 nm
};

const WindowInfo& Window(int flag) { return kWindows[flag == kUvWindow420 ? 1 : 0]; }

// D65, 10-degree weights for the solver's 40-term sums (360..750 nm): the
// colour engine's table with the 760..780 nm weights folded into 750 nm,
// because the solver's spectrum stops at 740 nm and that value stands for
// all longer wavelengths.
struct WhiteWeights {
    float wx[N + 1];
    float wy[N + 1];
    float wz[N + 1];
    float xn;
    float yn;
    bool valid;
};

WhiteWeights MakeWhiteWeights()
{
    WhiteWeights w{};
    const double *tx = nullptr, *ty = nullptr, *tz = nullptr;
    const int engineId = ToEngineIlluminant(4);  // D65
    const double* white = GetWhitePoint(kColorTableSet10Degree, engineId);
    if (!GetWeightingTables(kColorTableSet10Degree, engineId, &tx, &ty, &tz) || white == nullptr)
        return w;
    const double* src[3] = {tx, ty, tz};
    float* dst[3] = {w.wx, w.wy, w.wz};
    for (int t = 0; t < 3; ++t) {
        for (int j = 0; j < N; ++j) dst[t][j] = static_cast<float>(src[t][j]);
        double tail = 0.0;
        for (int j = N; j < kColorGridSize; ++j) tail += src[t][j];
        dst[t][N] = static_cast<float>(tail);
    }
    const float xw = static_cast<float>(white[0]);
    const float yw = static_cast<float>(white[1]);
    const float zw = static_cast<float>(white[2]);
    w.xn = xw / (xw + yw + zw);
    w.yn = yw / (xw + yw + zw);
    w.valid = true;
    return w;
}

const WhiteWeights& Weights()
{
    static const WhiteWeights weights = MakeWhiteWeights();
    return weights;
}

// ISO 2470 (R457) weights at 400, 410, ..., 510 nm; they total 468.5.
constexpr int kIsoFirst = 4;
constexpr float kIsoWeights[12] = {1.0f, 6.7f, 18.2f, 34.5f, 57.6f, 82.5f, 100.0f, 88.7f, 53.1f, 20.3f, 5.6f, 0.3f};

float Pow2(int exponent) { return static_cast<float>(std::ldexp(1.0, exponent)); }

bool AllFinite(const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

void Narrow(const double* in, float* out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = static_cast<float>(in[i]);
}

// One sample: its spectra narrowed to float and its fluorescence.
struct Sample {
    float full[N];
    float cut[N];
    float fl[N];
    void Load(const double* f, const double* c)
    {
        Narrow(f, full, N);
        Narrow(c, cut, N);
        for (int j = 0; j < N; ++j) fl[j] = full[j] - cut[j];
    }
};

// Peak of the fluorescence from the window's start: the first index of the
// largest positive value.  peak < 0 when no value is positive.
struct Peak {
    int index = -1;
    float value = 0.0f;
};

Peak FindPeak(const float* fl, int start)
{
    Peak pk;
    for (int j = start; j < N; ++j)
        if (fl[j] > pk.value) {
            pk.value = fl[j];
            pk.index = j;
        }
    return pk;
}

// Once three consecutive values from `from - 3` on are exactly 1, every
// later value is 1 as well.
void ExtendOnes(float* values, int from)
{
    for (int j = from; j < N; ++j)
        if (values[j - 3] == 1.0f && values[j - 2] == 1.0f && values[j - 1] == 1.0f) values[j] = 1.0f;
}

// The coefficient pattern of level L and slope s around the peak.
struct Pattern {
    const WindowInfo& win;
    const float* fl;
    int peak;
    float ceiling;

    void Build(float level, float slope, float* c) const
    {
        for (int j = 0; j < N; ++j) {
            if (j < win.start || fl[j] < win.threshold) {
                c[j] = 1.0f;
                continue;
            }
            float v = static_cast<float>(j - peak) * slope + level;
            if (v > ceiling) v = ceiling;
            if (v < 0.0f) v = 0.0f;
            c[j] = v;
        }
        if (peak < 35) ExtendOnes(c, peak + 4);
    }
};

// B = (full - cut) * c + cut + k; false as soon as a value exceeds the
// blending maximum (or is not a number).
bool Blend(const Sample& s, const float* c, const float* k, float* out)
{
    for (int j = 0; j < N; ++j) {
        out[j] = (s.full[j] - s.cut[j]) * c[j] + s.cut[j] + k[j];
        if (!(out[j] <= kBlendMaximum)) return false;
    }
    return true;
}

struct Chromaticity {
    float Y, x, y;
};

bool CalcChromaticity(const float* spectrum, Chromaticity* out)
{
    const WhiteWeights& w = Weights();
    if (!w.valid) return false;
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    for (int j = 0; j <= N; ++j) {
        const float v = spectrum[j < N ? j : N - 1];
        X += w.wx[j] * v / 100.0f;
        Y += w.wy[j] * v / 100.0f;
        Z += w.wz[j] * v / 100.0f;
    }
    const float sum = X + Y + Z;
    if (!(sum > 0.0f)) return false;
    out->Y = Y;
    out->x = X / sum;
    out->y = Y / sum;
    return true;
}

void WriteOutput(const float* c, const float* k, double* out)
{
    for (int j = 0; j < N; ++j) {
        out[j] = c[j];
        out[N + j] = k[j];
    }
}

// ---------------------------------------------------------------------------
// The level / slope search shared by the index modes and Ganz.
//
// The level L moves by bisection around the target; when it has settled
// without meeting the tolerance, the slope s of the pattern changes (its step
// halved whenever the direction reverses) and the level search restarts.

// What the search tracks.  Evaluate blends with a pattern and sets value
// (and, for WI+Tint, tint); Rising tells whether the tracked value rises
// with the level (may be decided afresh at every level restart).
struct Tracker {
    virtual ~Tracker() = default;
    virtual bool Evaluate(const float* c) = 0;
    virtual bool Rising(bool& rising) { rising = true; return true; }
    float value = 0.0f;
    float tint = 0.0f;
};

enum class SlopeRule {
    FromError,      // slope rises when the tracked value is below target
    FromTint,       // slope rises when the tint is below its target
    GanzDirection,  // slope follows the error times a factor fixed once
};

struct SearchSpec {
    float target;
    float tolerance;   // stop when the best error is below it
    float settle;      // the level has settled when the value moves by no more
    bool redecideDirection;  // Tracker::Rising asked at every level restart
    bool dual;               // WI + Tint: the tint must meet its tolerance too
    float tintTarget;
    float tintTolerance;
    SlopeRule slopeRule;
};

int Search(const SearchSpec& spec, const Pattern& pattern, Tracker& tracker, float* best)
{
    float level = 1.0f, stepBase = 1.0f, slope = 0.0f, reversal = 0.0f;
    int exponent = 1, halvings = 0;
    bool phase1 = true;
    float previous = 0.0f, bestError = 0.0f, bestTintError = 0.0f;
    bool rising = true;
    float ganzFactor = 0.0f;
    float c[N];

    for (int iteration = 1;; ++iteration) {
        pattern.Build(level, slope, c);
        if (!tracker.Evaluate(c)) return kUvSolveFailed;
        if (phase1 && level == 1.0f && (spec.redecideDirection || iteration == 1))
            if (!tracker.Rising(rising)) return kUvSolveFailed;

        const float v = tracker.value;
        const float e = v - spec.target;
        const float signedError = rising ? e : -e;  // below 0: the level must rise
        const float tintError = std::fabs(tracker.tint - spec.tintTarget);

        if (phase1) {
            std::memcpy(best, c, sizeof c);
            bestError = std::fabs(e);
            bestTintError = tintError;
            previous = v;
            if (spec.dual && bestError < spec.tolerance && bestTintError < spec.tintTolerance) return kUvSolveOk;
            if (signedError < 0.0f) {
                level = 2.0f * level;
                if (level > 2.0f) return kUvSolveFailed;
                exponent = 0;
                stepBase = level;
            } else if (signedError > 0.0f) {
                phase1 = false;
                level = level - stepBase / Pow2(exponent);
            } else if (spec.dual) {
                phase1 = false;
            } else {
                return kUvSolveOk;
            }
        } else {
            if (std::fabs(e) < bestError && (!spec.dual || tintError < spec.tintTolerance)) {
                std::memcpy(best, c, sizeof c);
                bestError = std::fabs(e);
                bestTintError = tintError;
            }
            if (signedError < 0.0f)
                level = level + stepBase / Pow2(exponent);
            else if (signedError > 0.0f)
                level = level - stepBase / Pow2(exponent);

            if (std::fabs(previous - v) > spec.settle) {
                previous = v;
            } else {
                if (bestError < spec.tolerance && (!spec.dual || bestTintError < spec.tintTolerance))
                    return kUvSolveOk;
                if (!(slope > -0.2f && slope < 0.2f)) return kUvSolveFailed;
                float up;  // true: the slope rises
                switch (spec.slopeRule) {
                case SlopeRule::FromTint:
                    up = tracker.tint < spec.tintTarget;
                    break;
                case SlopeRule::GanzDirection:
                    if (ganzFactor == 0.0f) ganzFactor = level > 1.0f ? 1.0f : -1.0f;
                    up = (e > 0.0f) == (ganzFactor > 0.0f);
                    break;
                default:
                    up = e < 0.0f;
                    break;
                }
                float u = (up ? 0.01f : -0.01f) / Pow2(halvings);
                if (u + reversal == 0.0f) {
                    reversal = u / 2.0f;
                    ++halvings;
                    u = reversal;
                }
                if (reversal == 0.0f) reversal = u;
                if (halvings > 4) return kUvSolveFailed;
                slope += u;
                level = 1.0f;
                stepBase = 1.0f;
                exponent = 0;
                phase1 = true;
            }
        }
        ++exponent;
        if (iteration >= kMaxIterations) return kUvSolveFailed;
    }
}

// Tracks a whiteness, tint or brightness index of one blended sample.
enum class IndexKind { Whiteness, Tint, Brightness };

struct IndexTracker final : Tracker {
    const Sample& sample;
    const WindowInfo& win;
    IndexKind kind;
    int windowFlag;
    float zeros[N] = {};
    float blended[N];

    IndexTracker(const Sample& s, const WindowInfo& w, int flag, IndexKind k)
        : sample(s), win(w), kind(k), windowFlag(flag)
    {
    }

    bool Index(const float* spectrum, float& v, float& t) const
    {
        if (kind == IndexKind::Brightness) {
            v = CalcUvIsoBrightness(spectrum);
            t = 0.0f;
            return std::isfinite(v);
        }
        float wi = 0.0f;
        if (!CalcUvWhitenessTint(spectrum, &wi, &t)) return false;
        v = kind == IndexKind::Tint ? t : wi;
        return std::isfinite(v) && std::isfinite(t);
    }

    bool Evaluate(const float* c) override
    {
        return Blend(sample, c, zeros, blended) && Index(blended, value, tint);
    }

    // For the tint: the tint may fall or rise with more fluorescence; the
    // doubled spectrum of the current blend shows which.
    bool Rising(bool& rising) override
    {
        if (kind != IndexKind::Tint) return Tracker::Rising(rising);
        float doubled[N];
        BuildDoubledSpectrum(windowFlag, blended, sample.cut, doubled);
        float wi = 0.0f, tintDoubled = 0.0f, tintNow = 0.0f;
        if (!CalcUvWhitenessTint(doubled, &wi, &tintDoubled) || !CalcUvWhitenessTint(blended, &wi, &tintNow))
            return false;
        rising = tintDoubled - tintNow >= 0.0f;
        return true;
    }
};

// Tracks dWdS of the Ganz fit over all samples blended with one pattern.
struct GanzTracker final : Tracker {
    const Sample* samples;
    int count;
    double whiteness[kUvGanzMaxSamples];
    double tintTargets[kUvGanzMaxSamples];
    float zeros[N] = {};
    float blended[kUvGanzMaxSamples * N];
    UvGanzParams params{};

    bool Evaluate(const float* c) override
    {
        for (int i = 0; i < count; ++i)
            if (!Blend(samples[i], c, zeros, blended + i * N)) return false;
        if (!FitGanzCoefficients(whiteness, tintTargets, blended, count, &params)) return false;
        value = params.dWdS;
        return true;
    }
    bool Rising(bool& rising) override
    {
        rising = false;  // dWdS falls as the level rises
        return true;
    }
};

bool ValidPair(const double* pair) { return pair != nullptr; }
bool FinitePair(const double* pair) { return std::isfinite(pair[0]) && std::isfinite(pair[1]); }

int SolveProfile(const UvAdjustSolveRequest& rq, const Sample& s, const WindowInfo& win, const Peak& pk,
                 float ceiling)
{
    float P[N], c[N], k[N];
    Narrow(rq.profile, P, N);
    const float t = win.threshold;
    for (int j = 0; j < N; ++j) {
        c[j] = 1.0f;
        k[j] = (j < win.start || s.fl[j] < t) ? P[j] - s.full[j] : 0.0f;
    }
    // Spread the corrections of the weakly fluorescent wavelengths.
    int nonZero = 0;
    float total = 0.0f;
    for (int j = win.start; j < N; ++j)
        if (k[j] != 0.0f) {
            ++nonZero;
            total += k[j];
        }
    if (nonZero > 2) {
        const float mean = total / static_cast<float>(nonZero);
        for (int j = win.start; j < N; ++j)
            if (k[j] == 0.0f) k[j] = mean;
    } else if (nonZero == 1) {
        for (int j = win.start; j < N; ++j) k[j] = 0.0f;
    }

    auto clip = [ceiling](float v) { return v > ceiling ? ceiling : (v < 0.0f ? 0.0f : v); };
    if (pk.value >= t + 1.0f) {
        // Every wavelength, below the window too: a fluorescent one there
        // gets its quotient, which is 1 only up to rounding (the
        // single-coefficient branch below leaves those at exactly 1).
        for (int j = 0; j < N; ++j) {
            if (s.fl[j] < t)
                c[j] = 1.0f;
            else if (j >= pk.index && s.fl[j] < t + 1.0f)
                c[j] = c[j - 1];
            else
                c[j] = (P[j] - s.cut[j] - k[j]) / s.fl[j];
        }
        for (int j = 0; j < N; ++j) c[j] = clip(c[j]);
    } else {
        const int p = pk.index;
        const float v = clip((P[p] - s.cut[p] - k[p]) / s.fl[p]);
        for (int j = win.start; j < N; ++j) c[j] = s.fl[j] < t ? 1.0f : v;
    }
    for (int j = 0; j < N; ++j)
        if (!std::isfinite(c[j]) || !std::isfinite(k[j])) return kUvSolveFailed;
    WriteOutput(c, k, rq.out);
    return kUvSolveOk;
}

}  // namespace

bool CalcUvWhitenessTint(const float* spectrum, float* whiteness, float* tint)
{
    Chromaticity ch;
    if (spectrum == nullptr || !CalcChromaticity(spectrum, &ch)) return false;
    const WhiteWeights& w = Weights();
    const float dx = w.xn - ch.x;
    const float dy = w.yn - ch.y;
    if (whiteness) *whiteness = ch.Y + 800.0f * dx + 1700.0f * dy;
    if (tint) *tint = 900.0f * dx - 650.0f * dy;
    return true;
}

float CalcUvIsoBrightness(const float* spectrum)
{
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i) sum += kIsoWeights[i] * spectrum[kIsoFirst + i];
    return sum / 46850.0f * 100.0f;
}

void BuildDoubledSpectrum(int window, const float* upper, const float* lower, float* out)
{
    const WindowInfo& win = Window(window);
    float w[N];
    float d[N];
    for (int j = 0; j < N; ++j) {
        d[j] = upper[j] - lower[j];
        w[j] = (j < win.start || d[j] < win.doubling) ? 1.0f : 2.0f;
    }
    const Peak pk = FindPeak(d, win.start);
    const int q = pk.index < 0 ? N : pk.index;
    if (q + 4 < N) ExtendOnes(w, q + 4);
    for (int j = 0; j < N; ++j) out[j] = (upper[j] - lower[j]) * w[j] + lower[j];
}

bool FitGanzCoefficients(const double* whitenessTargets, const double* tintTargets, const float* blended,
                         int count, UvGanzParams* out)
{
    if (whitenessTargets == nullptr || tintTargets == nullptr || blended == nullptr || out == nullptr ||
        count < 2 || count > kUvGanzMaxSamples)
        return false;
    constexpr float kPi = 3.141593f;
    const float phi = 1.10273f;
    const float dphi = 1.0f / std::tan(phi);
    const float n = static_cast<float>(count);
    const int last = count - 1;

    float x[kUvGanzMaxSamples], y[kUvGanzMaxSamples], u[kUvGanzMaxSamples], delta[kUvGanzMaxSamples];
    float meanDelta = 0.0f, meanU = 0.0f;
    for (int i = 0; i < count; ++i) {
        Chromaticity ch;
        if (!CalcChromaticity(blended + i * N, &ch)) return false;
        x[i] = ch.x;
        y[i] = ch.y;
        u[i] = x[i] * dphi + y[i];
        delta[i] = static_cast<float>(whitenessTargets[i]) - ch.Y;
        meanDelta += delta[i] / n;
        meanU += u[i] / n;
    }
    const float du = u[last] - u[0];
    const float dy = y[last] - y[0];
    if (du == 0.0f || dy == 0.0f) return false;

    UvGanzParams r{};
    r.Q = (delta[last] - delta[0]) / du;
    r.P = r.Q * dphi;
    r.C = meanDelta - r.Q * meanU;
    r.dWdS = -2.1409f * r.P;

    const float theta = std::atan((x[last] - x[0]) / dy);
    r.m = -std::cos(theta) / 0.0008f;
    r.n = std::sin(theta) / 0.0008f;

    // Tint refinement: move every sample by its tint target along the tint
    // direction and fit the line again.
    if (r.m == 0.0f) return false;
    const float psi = std::atan(r.n / -r.m) * 180.0f / kPi;
    const float dpsi = (psi - 15.0f) * kPi / 180.0f;
    const float cos15 = std::cos(0.2617993950843811f);
    float xs[kUvGanzMaxSamples], ys[kUvGanzMaxSamples];
    float meanX = 0.0f, meanY = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float J = static_cast<float>(tintTargets[i]) * 0.0008f / cos15;
        xs[i] = x[i] + std::cos(dpsi) * J;
        ys[i] = y[i] - std::sin(dpsi) * J;
        meanX += xs[i] / n;
        meanY += ys[i] / n;
    }
    const float dys = ys[last] - ys[0];
    if (dys == 0.0f) return false;
    const float theta2 = std::atan((xs[last] - xs[0]) / dys);
    r.m = -std::cos(theta2) / 0.0008f;
    r.n = std::sin(theta2) / 0.0008f;
    r.k = -r.m * meanX - r.n * meanY;

    const float all[kUvGanzParamCount] = {r.P, r.Q, r.C, r.m, r.n, r.k, r.dWdS};
    for (float v : all)
        if (!std::isfinite(v)) return false;
    *out = r;
    return true;
}

int UvAdjustSolve(const UvAdjustSolveRequest& rq)
{
    if (rq.full == nullptr || rq.cut == nullptr || rq.out == nullptr) return kUvSolveBadRequest;
    if (rq.window != kUvWindow400 && rq.window != kUvWindow420) return kUvSolveBadRequest;
    const double* primary = nullptr;  // the pair the level follows
    switch (rq.mode) {
    case kUvModeProfile:
        if (rq.profile == nullptr) return kUvSolveBadRequest;
        break;
    case kUvModeWi:
        primary = rq.wi;
        break;
    case kUvModeTint:
        primary = rq.tint;
        break;
    case kUvModeWiTint:
        if (!ValidPair(rq.tint)) return kUvSolveBadRequest;
        primary = rq.wi;
        break;
    case kUvModeIsoBrightness:
        primary = rq.iso;
        break;
    default:
        return kUvSolveBadRequest;
    }
    if (rq.mode != kUvModeProfile && !ValidPair(primary)) return kUvSolveBadRequest;

    // Values that are not numbers can meet no target.
    if (!AllFinite(rq.full, N) || !AllFinite(rq.cut, N) || !std::isfinite(rq.ceiling)) return kUvSolveFailed;
    if (rq.mode == kUvModeProfile && !AllFinite(rq.profile, N)) return kUvSolveFailed;
    if (primary && !FinitePair(primary)) return kUvSolveFailed;
    if (rq.mode == kUvModeWiTint && !FinitePair(rq.tint)) return kUvSolveFailed;

    const WindowInfo& win = Window(rq.window);
    const float ceiling = static_cast<float>(rq.ceiling);
    Sample s;
    s.Load(rq.full, rq.cut);
    const Peak pk = FindPeak(s.fl, win.start);
    if (pk.value < win.threshold + 0.2f) return kUvSolveTooWeak;

    if (rq.mode == kUvModeProfile) return SolveProfile(rq, s, win, pk, ceiling);

    const IndexKind kind = rq.mode == kUvModeTint ? IndexKind::Tint
                           : rq.mode == kUvModeIsoBrightness ? IndexKind::Brightness
                                                             : IndexKind::Whiteness;
    IndexTracker tracker(s, win, rq.window, kind);
    const float target = static_cast<float>(primary[0]);

    if (kind != IndexKind::Tint) {
        // The target must lie between the cut spectrum and the strongest
        // blend the search can reach.
        float doubled[N], low = 0.0f, high = 0.0f, unused = 0.0f;
        BuildDoubledSpectrum(rq.window, s.full, s.cut, doubled);
        if (!tracker.Index(s.cut, low, unused) || !tracker.Index(doubled, high, unused)) return kUvSolveFailed;
        if (target < low || target > high) return kUvSolveFailed;
    }

    SearchSpec spec{};
    spec.target = target;
    spec.tolerance = static_cast<float>(primary[1]);
    spec.settle = spec.tolerance / 10.0f;
    spec.redecideDirection = kind == IndexKind::Tint;
    spec.dual = rq.mode == kUvModeWiTint;
    spec.slopeRule = spec.dual ? SlopeRule::FromTint : SlopeRule::FromError;
    if (spec.dual) {
        spec.tintTarget = static_cast<float>(rq.tint[0]);
        spec.tintTolerance = static_cast<float>(rq.tint[1]);
    }

    Pattern pattern{win, s.fl, pk.index, ceiling};
    float best[N];
    const int rc = Search(spec, pattern, tracker, best);
    if (rc != kUvSolveOk) return rc;
    const float zeros[N] = {};
    WriteOutput(best, zeros, rq.out);
    return kUvSolveOk;
}

int UvAdjustSolveGanz(const UvAdjustGanzRequest& rq)
{
    if (rq.ganz == nullptr || rq.full == nullptr || rq.cut == nullptr || rq.out == nullptr) return kUvSolveBadRequest;
    if (rq.window != kUvWindow400 && rq.window != kUvWindow420) return kUvSolveBadRequest;
    const int count = rq.ganz->count;
    if (count != 4 && count != 5) return kUvSolveBadRequest;

    GanzTracker tracker;
    for (int i = 0; i < count; ++i) {
        tracker.whiteness[i] = rq.ganz->whiteness[i];
        tracker.tintTargets[i] = rq.ganz->tint[i];
    }
    if (!AllFinite(rq.full, count * N) || !AllFinite(rq.cut, count * N) || !std::isfinite(rq.ceiling) ||
        !AllFinite(tracker.whiteness, count) || !AllFinite(tracker.tintTargets, count))
        return kUvSolveFailed;

    Sample samples[kUvGanzMaxSamples];
    for (int i = 0; i < count; ++i) samples[i].Load(rq.full + i * N, rq.cut + i * N);
    tracker.samples = samples;
    tracker.count = count;

    const WindowInfo& win = Window(rq.window);
    const Sample& lastSample = samples[count - 1];
    const Peak pk = FindPeak(lastSample.fl, win.start);
    if (pk.index < 0) return kUvSolveFailed;  // no fluorescence to shape a pattern around

    SearchSpec spec{};
    spec.target = kGanzSlopeTarget;
    spec.tolerance = kGanzStopError;
    spec.settle = kGanzSettle;
    spec.slopeRule = SlopeRule::GanzDirection;

    Pattern pattern{win, lastSample.fl, pk.index, static_cast<float>(rq.ceiling)};
    float best[N];
    const int rc = Search(spec, pattern, tracker, best);
    if (rc != kUvSolveOk) return rc;
    if (!tracker.Evaluate(best)) return kUvSolveFailed;

    const float zeros[N] = {};
    WriteOutput(best, zeros, rq.out);
    const UvGanzParams& g = tracker.params;
    const float params[kUvGanzParamCount] = {g.P, g.Q, g.C, g.m, g.n, g.k, g.dWdS};
    for (int i = 0; i < kUvGanzParamCount; ++i) rq.out[2 * N + i] = params[i];
    return kUvSolveOk;
}
