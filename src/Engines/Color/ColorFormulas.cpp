#include "Engines/Color/ColorFormulas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Engines/Color/ColorEngine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr double kRad = 0.017453292519943295;  // pi / 180

bool IsZero(double v) { return std::fabs(v) < kColorZero; }

void Fill(double* out, int n) { std::fill(out, out + n, kColorNoData); }

double Sq(double v) { return v * v; }

// The square roots of two values, in one instruction where the processor
// takes two lanes at once (a square root occupies the divider for as long
// as several multiplications take, and CIEDE2000 needs ten).
struct RootPair {
    double first, second;
};
RootPair Sqrt2(double a, double b) {
#if defined(__SSE2__)
    const __m128d r = _mm_sqrt_pd(_mm_set_pd(b, a));
    return {_mm_cvtsd_f64(r), _mm_cvtsd_f64(_mm_unpackhi_pd(r, r))};
#else
    return {std::sqrt(a), std::sqrt(b)};
#endif
}

// a b + c: a multiplication and an addition, or with kFused one fused
// operation (one rounding, and a shorter wait for the result) where the
// processor has it; only the variants compiled for such processors below
// set kFused.
template <bool kFused>
inline __attribute__((always_inline)) double MulAdd(double a, double b, double c) {
    if constexpr (kFused)
        return __builtin_fma(a, b, c);
    else
        return a * b + c;
}

// v^7 as v^4 v^3, three multiplications deep.
double Pow7(double v) {
    const double v2 = v * v;
    return (v2 * v2) * (v2 * v);
}

// A smooth function on 0 <= x < Pieces * width as a polynomial of degree 11
// per piece in the position t (-1..1) within the piece, interpolated at the
// Chebyshev nodes when the library loads.  Evaluating one takes a table
// lookup and a dozen operations in pairs, a far shorter chain than an
// exponential followed by a sine.
constexpr int kPieceDegree = 11;

template <int Pieces>
struct PiecewisePolynomial {
    double inverseWidth;
    // c[k][i]: coefficient of t^i in piece k; one piece more beyond the
    // end, where the right end itself may round to.
    double c[Pieces + 1][kPieceDegree + 1];

    template <class Function>
    PiecewisePolynomial(double width, Function f) : inverseWidth(1.0 / width), c{} {
        constexpr int n = kPieceDegree;
        constexpr double kPi = 3.14159265358979323846;
        double node[n + 1], value[n + 1];
        for (int k = 0; k <= Pieces; ++k) {
            const double centre = (k + 0.5) * width, half = 0.5 * width;
            for (int j = 0; j <= n; ++j) {
                node[j] = std::cos(kPi * (j + 0.5) / (n + 1));
                value[j] = f(centre + half * node[j]);
            }
            // The interpolant as a Chebyshev series, sum of a_m T_m(t),
            // turned into powers of t by T_m+1 = 2t T_m - T_m-1.
            double previous[n + 1] = {1.0}, current[n + 1] = {0.0, 1.0};  // T_0, T_1
            for (int m = 0; m <= n; ++m) {
                double a = 0.0;
                for (int j = 0; j <= n; ++j) a += value[j] * std::cos(m * kPi * (j + 0.5) / (n + 1));
                a *= (m == 0 ? 1.0 : 2.0) / (n + 1);
                const double* tm = m == 0 ? previous : current;
                for (int i = 0; i <= n; ++i) c[k][i] += a * tm[i];
                if (m == 0) continue;
                double next[n + 1];
                for (int i = 0; i <= n; ++i) next[i] = (i > 0 ? 2.0 * current[i - 1] : 0.0) - previous[i];
                std::copy(current, current + n + 1, previous);
                std::copy(next, next + n + 1, current);
            }
        }
    }

    // x in 0 .. Pieces * width (a little beyond the ends stays accurate).
    template <bool kFused>
    inline __attribute__((always_inline)) double Evaluate(double x) const {
        static_assert(Pieces < 32);
        // The piece k nearest to m (adding 1.5 * 2^52 rounds to an integer)
        // and the position within it.
        constexpr double kShift = 6755399441055744.0;
        const double m = x * inverseWidth - 0.5;
        const double shifted = m + kShift;
        const double t = 2.0 * (m - (shifted - kShift));
        const double* p = c[std::bit_cast<std::uint64_t>(shifted) & 0x1F];
        const double t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
        auto madd = MulAdd<kFused>;
        const double q0 = madd(p[1], t, p[0]), q1 = madd(p[3], t, p[2]), q2 = madd(p[5], t, p[4]),
                     q3 = madd(p[7], t, p[6]), q4 = madd(p[9], t, p[8]), q5 = madd(p[11], t, p[10]);
        return madd(madd(q5, t2, q4), t8, madd(madd(q3, t2, q2), t4, madd(q1, t2, q0)));
    }
};

// The rotation factor of CIEDE2000, sin(60 degrees * exp(-u^2)) with
// u = (H - 275) / 25: |u| < 6 in 24 pieces (within 2e-15 of the direct
// evaluation); beyond, the factor is below 3e-16 and taken as 0.
// Built when the library loads.
const PiecewisePolynomial<24> kRotationTable(0.25, [](double v) {
    constexpr double kPi = 3.14159265358979323846;
    return std::sin(kPi / 3.0 * std::exp(-v * v));
});

template <bool kFused>
inline __attribute__((always_inline)) double RotationSine(double u) {
    const double a = std::fabs(u);
    if (!(a < 6.0)) return a >= 6.0 ? 0.0 : a;  // NaN stays NaN
    return kRotationTable.Evaluate<kFused>(a);
}

// cos and sin of 30, 6 and 63 degrees.
constexpr double kCos30 = 0.86602540378443865, kSin30 = 0.5;
constexpr double kCos6 = 0.99452189536827334, kSin6 = 0.10452846326765347;
constexpr double kCos63 = 0.45399049973954679, kSin63 = 0.89100652418836787;

// Reads up to three formula parameters (or the defaults without an array);
// false when one is not a positive finite number.
template <int N>
bool ReadParams(const double* params, const double (&defaults)[N], double (&k)[N]) {
    for (int i = 0; i < N; ++i) {
        k[i] = params ? params[i] : defaults[i];
        if (!std::isfinite(k[i]) || !(k[i] > 0.0)) return false;
    }
    return true;
}

// Values side by side in vector registers: eight (the two triples of a
// pair and two spare lanes) in one register where the processor has 512-bit
// vectors, four (one triple and a spare lane) in one 256-bit register or
// two 128-bit ones otherwise.
template <int N>
struct LaneTypes;
template <>
struct LaneTypes<4> {
    typedef double Values __attribute__((vector_size(4 * sizeof(double))));
    typedef std::uint64_t Bits __attribute__((vector_size(4 * sizeof(double))));
};
template <>
struct LaneTypes<8> {
    typedef double Values __attribute__((vector_size(8 * sizeof(double))));
    typedef std::uint64_t Bits __attribute__((vector_size(8 * sizeof(double))));
};
template <int N>
using Lanes = typename LaneTypes<N>::Values;
template <int N>
using LaneBits = typename LaneTypes<N>::Bits;

// f of L*a*b* on N values: the cube root of t above (6/29)^3 and the
// straight line 7.787 t + 16/116 at and below it (NaN stays NaN).  The cube
// root starts within 3.2 % from the exponent bits (a third of the upper word
// of t, found by a multiplication, plus the bias) and takes two Halley steps
// (each one triples the correct digits: 2e-5, then below 7e-15 relative).
// Every lane takes the same operations, with no branch on the values; only
// a lane of 1e300 or more (or infinity), where the steps would overflow,
// goes to std::cbrt afterwards.
// std::cbrt of the values of 1e300 or more (or infinity), where the steps
// below would overflow; the other values' curve stays.
__attribute__((noinline, cold)) void CubeRootsOfLarge(const double* values, double* curve, int n) {
    for (int i = 0; i < n; ++i)
        if (values[i] >= 1e300) curve[i] = std::cbrt(values[i]);
}

template <int N>
inline __attribute__((always_inline)) void LabCurveLanes(const Lanes<N>& t, Lanes<N>& f) {
    LaneBits<N> bits;
    std::memcpy(&bits, &t, sizeof bits);
    const LaneBits<N> third = (((bits >> 32) * 0x55555556ull) >> 32) + 0x2A9F7893ull;
    const LaneBits<N> seed = third << 32;
    Lanes<N> y;
    std::memcpy(&y, &seed, sizeof y);
    const Lanes<N> t2 = t + t;
    for (int i = 0; i < 2; ++i) {
        const Lanes<N> y3 = y * y * y;
        y *= (y3 + t2) / (y3 + y3 + t);
    }
    constexpr double e = 0.20689655172413793;  // 6/29
    f = t > e * e * e ? y : 7.787037037037037 * t + 0.13793103448275862;
    const auto big = t >= 1e300;  // all bits set in such lanes
    std::int64_t any = 0;
    for (int i = 0; i < N; ++i) any |= big[i];
    if (any != 0) [[unlikely]] {
        // Through memory only here, so that f stays in registers otherwise.
        double values[N], curve[N];
        std::memcpy(values, &t, sizeof values);
        std::memcpy(curve, &f, sizeof curve);
        CubeRootsOfLarge(values, curve, N);
        std::memcpy(&f, curve, sizeof curve);
    }
}

// L*a*b* of the ratios X/Xn, Y/Yn, Z/Zn of two colours (the pair's standard
// and sample; the same colour twice for one): both in one register of eight
// lanes, or each in one of four.  The baseline and, on x86 processors that
// have them, 256-bit and 512-bit vectors.
using LabPairRoutine = void (*)(const double* ratiosT, const double* ratiosS, double* outT, double* outS);

inline __attribute__((always_inline)) void LabOfCurve(double fx, double fy, double fz, double* out) {
    out[0] = 116.0 * fy - 16.0;
    out[1] = 500.0 * (fx - fy);
    out[2] = 200.0 * (fy - fz);
}

template <bool kWide>
inline __attribute__((always_inline)) void LabPairBody(const double* rT, const double* rS, double* outT,
                                                        double* outS) {
    // The spare lanes repeat a value of their colour.
    const Lanes<4> low = {rT[0], rT[1], rT[2], rT[1]}, high = {rS[0], rS[1], rS[2], rS[1]};
    if constexpr (kWide) {
        // Two halves joined, rather than eight lanes filled one after the other.
        const Lanes<8> t = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
        Lanes<8> f;
        LabCurveLanes<8>(t, f);
        LabOfCurve(f[0], f[1], f[2], outT);
        LabOfCurve(f[4], f[5], f[6], outS);
    } else {
        Lanes<4> fT, fS;
        LabCurveLanes<4>(low, fT);
        LabCurveLanes<4>(high, fS);
        LabOfCurve(fT[0], fT[1], fT[2], outT);
        LabOfCurve(fS[0], fS[1], fS[2], outS);
    }
}

void LabPairBaseline(const double* rT, const double* rS, double* outT, double* outS) {
    LabPairBody<false>(rT, rS, outT, outS);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) void LabPairAvx2(const double* rT, const double* rS, double* outT,
                                                      double* outS) {
    LabPairBody<false>(rT, rS, outT, outS);
}
__attribute__((target("avx512f,avx512dq,avx2,fma"))) void LabPairAvx512(const double* rT, const double* rS,
                                                                          double* outT, double* outS) {
    LabPairBody<true>(rT, rS, outT, outS);
}
#endif

bool AnyZero(const double* v) { return IsZero(v[0]) || IsZero(v[1]) || IsZero(v[2]); }

// L*a*b* of one colour's X, Y, Z times the reciprocals of its white point:
// the same lanes as one colour of the pair routines (each lane takes the
// same operations whatever the vector width, so the colour comes out the
// same alone as in a pair), without computing a second colour.  Fails,
// out FLT_MAX, when a ratio is zero.
using LabOfXyzRoutine = int (*)(double x, double y, double z, const double* inverseWhite, double* out);

inline __attribute__((always_inline)) int LabOfXyzBody(double x, double y, double z, const double* inv,
                                                        double* out) {
    const double r[3] = {x * inv[0], y * inv[1], z * inv[2]};
    if (AnyZero(r)) {
        Fill(out, 3);
        return 0;
    }
    const Lanes<4> t = {r[0], r[1], r[2], r[1]};
    Lanes<4> f;
    LabCurveLanes<4>(t, f);
    LabOfCurve(f[0], f[1], f[2], out);
    return 1;
}

int LabOfXyzBaseline(double x, double y, double z, const double* inv, double* out) {
    return LabOfXyzBody(x, y, z, inv, out);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) int LabOfXyzAvx2(double x, double y, double z, const double* inv,
                                                     double* out) {
    return LabOfXyzBody(x, y, z, inv, out);
}
__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) int LabOfXyzAvx512(double x, double y, double z,
                                                                                  const double* inv, double* out) {
    return LabOfXyzBody(x, y, z, inv, out);
}
#endif

LabPairRoutine ChooseLabPair() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) return LabPairAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return LabPairAvx2;
#endif
    return LabPairBaseline;
}

// Chosen once when the library loads, so no call tests for it.
const LabPairRoutine kLabPair = ChooseLabPair();

LabOfXyzRoutine ChooseLabOfXyz() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
        return LabOfXyzAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return LabOfXyzAvx2;
#endif
    return LabOfXyzBaseline;
}

const LabOfXyzRoutine kLabOfXyz = ChooseLabOfXyz();

// L*a*b* of a run of colours: four at a time, each of X/Xn, Y/Yn and Z/Zn
// of the four in one set of lanes (three curves for four colours, where
// one colour alone takes a curve with a spare lane).  Each lane takes the
// operations LabOfXyzBody gives it, so every colour comes out as alone.
using LabOfXyzRowsRoutine = void (*)(const double* xyz, int n, const double* inverseWhite, double* out,
                                     unsigned char* ok);

inline __attribute__((always_inline)) void LabOfXyzRowsBody(const double* xyz, int n, const double* inv,
                                                            double* out, unsigned char* ok) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const double* v = xyz + 3 * i;
        const Lanes<4> rx = {v[0] * inv[0], v[3] * inv[0], v[6] * inv[0], v[9] * inv[0]};
        const Lanes<4> ry = {v[1] * inv[1], v[4] * inv[1], v[7] * inv[1], v[10] * inv[1]};
        const Lanes<4> rz = {v[2] * inv[2], v[5] * inv[2], v[8] * inv[2], v[11] * inv[2]};
        Lanes<4> fx, fy, fz;
        LabCurveLanes<4>(rx, fx);
        LabCurveLanes<4>(ry, fy);
        LabCurveLanes<4>(rz, fz);
        const Lanes<4> l = 116.0 * fy - 16.0, a = 500.0 * (fx - fy), b = 200.0 * (fy - fz);
        for (int j = 0; j < 4; ++j) {
            double* o = out + 3 * (i + j);
            const bool zero = IsZero(rx[j]) || IsZero(ry[j]) || IsZero(rz[j]);
            o[0] = zero ? kColorNoData : l[j];
            o[1] = zero ? kColorNoData : a[j];
            o[2] = zero ? kColorNoData : b[j];
            ok[i + j] = zero ? 0 : 1;
        }
    }
    for (; i < n; ++i) ok[i] = static_cast<unsigned char>(LabOfXyzBody(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], inv, out + 3 * i));
}

void LabOfXyzRowsBaseline(const double* xyz, int n, const double* inv, double* out, unsigned char* ok) {
    LabOfXyzRowsBody(xyz, n, inv, out, ok);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) void LabOfXyzRowsAvx2(const double* xyz, int n, const double* inv, double* out,
                                                          unsigned char* ok) {
    LabOfXyzRowsBody(xyz, n, inv, out, ok);
}
__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))) void LabOfXyzRowsAvx512(const double* xyz, int n,
                                                                                       const double* inv,
                                                                                       double* out,
                                                                                       unsigned char* ok) {
    LabOfXyzRowsBody(xyz, n, inv, out, ok);
}
#endif

// The variant of the one-colour routine chosen above.
LabOfXyzRowsRoutine ChooseLabOfXyzRows() {
#if defined(__x86_64__) || defined(__i386__)
    if (kLabOfXyz == LabOfXyzAvx512) return LabOfXyzRowsAvx512;
    if (kLabOfXyz == LabOfXyzAvx2) return LabOfXyzRowsAvx2;
#endif
    return LabOfXyzRowsBaseline;
}

// Chosen once when the library loads, after the routine it follows.
const LabOfXyzRowsRoutine kLabOfXyzRows = ChooseLabOfXyzRows();

// Chroma and hue angle of an L*a*b* triple.
struct Lch {
    double L, C, h;
};
Lch ToLch(const double* lab) {
    double lch[3];
    LabToLch(lab, lch);
    return {lch[0], lch[1], lch[2]};
}

// Signed hue difference of CMC and CIE 94: magnitude from the a*, b* and C*
// differences, sign from the hue angles (negative when the sample lies more
// than 180 degrees round from the standard).
double SignedDeltaH(double da, double db, double dC, double hT, double hS) {
    const double mag = std::sqrt(std::fabs(da * da + db * db - dC * dC));
    double dh = hS - hT;
    if (dh < 0) dh += 360.0;
    return dh > 180.0 ? -mag : mag;
}

// total = sqrt of the sum of the squared terms, written as out[0..3].
int WriteTerms(double* out, double l, double c, double h, double cross = 0.0) {
    out[0] = std::sqrt(std::max(0.0, l * l + c * c + h * h + cross));
    out[1] = l;
    out[2] = c;
    out[3] = h;
    return 1;
}

int Cie94(const double* t, const double* s, const double (&k)[3], bool geometric, double* out) {
    const Lch T = ToLch(t), S = ToLch(s);
    const double dL = s[0] - t[0], da = s[1] - t[1], db = s[2] - t[2], dC = S.C - T.C;
    double c, dH;
    if (geometric) {
        c = std::sqrt(T.C * S.C);
        const double eab2 = dL * dL + da * da + db * db;
        dH = eab2 > dL * dL + dC * dC ? std::sqrt(eab2 - dL * dL - dC * dC) : 0.0;
    } else {
        c = T.C;
        dH = SignedDeltaH(da, db, dC, T.h, S.h);
    }
    const double sc = 1.0 + 0.045 * c, sh = 1.0 + 0.015 * c;
    return WriteTerms(out, dL / k[0], dC / (k[1] * sc), dH / (k[2] * sh));
}

// The DIN99 family: a logarithmic lightness and a rotated, compressed
// chroma plane.
struct Din99Constants {
    double lScale, lFactor, rotation, fScale, cFactor, cDivisor, hueOffset;
};
constexpr Din99Constants kDin99{105.51, 0.0158, 16.0, 0.7, 0.045, 0.045, 0.0};
constexpr Din99Constants kDin99o{303.67, 0.0039, 26.0, 0.83, 0.075, 0.0435, 26.0};

void ToDin99(const double* lab, const Din99Constants& k, double* out) {
    const double r = k.rotation * kRad;
    const double e = lab[1] * std::cos(r) + lab[2] * std::sin(r);
    const double f = k.fScale * (lab[2] * std::cos(r) - lab[1] * std::sin(r));
    const double g = std::sqrt(e * e + f * f);
    const double c = std::log(1.0 + k.cFactor * g) / k.cDivisor;
    double h;
    if (IsZero(e))
        h = f > 0 ? 90.0 : (f < 0 ? 270.0 : 0.0);
    else
        h = std::atan2(f, e) / kRad;
    h += k.hueOffset;
    out[0] = k.lScale * std::log(1.0 + k.lFactor * lab[0]);
    out[1] = c * std::cos(h * kRad);
    out[2] = c * std::sin(h * kRad);
}

double Distance(const double* t, const double* s) {
    return std::sqrt(Sq(s[0] - t[0]) + Sq(s[1] - t[1]) + Sq(s[2] - t[2]));
}

int Din99Difference(const double* t, const double* s, const Din99Constants& k, double* out) {
    double dt[3], ds[3];
    ToDin99(t, k, dt);
    ToDin99(s, k, ds);
    out[0] = Distance(dt, ds);
    return 1;
}

// The angle in radians, 0..pi/2, of the point (x, y) with x, y >= 0, within
// two ulps of std::atan(y / x) with a single division: the ratio is taken
// as -x / y above tan(3 pi / 8), pi/2 added back (atan t = pi/2 - atan(1/t)),
// or as (y - x) / (y + x) above 0.66, pi/4 added back (atan t = pi/4 +
// atan((t - 1) / (t + 1))), so that |ratio| <= 0.66; then a rational
// approximation in ratio^2 (Cephes' coefficients).  The low bits of pi/2 and
// pi/4 are added separately.
// The range is chosen from (xRange, y), where x = s xRange with
// 1 <= s <= 1.5: the ratios then stay within 0.66 all the same (-1/1.61,
// -0.39..0.41, 0..0.66), and the choice can be made before x is known.
template <bool kFused>
inline __attribute__((always_inline)) double FirstQuadrantAngle(double x, double y, double xRange) {
    constexpr double P[] = {-8.750608600031904122785E-1, -1.615753718733365076637E1, -7.500855792314704667340E1,
                            -1.228866684490136173410E2, -6.485021904942025371773E1};
    constexpr double Q[] = {2.485846490142306297962E1, 1.650270098316988542046E2, 4.328810604912902668951E2,
                            4.853903996359136964868E2, 1.945506571482613964425E2};
    constexpr double kPiHalfLow = 6.123233995736765886130E-17;  // pi/2 - (double)(pi/2)
    double base, low, r;
    if (y > 2.41421356237309504880 * xRange) {  // tan(3 pi / 8)
        base = 1.5707963267948966, low = kPiHalfLow, r = -x / y;
    } else if (y > 0.66 * xRange) {
        base = 0.7853981633974483, low = 0.5 * kPiHalfLow, r = (y - x) / (y + x);
    } else {
        base = 0.0, low = 0.0, r = y / x;
    }
    const double z = r * r;
    auto madd = MulAdd<kFused>;
    const double p = madd(madd(madd(madd(P[0], z, P[1]), z, P[2]), z, P[3]), z, P[4]);
    const double q = madd(madd(madd(madd(z + Q[0], z, Q[1]), z, Q[2]), z, Q[3]), z, Q[4]);
    return base + (madd(r, z * p / q, r) + low);
}

// Hue angle h' of CIEDE2000 in 0..360 degrees, of a' = (1 + G) a* and b'.
// The quadrant and FirstQuadrantAngle's range are read from a* and b',
// which are known long before G: the branches on them (which hues all round
// the circle mispredict) are settled while G is still being computed.
template <bool kFused>
inline __attribute__((always_inline)) double HuePrime(double a, double b, double aStar) {
    constexpr double kDeg = 57.295779513082321;  // 180 / pi
    const bool za = IsZero(a), zb = IsZero(b);
    if (za && zb) return 0.0;
    if (za) return b > 0 ? 90.0 : 270.0;
    if (zb) return a > 0 ? 0.0 : 180.0;
    const double h = FirstQuadrantAngle<kFused>(std::fabs(a), std::fabs(b), std::fabs(aStar)) * kDeg;
    if (aStar < 0) return b < 0 ? 180.0 + h : 180.0 - h;
    return b < 0 ? 360.0 - h : h;
}

}  // namespace

double Ciede2000HueAngle(double aPrime, double bPrime, double aStar) {
    return HuePrime<false>(aPrime, bPrime, aStar);
}

int XyzToLab(const double* xyz, const double* white, double* out) {
    if (IsZero(white[0]) || IsZero(white[1]) || IsZero(white[2])) {
        Fill(out, 3);
        return 0;
    }
    const double ratios[3] = {xyz[0] / white[0], xyz[1] / white[1], xyz[2] / white[2]};
    return LabFromRatios(ratios, out);
}

int LabFromRatios(const double* ratios, double* out) {
    // Times 1, which leaves the ratios as they are.
    static constexpr double kOnes[3] = {1.0, 1.0, 1.0};
    return kLabOfXyz(ratios[0], ratios[1], ratios[2], kOnes, out);
}

int LabOfXyzValues(double x, double y, double z, const double* inverseWhite, double* out) {
    return kLabOfXyz(x, y, z, inverseWhite, out);
}

void LabOfXyzRows(const double* xyz, int n, const double* inverseWhite, double* out, unsigned char* ok) {
    kLabOfXyzRows(xyz, n, inverseWhite, out, ok);
}

int LabPairFromRatios(const double* ratiosT, const double* ratiosS, double* outT, double* outS) {
    if (AnyZero(ratiosT) || AnyZero(ratiosS)) {
        Fill(outT, 3);
        Fill(outS, 3);
        return 0;
    }
    kLabPair(ratiosT, ratiosS, outT, outS);
    return 1;
}

void LabCurve(const double* t, double* f) {
    for (int half = 0; half < 2; ++half) {
        Lanes<4> v, r;
        std::memcpy(&v, t + 4 * half, sizeof v);
        LabCurveLanes<4>(v, r);
        std::memcpy(f + 4 * half, &r, sizeof r);
    }
}

void LabToLch(const double* lab, double* out) {
    const double L = lab[0], a = lab[1], b = lab[2];
    double h = 0.0;
    if (!(IsZero(a) && IsZero(b))) {
        h = std::atan2(b, a) / kRad;
        if (h < 0) h += 360.0;
        if (h >= 360.0) h -= 360.0;  // a tiny negative angle rounds to 360
    }
    out[0] = L;
    out[1] = std::sqrt(a * a + b * b);
    out[2] = h;
}

int XyzToHunterLab(const double* xyz, const double* white, double* out) {
    if (IsZero(white[0]) || IsZero(white[1]) || IsZero(white[2])) {
        Fill(out, 3);
        return 0;
    }
    const double rx = xyz[0] / white[0], ry = xyz[1] / white[1], rz = xyz[2] / white[2];
    if (IsZero(ry)) {
        Fill(out, 3);
        return 0;
    }
    const double xn = white[0], zn = white[2];
    out[0] = 100.0 * std::sqrt(ry);
    out[1] = 175.0 * std::sqrt(0.0102 * xn / ry) * (rx - ry);
    out[2] = 70.0 * std::sqrt(0.00847 * zn / ry) * (ry - rz);
    return 1;
}

int XyzToYxy(const double* xyz, double* out) {
    const double X = xyz[0], Y = xyz[1], sum = xyz[0] + xyz[1] + xyz[2];
    if (IsZero(sum)) {
        Fill(out, 3);
        return 0;
    }
    out[0] = Y;
    out[1] = X / sum;
    out[2] = Y / sum;
    return 1;
}

int DeltaEab(const double* t, const double* s, const double*, double* out) {
    out[0] = Distance(t, s);
    return 1;
}

double CmcHueWeight(double hueT) {
    if (hueT >= 164.0 && hueT <= 345.0) return 0.56 + std::fabs(0.2 * std::cos((hueT + 168.0) * kRad));
    return 0.36 + std::fabs(0.4 * std::cos((hueT + 35.0) * kRad));
}

int DeltaECmc(const double* t, const double* s, const double* params, double* out) {
    double k[2];
    if (!ReadParams<2>(params, {1.0, 1.0}, k)) return 0;
    const Lch T = ToLch(t), S = ToLch(s);
    const double sl = T.L < 16.0 ? 0.511 : 0.040975 * T.L / (1.0 + 0.01765 * T.L);
    const double sc = 0.0638 * T.C / (1.0 + 0.0131 * T.C) + 0.638;
    const double c4 = Sq(Sq(T.C));
    const double f = std::sqrt(c4 / (c4 + 1900.0));
    const double sh = sc * (f * CmcHueWeight(T.h) + 1.0 - f);
    if (IsZero(sl) || IsZero(sc) || IsZero(sh)) {
        Fill(out, 4);
        return 0;
    }
    const double dL = s[0] - t[0], dC = S.C - T.C;
    const double dH = SignedDeltaH(s[1] - t[1], s[2] - t[2], dC, T.h, S.h);
    return WriteTerms(out, dL / (k[0] * sl), dC / (k[1] * sc), dH / sh);
}

int DeltaE94(const double* t, const double* s, const double* params, double* out) {
    double k[3];
    if (!ReadParams<3>(params, {1.0, 1.0, 1.0}, k)) return 0;
    return Cie94(t, s, k, false, out);
}

int DeltaE94Geometric(const double* t, const double* s, const double* params, double* out) {
    double k[3];
    if (!ReadParams<3>(params, {2.0, 1.0, 1.0}, k)) return 0;
    return Cie94(t, s, k, true, out);
}

namespace {

// CIEDE2000 of two triples with the parameters k read.
template <bool kFused>
inline __attribute__((always_inline)) int Ciede2000(const double* t, const double* s, const double (&k)[3],
                                                    double* out) {
    auto madd = MulAdd<kFused>;
    constexpr double p25 = 6103515625.0;  // 25^7
    // Square roots are taken two at a time where two are ready together.
    // 1. a* stretched by G, which grows as the mean chroma falls.
    const RootPair cab = Sqrt2(t[1] * t[1] + t[2] * t[2], s[1] * s[1] + s[2] * s[2]);
    const double cBar = 0.5 * (cab.first + cab.second);
    const double c7 = Pow7(cBar);
    const double lMean = 0.5 * (t[0] + s[0]), l50 = Sq(lMean - 50.0);
    const RootPair gRoot = Sqrt2(c7 / (c7 + p25), 20.0 + l50);  // and the root in S_L
    const double g = 0.5 * (1.0 - gRoot.first), root50 = gRoot.second;
    const double aT = (1.0 + g) * t[1], aS = (1.0 + g) * s[1], bT = t[2], bS = s[2];
    // 2. C' and h'.  The hue angles are needed only for the sign of the hue
    // difference and for the mean hue; they start as soon as a' is known.
    const RootPair c = Sqrt2(aT * aT + bT * bT, aS * aS + bS * bS);
    const double cT = c.first, cS = c.second;
    const double hT = HuePrime<kFused>(aT, bT, t[1]), hS = HuePrime<kFused>(aS, bS, s[1]);
    // 3. Differences.
    const double dL = s[0] - t[0], dC = cS - cT;
    // Angles of opposite quadrants carry different rounding errors, so two
    // hues exactly 180 degrees apart may come out a few ulps wider; such a
    // pair counts as 180 apart, not as wrapping round.
    constexpr double kHalfTurn = 180.0 + 1e-9;
    const bool bothChromatic = !IsZero(cT * cS);
    double dh = 0.0;
    if (bothChromatic) {
        dh = hS - hT;
        if (dh > kHalfTurn)
            dh -= 360.0;
        else if (dh < -kHalfTurn)
            dh += 360.0;
    }
    // With the unit vectors uT, uS along h'T, h'S: cT cS (uS - uT) and
    // cT cS (uT + uS), without a division.
    const double diff[2] = {aS * cT - aT * cS, bS * cT - bT * cS};
    const double mid[2] = {aT * cS + aS * cT, bT * cS + bS * cT};
    const double cc = cT * cS;
    // 4. Means (lMean above).
    const double cMean = 0.5 * (cT + cS);
    // dH = 2 sqrt(C'T C'S) sin(dh / 2): the length of the chord between the
    // two hue directions is 2 |sin(dh / 2)| = |uS - uT|, its sign that of dh
    // (its root taken with R_C's).
    const double cm7 = Pow7(cMean);
    const RootPair late = Sqrt2((Sq(diff[0]) + Sq(diff[1])) / cc, cm7 / (cm7 + p25));
    const double dH = bothChromatic ? (dh > 0.0 ? 1.0 : dh < 0.0 ? -1.0 : 0.0) * late.first : 0.0;
    const double rc = 2.0 * late.second;
    const double hMean = std::fabs(hS - hT) > kHalfTurn ? 0.5 * (hT + hS + 360.0) : 0.5 * (hT + hS);
    // 5. Weights.  The mean hue halves the shorter arc between the two hues,
    // so it is the direction of uT + uS (the vector mid, of length r),
    // unless the hues are nearly opposite (the sum too short to give a
    // direction) or a colour is grey; then the unit vector at hMean stands
    // in for mid (r = 1).  T's four cosines, of H - 30, 2H, 3H + 6 and
    // 4H - 63, follow by the multiple-angle formulas from the cosine and
    // sine of H: the k-th ones are those of mid's k-th power over r^k.  The
    // powers of mid are formed while 1 / r^2 (a division) and 1 / r (that
    // times r, a square root) are under way, so the weights wait for one
    // root and not for a root, a division and the multiple angles after.
    const double sc = 1.0 + 0.045 * cMean;
    const double mid2 = madd(mid[0], mid[0], mid[1] * mid[1]);
    double x, y, inv1 = 1.0, inv2 = 1.0;
    if (bothChromatic && mid2 > 1e-4 * cc * cc) {
        x = mid[0], y = mid[1];
        inv2 = 1.0 / mid2;
        inv1 = std::sqrt(mid2) * inv2;
    } else {
        x = std::cos(hMean * kRad), y = std::sin(hMean * kRad);
    }
    // The weights folded into the constants, the terms added as a tree.
    const double c2 = x * x - y * y, s2 = 2.0 * y * x;
    const double c3 = c2 * x - s2 * y, s3 = s2 * x + c2 * y;
    const double c4 = c2 * c2 - s2 * s2, s4 = 2.0 * s2 * c2;
    constexpr double kC1 = -0.17 * kCos30, kS1 = -0.17 * kSin30, kC3 = 0.32 * kCos6, kS3 = -0.32 * kSin6,
                     kC4 = -0.20 * kCos63, kS4 = -0.20 * kSin63;
    const double odd = madd(madd(kC3, c3, kS3 * s3), inv2, madd(kC1, x, kS1 * y));
    const double even = madd(madd(kC4, c4, kS4 * s4), inv2, 0.24 * c2);
    const double tw = madd(odd, inv1, madd(even, inv2, 1.0));
    const double sh = madd(0.015 * cMean, tw, 1.0);
    // 6. Rotation in the blue region: -sin(2 dTheta) R_C, where 2 dTheta is
    // 60 degrees times exp(-((H - 275) / 25)^2).
    const double rt = -RotationSine<kFused>((hMean - 275.0) * 0.04) * rc;
    // 7. Terms and total.  S_L = 1 + 0.015 l50 / root50, so dL / S_L takes
    // one division.
    const double lt = dL * root50 / (k[0] * (root50 + 0.015 * l50)), ct = dC / (k[1] * sc), ht = dH / (k[2] * sh);
    return WriteTerms(out, lt, ct, ht, rt * ct * ht);
}

int Ciede2000Baseline(const double* t, const double* s, const double (&k)[3], double* out) {
    return Ciede2000<false>(t, s, k, out);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) int Ciede2000Fused(const double* t, const double* s, const double (&k)[3],
                                                        double* out) {
    return Ciede2000<true>(t, s, k, out);
}
#endif

using Ciede2000Routine = int (*)(const double*, const double*, const double (&)[3], double*);

Ciede2000Routine ChooseCiede2000() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return Ciede2000Fused;
#endif
    return Ciede2000Baseline;
}

// Chosen once when the library loads.
const Ciede2000Routine kCiede2000 = ChooseCiede2000();

#if defined(__x86_64__) || defined(__i386__)
// CIEDE2000 of four pairs at once, one pair a lane of 256-bit vectors: the
// operations of Ciede2000<true> lane by lane (its branches as selections,
// each lane taking the side its own values choose), so that each pair
// comes out as alone.  The rare lanes whose mean hue needs the cosine and
// sine (a grey colour, or nearly opposite hues) take them one at a time.
using V4 = __m256d;

__attribute__((target("avx2,fma"))) inline V4 Select(V4 mask, V4 yes, V4 no) {
    return _mm256_blendv_pd(no, yes, mask);
}
__attribute__((target("avx2,fma"))) inline V4 Abs4(V4 v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
__attribute__((target("avx2,fma"))) inline V4 Zero4(V4 v) {  // |v| < 2^-52
    return _mm256_cmp_pd(Abs4(v), _mm256_set1_pd(kColorZero), _CMP_LT_OQ);
}
__attribute__((target("avx2,fma"))) inline V4 Gt(V4 a, V4 b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
__attribute__((target("avx2,fma"))) inline V4 Lt(V4 a, V4 b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
__attribute__((target("avx2,fma"))) inline V4 Fma4(V4 a, V4 b, V4 c) { return _mm256_fmadd_pd(a, b, c); }
__attribute__((target("avx2,fma"))) inline V4 All(double v) { return _mm256_set1_pd(v); }
__attribute__((target("avx2,fma"))) inline V4 Pow7x4(V4 v) {
    const V4 v2 = v * v;
    return (v2 * v2) * (v2 * v);
}

// HuePrime<true> lane by lane.
__attribute__((target("avx2,fma"))) inline V4 HuePrime4(V4 a, V4 b, V4 aStar) {
    constexpr double P[] = {-8.750608600031904122785E-1, -1.615753718733365076637E1, -7.500855792314704667340E1,
                            -1.228866684490136173410E2, -6.485021904942025371773E1};
    constexpr double Q[] = {2.485846490142306297962E1, 1.650270098316988542046E2, 4.328810604912902668951E2,
                            4.853903996359136964868E2, 1.945506571482613964425E2};
    constexpr double kPiHalfLow = 6.123233995736765886130E-17;
    constexpr double kDeg = 57.295779513082321;
    const V4 x = Abs4(a), y = Abs4(b), xRange = Abs4(aStar);
    const V4 steep = Gt(y, All(2.41421356237309504880) * xRange);
    const V4 middle = _mm256_andnot_pd(steep, Gt(y, All(0.66) * xRange));
    const V4 base = Select(steep, All(1.5707963267948966), Select(middle, All(0.7853981633974483), All(0.0)));
    const V4 low = Select(steep, All(kPiHalfLow), Select(middle, All(0.5 * kPiHalfLow), All(0.0)));
    const V4 num = Select(steep, -x, Select(middle, y - x, y));
    const V4 den = Select(steep, y, Select(middle, y + x, x));
    const V4 r = num / den;
    const V4 z = r * r;
    const V4 p = Fma4(Fma4(Fma4(Fma4(All(P[0]), z, All(P[1])), z, All(P[2])), z, All(P[3])), z, All(P[4]));
    const V4 q = Fma4(Fma4(Fma4(Fma4(z + All(Q[0]), z, All(Q[1])), z, All(Q[2])), z, All(Q[3])), z, All(Q[4]));
    const V4 h = (base + (Fma4(r, z * p / q, r) + low)) * All(kDeg);
    const V4 bNegative = Lt(b, All(0.0));
    const V4 angle = Select(Lt(aStar, All(0.0)), Select(bNegative, All(180.0) + h, All(180.0) - h),
                            Select(bNegative, All(360.0) - h, h));
    const V4 za = Zero4(a), zb = Zero4(b);
    const V4 axisA = Select(Gt(b, All(0.0)), All(90.0), All(270.0));  // a' zero
    const V4 axisB = Select(Gt(a, All(0.0)), All(0.0), All(180.0));   // b' zero
    return Select(_mm256_and_pd(za, zb), All(0.0), Select(za, axisA, Select(zb, axisB, angle)));
}

// RotationSine<true> lane by lane: each lane's piece read from the table
// and turned so that coefficient i of the four pieces fills one vector.
__attribute__((target("avx2,fma"))) inline V4 RotationSine4(V4 u) {
    const V4 a = Abs4(u);
    const V4 inside = Lt(a, All(6.0));
    const V4 at = Select(inside, a, All(0.0));  // the table read only within its pieces
    constexpr double kShift = 6755399441055744.0;
    const V4 m = at * All(kRotationTable.inverseWidth) - All(0.5);
    const V4 shifted = m + All(kShift);
    const V4 t = All(2.0) * (m - (shifted - All(kShift)));
    alignas(32) std::uint64_t bits[4];
    _mm256_store_pd(reinterpret_cast<double*>(bits), shifted);
    const double* piece[4];
    for (int j = 0; j < 4; ++j) piece[j] = kRotationTable.c[bits[j] & 0x1F];
    V4 c[12];
    for (int block = 0; block < 3; ++block) {
        const V4 r0 = _mm256_loadu_pd(piece[0] + 4 * block), r1 = _mm256_loadu_pd(piece[1] + 4 * block);
        const V4 r2 = _mm256_loadu_pd(piece[2] + 4 * block), r3 = _mm256_loadu_pd(piece[3] + 4 * block);
        const V4 t0 = _mm256_unpacklo_pd(r0, r1), t1 = _mm256_unpackhi_pd(r0, r1);
        const V4 t2 = _mm256_unpacklo_pd(r2, r3), t3 = _mm256_unpackhi_pd(r2, r3);
        c[4 * block + 0] = _mm256_permute2f128_pd(t0, t2, 0x20);
        c[4 * block + 1] = _mm256_permute2f128_pd(t1, t3, 0x20);
        c[4 * block + 2] = _mm256_permute2f128_pd(t0, t2, 0x31);
        c[4 * block + 3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    }
    const V4 t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
    const V4 q0 = Fma4(c[1], t, c[0]), q1 = Fma4(c[3], t, c[2]), q2 = Fma4(c[5], t, c[4]), q3 = Fma4(c[7], t, c[6]),
             q4 = Fma4(c[9], t, c[8]), q5 = Fma4(c[11], t, c[10]);
    const V4 value = Fma4(Fma4(q5, t2, q4), t8, Fma4(Fma4(q3, t2, q2), t4, Fma4(q1, t2, q0)));
    // Beyond the pieces 0, and NaN stays NaN.
    return Select(inside, value, Select(_mm256_cmp_pd(a, All(6.0), _CMP_GE_OQ), All(0.0), a));
}

// Four pairs: t and s four rows of three, out four rows of four.
__attribute__((target("avx2,fma"))) void Ciede2000Four(const double* t, const double* s, const double (&k)[3],
                                                        double* out) {
    constexpr double p25 = 6103515625.0;
    constexpr double kHalfTurn = 180.0 + 1e-9;
    const V4 tL = _mm256_setr_pd(t[0], t[3], t[6], t[9]), tA = _mm256_setr_pd(t[1], t[4], t[7], t[10]),
             tB = _mm256_setr_pd(t[2], t[5], t[8], t[11]);
    const V4 sL = _mm256_setr_pd(s[0], s[3], s[6], s[9]), sA = _mm256_setr_pd(s[1], s[4], s[7], s[10]),
             sB = _mm256_setr_pd(s[2], s[5], s[8], s[11]);
    const V4 cabT = _mm256_sqrt_pd(tA * tA + tB * tB), cabS = _mm256_sqrt_pd(sA * sA + sB * sB);
    const V4 cBar = All(0.5) * (cabT + cabS);
    const V4 c7 = Pow7x4(cBar);
    const V4 lMean = All(0.5) * (tL + sL), l50d = lMean - All(50.0), l50 = l50d * l50d;
    const V4 gRoot = _mm256_sqrt_pd(c7 / (c7 + All(p25))), root50 = _mm256_sqrt_pd(All(20.0) + l50);
    const V4 g = All(0.5) * (All(1.0) - gRoot);
    const V4 aT = (All(1.0) + g) * tA, aS = (All(1.0) + g) * sA, bT = tB, bS = sB;
    const V4 cT = _mm256_sqrt_pd(aT * aT + bT * bT), cS = _mm256_sqrt_pd(aS * aS + bS * bS);
    const V4 hT = HuePrime4(aT, bT, tA), hS = HuePrime4(aS, bS, sA);
    const V4 dL = sL - tL, dC = cS - cT;
    const V4 cc = cT * cS;
    const V4 bothChromatic = _mm256_xor_pd(Zero4(cc), _mm256_castsi256_pd(_mm256_set1_epi64x(-1)));
    const V4 raw = hS - hT;
    const V4 wrapped =
        Select(Gt(raw, All(kHalfTurn)), raw - All(360.0), Select(Lt(raw, All(-kHalfTurn)), raw + All(360.0), raw));
    const V4 dh = Select(bothChromatic, wrapped, All(0.0));
    const V4 diff0 = aS * cT - aT * cS, diff1 = bS * cT - bT * cS;
    const V4 mid0 = aT * cS + aS * cT, mid1 = bT * cS + bS * cT;
    const V4 cMean = All(0.5) * (cT + cS);
    const V4 cm7 = Pow7x4(cMean);
    const V4 lateFirst = _mm256_sqrt_pd((diff0 * diff0 + diff1 * diff1) / cc);
    const V4 lateSecond = _mm256_sqrt_pd(cm7 / (cm7 + All(p25)));
    const V4 sign = Select(Gt(dh, All(0.0)), All(1.0), Select(Lt(dh, All(0.0)), All(-1.0), All(0.0)));
    const V4 dH = Select(bothChromatic, sign * lateFirst, All(0.0));
    const V4 rc = All(2.0) * lateSecond;
    const V4 hMean =
        Select(Gt(Abs4(hS - hT), All(kHalfTurn)), All(0.5) * (hT + hS + All(360.0)), All(0.5) * (hT + hS));
    const V4 sc = All(1.0) + All(0.045) * cMean;
    const V4 mid2 = Fma4(mid0, mid0, mid1 * mid1);
    const V4 useMid = _mm256_and_pd(bothChromatic, Gt(mid2, All(1e-4) * cc * cc));
    const V4 inv2Mid = All(1.0) / mid2;
    const V4 inv1Mid = _mm256_sqrt_pd(mid2) * inv2Mid;
    V4 x = mid0, y = mid1;
    const int direct = _mm256_movemask_pd(useMid);
    if (direct != 0xF) {
        alignas(32) double hm[4], xs[4], ys[4];
        _mm256_store_pd(hm, hMean);
        _mm256_store_pd(xs, x);
        _mm256_store_pd(ys, y);
        for (int j = 0; j < 4; ++j)
            if (!(direct & (1 << j))) {
                xs[j] = std::cos(hm[j] * kRad);
                ys[j] = std::sin(hm[j] * kRad);
            }
        x = _mm256_load_pd(xs);
        y = _mm256_load_pd(ys);
    }
    const V4 inv1 = Select(useMid, inv1Mid, All(1.0)), inv2 = Select(useMid, inv2Mid, All(1.0));
    const V4 c2 = x * x - y * y, s2 = All(2.0) * y * x;
    const V4 c3 = c2 * x - s2 * y, s3 = s2 * x + c2 * y;
    const V4 c4 = c2 * c2 - s2 * s2, s4 = All(2.0) * s2 * c2;
    constexpr double kC1 = -0.17 * kCos30, kS1 = -0.17 * kSin30, kC3 = 0.32 * kCos6, kS3 = -0.32 * kSin6,
                     kC4 = -0.20 * kCos63, kS4 = -0.20 * kSin63;
    const V4 odd = Fma4(Fma4(All(kC3), c3, All(kS3) * s3), inv2, Fma4(All(kC1), x, All(kS1) * y));
    const V4 even = Fma4(Fma4(All(kC4), c4, All(kS4) * s4), inv2, All(0.24) * c2);
    const V4 tw = Fma4(odd, inv1, Fma4(even, inv2, All(1.0)));
    const V4 sh = Fma4(All(0.015) * cMean, tw, All(1.0));
    const V4 rt = -RotationSine4((hMean - All(275.0)) * All(0.04)) * rc;
    const V4 lt = dL * root50 / (All(k[0]) * (root50 + All(0.015) * l50));
    const V4 ct = dC / (All(k[1]) * sc), ht = dH / (All(k[2]) * sh);
    const V4 sum = lt * lt + ct * ct + ht * ht + rt * ct * ht;
    const V4 total = _mm256_sqrt_pd(Select(Lt(All(0.0), sum), sum, All(0.0)));
    alignas(32) double terms[4][4];
    _mm256_store_pd(terms[0], total);
    _mm256_store_pd(terms[1], lt);
    _mm256_store_pd(terms[2], ct);
    _mm256_store_pd(terms[3], ht);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) out[4 * j + i] = terms[i][j];
}
#endif

}  // namespace

int DeltaE2000(const double* t, const double* s, const double* params, double* out) {
    double k[3];
    if (!ReadParams<3>(params, {1.0, 1.0, 1.0}, k)) return 0;
    return kCiede2000(t, s, k, out);
}

int DeltaE2000Rows(const double* t, const double* s, int n, const double* params, double* out) {
    double k[3];
    if (!ReadParams<3>(params, {1.0, 1.0, 1.0}, k)) return 0;
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    // Four pairs at a time where the pairs take the fused operations.
    if (kCiede2000 == Ciede2000Fused)
        for (; i + 4 <= n; i += 4) Ciede2000Four(t + 3 * i, s + 3 * i, k, out + 4 * i);
#endif
    for (; i < n; ++i) kCiede2000(t + 3 * i, s + 3 * i, k, out + 4 * i);
    return 1;
}

// The two colours' X, Y, Z as six parameters (in registers) and as the
// arguments passing them on.
#define VELTO_PAIR_XYZ_PARAMS double xT, double yT, double zT, double xS, double yS, double zS
#define VELTO_PAIR_XYZ_ARGS xT, yT, zT, xS, yS, zS

namespace {

// L*a*b* of both colours and their CIEDE2000 in one routine, the values
// passed in registers from step to step rather than through memory: the
// same operations as LabPairFromRatios followed by DeltaE2000 in the
// variants those two use on this processor, so the result is the same to
// the last bit.
template <bool kWide, bool kFused>
inline __attribute__((always_inline)) int Ciede2000OfXyzBody(VELTO_PAIR_XYZ_PARAMS, const double* inverseWhite,
                                                             const double (&k)[3], double* out) {
    const double* inv = inverseWhite;
    const double rT[3] = {xT * inv[0], yT * inv[1], zT * inv[2]};
    const double rS[3] = {xS * inv[0], yS * inv[1], zS * inv[2]};
    if (AnyZero(rT) || AnyZero(rS)) return 0;
    double labT[3], labS[3];
    LabPairBody<kWide>(rT, rS, labT, labS);
    return Ciede2000<kFused>(labT, labS, k, out);
}

using Ciede2000OfXyzRoutine = int (*)(VELTO_PAIR_XYZ_PARAMS, const double*, const double (&)[3], double*);

int Ciede2000OfXyzBaseline(VELTO_PAIR_XYZ_PARAMS, const double* inverseWhite, const double (&k)[3], double* out) {
    return Ciede2000OfXyzBody<false, false>(VELTO_PAIR_XYZ_ARGS, inverseWhite, k, out);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) int Ciede2000OfXyzAvx2(VELTO_PAIR_XYZ_PARAMS, const double* inverseWhite,
                                                                     const double (&k)[3], double* out) {
    return Ciede2000OfXyzBody<false, true>(VELTO_PAIR_XYZ_ARGS, inverseWhite, k, out);
}
__attribute__((target("avx512f,avx512dq,avx2,fma"))) int Ciede2000OfXyzAvx512(VELTO_PAIR_XYZ_PARAMS,
                                                                                   const double* inverseWhite,
                                                                                   const double (&k)[3],
                                                                                   double* out) {
    return Ciede2000OfXyzBody<true, true>(VELTO_PAIR_XYZ_ARGS, inverseWhite, k, out);
}
__attribute__((target("avx512f,avx512dq"))) int Ciede2000OfXyzAvx512Unfused(VELTO_PAIR_XYZ_PARAMS, const double* inverseWhite,
                                                                     const double (&k)[3], double* out) {
    return Ciede2000OfXyzBody<true, false>(VELTO_PAIR_XYZ_ARGS, inverseWhite, k, out);
}
#endif

// The variant of the L*a*b* pair and of CIEDE2000 chosen for this processor.
Ciede2000OfXyzRoutine ChooseCiede2000OfXyz() {
#if defined(__x86_64__) || defined(__i386__)
    const bool fused = kCiede2000 == Ciede2000Fused;
    if (kLabPair == LabPairAvx512) return fused ? Ciede2000OfXyzAvx512 : Ciede2000OfXyzAvx512Unfused;
    if (fused) return Ciede2000OfXyzAvx2;
#endif
    return Ciede2000OfXyzBaseline;
}

// Chosen once when the library loads, after the two it follows.
const Ciede2000OfXyzRoutine kCiede2000OfXyz = ChooseCiede2000OfXyz();

}  // namespace

int Ciede2000OfXyz(VELTO_PAIR_XYZ_PARAMS, const double* inverseWhite, const double* params, double* out) {
    double k[3];
    if (!ReadParams<3>(params, {1.0, 1.0, 1.0}, k)) return 0;
    return kCiede2000OfXyz(VELTO_PAIR_XYZ_ARGS, inverseWhite, k, out);
}

#undef VELTO_PAIR_XYZ_PARAMS
#undef VELTO_PAIR_XYZ_ARGS

int DeltaEDin99(const double* t, const double* s, const double*, double* out) {
    return Din99Difference(t, s, kDin99, out);
}

int DeltaEDin99o(const double* t, const double* s, const double*, double* out) {
    return Din99Difference(t, s, kDin99o, out);
}

int DeltaEHunter(const double* t, const double* s, const double*, double* out) {
    out[0] = Distance(t, s);
    return 1;
}

int DeltaEFmc2(const double* t, const double* s, const double*, double* out) {
    auto pqs = [](const double* xyz, double* v) {
        v[0] = 0.724 * xyz[0] + 0.382 * xyz[1] - 0.098 * xyz[2];
        v[1] = -0.48 * xyz[0] + 1.37 * xyz[1] + 0.1276 * xyz[2];
        v[2] = 0.686 * xyz[2];
    };
    double T[3], S[3];
    pqs(t, T);
    pqs(s, S);
    const double pT = T[0], qT = T[1], sT = T[2], yT = t[1];
    const double p4q4 = Sq(Sq(pT)) + Sq(Sq(qT));
    if (IsZero(p4q4)) {
        Fill(out, 4);
        return 0;
    }
    const double u = pT * pT + qT * qT;
    const double a = 0.00416 * std::sqrt(u / (1.0 + 2.73 * pT * pT * qT * qT / p4q4));
    const double b = 0.0176 * std::sqrt(Sq(0.4489 * yT) + sT * sT);
    if (IsZero(b)) {
        Fill(out, 4);
        return 0;
    }
    const double k1 = 0.55669 + 0.049434 * yT - 8.2575e-4 * yT * yT + 7.9172e-6 * yT * yT * yT -
                      3.0087e-8 * Sq(yT * yT);
    const double k2 = 0.17548 + 0.027556 * yT - 5.7262e-4 * yT * yT + 6.3893e-6 * yT * yT * yT -
                      2.6731e-8 * Sq(yT * yT);
    const double dP = S[0] - pT, dQ = S[1] - qT, dS = S[2] - sT;
    const double rootU = std::sqrt(u);
    const double redGreen = k1 * (qT * dP - pT * dQ) / (a * rootU);
    const double lightness = 0.279 * k2 * (pT * dP + qT * dQ) / (a * rootU);
    const double yellowBlue = k1 * ((pT * dP + qT * dQ) * sT / u - dS) / b;
    out[0] = std::sqrt(redGreen * redGreen + lightness * lightness + yellowBlue * yellowBlue);
    out[1] = lightness;
    out[2] = redGreen;
    out[3] = yellowBlue;
    return 1;
}
