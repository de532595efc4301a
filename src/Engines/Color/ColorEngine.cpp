#include "Engines/Color/ColorEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <cstring>

#include "Engines/Color/ColorFormulas.h"
#include "Engines/Color/ColorTables.h"

namespace {

// Interface illuminant code -> engine illuminant id.
struct IlluminantRow {
    std::int16_t interfaceCode;
    std::int16_t engineId;
};
constexpr IlluminantRow kIlluminantMap[] = {
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 15},  {6, 16},  {7, 5},   {8, 6},
    {9, 7},   {10, 8},  {11, 9},  {12, 10}, {13, 11}, {15, 20}, {16, 21}, {17, 22},
    {18, 23}, {19, 24}, {20, 25}, {21, 26}, {22, 27}, {23, 28},
};

constexpr int kMaxEngineIlluminant = 28;

// Engine illuminant id -> interface code (0 where no code maps to the id),
// the reverse of kIlluminantMap as an index.
constexpr auto kInterfaceOfEngine = [] {
    std::array<std::int16_t, kMaxEngineIlluminant + 1> codes{};
    for (const IlluminantRow& row : kIlluminantMap) codes[static_cast<std::size_t>(row.engineId)] = row.interfaceCode;
    return codes;
}();

// Interface code -> engine illuminant id (-1 where the code has none).
constexpr auto kEngineOfInterface = [] {
    std::array<std::int16_t, kColorMaxInterfaceIlluminant + 1> ids{};
    ids.fill(-1);
    for (const IlluminantRow& row : kIlluminantMap) ids[static_cast<std::size_t>(row.interfaceCode)] = row.engineId;
    return ids;
}();

// The weighting tables of one observer and illuminant in the form the
// tristimulus sums use: divided by 100, one row per component (X, Y, Z),
// each row followed by zeros so that a vector read starting anywhere on the
// grid stays inside it.  A spectrum that starts above 360 nm repeats its
// first value down to 360 nm, which adds that value times the sum of the
// weights below its start (below); likewise its last value up to 780 nm
// (above).  So no spectrum is ever copied onto the full grid.
constexpr int kRowSize = 56;  // the grid and at least one read of eight values past any grid index
static_assert(kRowSize >= kColorGridSize + 8 - 1 && kRowSize % 8 == 0);

struct FoldedTables {
    const WeightingTableEntry* entry = nullptr;  // nullptr: the pair has no tables
    double inverseWhite[3];                      // 1 / Xn, 1 / Yn, 1 / Zn
    alignas(64) double w[3][kRowSize];
    double below[3][kColorGridSize];  // below[c][i] = w[c][0] + ... + w[c][i - 1]
    double above[3][kColorGridSize];  // above[c][i] = w[c][i + 1] + ... + w[c][42]
};

using FoldedSet = std::array<std::array<FoldedTables, kColorMaxInterfaceIlluminant + 1>, 2>;

// Fills the set in place (it is too large for a stack copy).
void BuildFolded(FoldedSet& set) {
    for (int t = 0; t < 2; ++t) {
        for (int code = 0; code <= kColorMaxInterfaceIlluminant; ++code) {
            const WeightingTableEntry& e = kWeightingTables[t][code];
            FoldedTables& f = set[static_cast<std::size_t>(t)][static_cast<std::size_t>(code)];
            if (!e.present) continue;
            f.entry = &e;
            for (int c = 0; c < 3; ++c) f.inverseWhite[c] = 1.0 / e.whitePoint[c];
            const double* tables[3] = {e.wx, e.wy, e.wz};
            for (int c = 0; c < 3; ++c) {
                for (int i = 0; i < kColorGridSize; ++i) f.w[c][i] = tables[c][i] * 0.01;
                double sum = 0.0;
                for (int i = 0; i < kColorGridSize; ++i) {
                    f.below[c][i] = sum;
                    sum += f.w[c][i];
                }
                sum = 0.0;
                for (int i = kColorGridSize - 1; i >= 0; --i) {
                    f.above[c][i] = sum;
                    sum += f.w[c][i];
                }
            }
        }
    }
}

// Built once when the library loads (from the constant tables, which need
// no construction), then only read: no call tests whether it is built.
struct FoldedStore {
    FoldedSet set{};
    FoldedStore() { BuildFolded(set); }
};
const FoldedStore kFolded;

const FoldedSet& Folded() { return kFolded.set; }

const FoldedTables* FindFolded(int tableSet, int engineId) {
    if (tableSet != kColorTableSet2Degree && tableSet != kColorTableSet10Degree) return nullptr;
    if (engineId <= 0 || engineId > kMaxEngineIlluminant) return nullptr;
    const int code = kInterfaceOfEngine[static_cast<std::size_t>(engineId)];
    if (code == 0) return nullptr;
    const FoldedTables& f = Folded()[static_cast<std::size_t>(tableSet - 1)][static_cast<std::size_t>(code)];
    return f.entry ? &f : nullptr;
}

const WeightingTableEntry* FindTables(int tableSet, int engineId) {
    const FoldedTables* f = FindFolded(tableSet, engineId);
    return f ? f->entry : nullptr;
}

// The one check of the engine's input for values that are not finite.  A
// spectrum holding NaN or an infinity gives sums that are not finite: every
// value it brings is multiplied by finite weights and added (an infinity
// times a zero weight is NaN, +Inf plus -Inf is NaN), and the sums keep
// such a value (only a finite negative sum becomes 0).  So three tests per
// colour refuse it, whatever the length of the spectrum; finite values
// large enough to overflow the sums are refused alike.
constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
inline bool FiniteSums(const double* xyz) { return std::isfinite(xyz[0] + xyz[1] + xyz[2]); }

// X, Y, Z of N spectra of `count` values each starting at grid index
// `first`, as if spread over the whole grid, each times `scale`; a finite
// negative sum becomes 0 (one that is not finite stays, for FiniteSums).
// Each component is a dot product of the values with its weight row: a
// vector of consecutive values times the same stretch of each row, added
// into two alternating partial sums per component so that the additions do
// not wait on each other.  The last stretch shorter than a
// vector reads the vector that ends at the last value, its lanes already
// added set to zero, so nothing past the caller's values is read.  Then the
// lanes are added, and the first and last values times the weights beyond
// the spectrum's ends.  Two spectra (the two sides of a colour difference)
// share each read of the weights; each spectrum's sums are the same
// operations in the same order as alone, so a colour comes out the same in
// a difference as on its own.
// Where the processor has fused multiply-add (the AVX2 and AVX-512
// routines), the compiler joins each product and its addition into one
// operation, without rounding the product first (this file is built with
// floating-point contraction; the baseline routines have no such
// instruction).
using Vec2 = double __attribute__((vector_size(2 * sizeof(double))));
using Vec4 = double __attribute__((vector_size(4 * sizeof(double))));
using Vec8 = double __attribute__((vector_size(8 * sizeof(double))));

// The lane masks of each vector width.
template <int L>
struct MaskOf;
template <>
struct MaskOf<2> {
    typedef std::int64_t Bits __attribute__((vector_size(2 * sizeof(std::int64_t))));
};
template <>
struct MaskOf<4> {
    typedef std::int64_t Bits __attribute__((vector_size(4 * sizeof(std::int64_t))));
};
template <>
struct MaskOf<8> {
    typedef std::int64_t Bits __attribute__((vector_size(8 * sizeof(std::int64_t))));
};

// kCount, where not 0, is the count known when compiling: the loops then
// unroll completely and the tests on the count go.  kClamp false leaves a
// negative sum as it is (for a caller that tests the sums first).
template <class Vec, int N, int kCount = 0, bool kClamp = true>
inline __attribute__((always_inline)) void WeightedSumsBody(const FoldedTables& f, int first, int countArg,
                                                             const double* const* v, double scale,
                                                             double* const* out) {
    constexpr int L = sizeof(Vec) / sizeof(double);
    const int count = kCount != 0 ? kCount : countArg;
    using Bits = typename MaskOf<L>::Bits;
    const double* const w[3] = {f.w[0] + first, f.w[1] + first, f.w[2] + first};
    double total[N][3];
    if (count >= L) {
        Vec acc[N][3][2] = {};
        // Partial sum `part` += the L values from k times the weights there,
        // the lanes below `from` left out.
        auto chunk = [&](int part, int k, int from) {
            Vec weights[3];
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) std::memcpy(&weights[c], w[c] + k, sizeof(Vec));
#pragma GCC unroll 2
            for (int n = 0; n < N; ++n) {
                Vec x;
                std::memcpy(&x, v[n] + k, sizeof x);
                if (from > 0) {
                    Bits lane;
#pragma GCC unroll 8
                    for (int i = 0; i < L; ++i) lane[i] = i;
                    x = lane >= from ? x : Vec{};
                }
#pragma GCC unroll 3
                for (int c = 0; c < 3; ++c) acc[n][c][part] += weights[c] * x;
            }
        };
        int k = 0;
#pragma GCC unroll 4
        for (; k + 2 * L <= count; k += 2 * L) {
            chunk(0, k, 0);
            chunk(1, k + L, 0);
        }
        if (k + L <= count) {
            chunk(0, k, 0);
            k += L;
        }
        if (k < count) chunk(1, count - L, k - (count - L));
#pragma GCC unroll 2
        for (int n = 0; n < N; ++n) {
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                double lanes[L];
                const Vec both = acc[n][c][0] + acc[n][c][1];
                std::memcpy(lanes, &both, sizeof lanes);
#pragma GCC unroll 3
                for (int width = L / 2; width >= 1; width /= 2)
#pragma GCC unroll 4
                    for (int i = 0; i < width; ++i) lanes[i] += lanes[i + width];
                total[n][c] = lanes[0];
            }
        }
    } else {
#pragma GCC unroll 2
        for (int n = 0; n < N; ++n)
#pragma GCC unroll 3
            for (int c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (int k = 0; k < count; ++k) sum += w[c][k] * v[n][k];
                total[n][c] = sum;
            }
    }
    const int last = first + count - 1;
#pragma GCC unroll 2
    for (int n = 0; n < N; ++n)
#pragma GCC unroll 3
        for (int c = 0; c < 3; ++c) {
            const double sum =
                (total[n][c] + v[n][0] * f.below[c][first] + v[n][count - 1] * f.above[c][last]) * scale;
            out[n][c] = kClamp && sum < 0.0 && sum > kMinusInfinity ? 0.0 : sum;
        }
}

// The count of values the instruments deliver (360..740 nm), for which the
// sums are compiled with the count known.
constexpr int kInstrumentCount = 39;

// One spectrum and two, as the routines below take them.
template <class Vec, int N, bool kClamp = true>
inline __attribute__((always_inline)) void SumsOf(const FoldedTables& f, int first, int count,
                                                   const double* const* v, double scale, double* const* out) {
    if (count == kInstrumentCount)
        WeightedSumsBody<Vec, N, kInstrumentCount, kClamp>(f, first, count, v, scale, out);
    else
        WeightedSumsBody<Vec, N, 0, kClamp>(f, first, count, v, scale, out);
}
template <class Vec>
inline __attribute__((always_inline)) void OneBody(const FoldedTables& f, int first, int count, const double* v,
                                                    double scale, double* out) {
    const double* const values[1] = {v};
    double* const sums[1] = {out};
    SumsOf<Vec, 1>(f, first, count, values, scale, sums);
}
template <class Vec>
inline __attribute__((always_inline)) void TwoBody(const FoldedTables& f, int first, int count, const double* v0,
                                                    const double* v1, double* out0, double* out1) {
    const double* const values[2] = {v0, v1};
    double* const sums[2] = {out0, out1};
    SumsOf<Vec, 2>(f, first, count, values, 1.0, sums);
}

// CIEDE2000 of two spectra: their sums handed on in registers.
template <class Vec>
inline __attribute__((always_inline)) int TwoCiede2000Body(const FoldedTables& f, int first, int count,
                                                            const double* v0, const double* v1,
                                                            const double* params, double* out) {
    double t[3], s[3];
    TwoBody<Vec>(f, first, count, v0, v1, t, s);
    if (!FiniteSums(t) || !FiniteSums(s)) return 0;
    return Ciede2000OfXyz(t[0], t[1], t[2], s[0], s[1], s[2], f.inverseWhite, params, out);
}

// X, Y, Z of n spectra (spectrum i at v + i * stride) into xyz, n rows of
// three, each the same as alone (scale 1), and whether each spectrum's sums
// are finite into finite[i].  Every value enters each sum as a product
// with a weight (zero included), so a value that is infinite or NaN makes
// the sums infinite or NaN, as does an overflow; the test comes before a
// negative sum is set to 0, which would hide minus infinity.
template <class Vec>
inline __attribute__((always_inline)) void RowsBody(const FoldedTables& f, int first, int count, const double* v,
                                                     std::ptrdiff_t stride, int n, double* xyz,
                                                     unsigned char* finite) {
    for (int i = 0; i < n; ++i) {
        const double* const values[1] = {v + i * stride};
        double* const row = xyz + 3 * i;
        double* const sums[1] = {row};
        SumsOf<Vec, 1, false>(f, first, count, values, 1.0, sums);
        finite[i] = std::isfinite(row[0]) && std::isfinite(row[1]) && std::isfinite(row[2]);
        for (int c = 0; c < 3; ++c) row[c] = row[c] < 0.0 ? 0.0 : row[c];
    }
}

// X, Y, Z of n pairs of spectra (pair i at vT + i * strideT and
// vS + i * strideS) into xyzT and xyzS, and whether each side's sums are
// finite: RowsBody for both sides in one pass, each weight read once for
// the two spectra (as TwoBody reads them).
template <class Vec>
inline __attribute__((always_inline)) void PairRowsBody(const FoldedTables& f, int first, int count,
                                                         const double* vT, std::ptrdiff_t strideT,
                                                         const double* vS, std::ptrdiff_t strideS, int n,
                                                         double* xyzT, double* xyzS, unsigned char* finiteT,
                                                         unsigned char* finiteS) {
    for (int i = 0; i < n; ++i) {
        const double* const values[2] = {vT + i * strideT, vS + i * strideS};
        double* const rows[2] = {xyzT + 3 * i, xyzS + 3 * i};
        SumsOf<Vec, 2, false>(f, first, count, values, 1.0, rows);
        unsigned char* const finite[2] = {finiteT + i, finiteS + i};
        for (int side = 0; side < 2; ++side) {
            double* const row = rows[side];
            *finite[side] = std::isfinite(row[0]) && std::isfinite(row[1]) && std::isfinite(row[2]);
            for (int c = 0; c < 3; ++c) row[c] = row[c] < 0.0 ? 0.0 : row[c];
        }
    }
}

struct SumsRoutines {
    // X, Y, Z of one spectrum, times scale, into out.
    void (*one)(const FoldedTables&, int first, int count, const double* v, double scale, double* out);
    // X, Y, Z of two spectra (scale 1) into out0 and out1.
    void (*two)(const FoldedTables&, int first, int count, const double* v0, const double* v1, double* out0,
                double* out1);
    // CIEDE2000 of two spectra (Ciede2000OfXyz on the sums of two).
    int (*twoCiede2000)(const FoldedTables&, int first, int count, const double* v0, const double* v1,
                        const double* params, double* out);
    // X, Y, Z of n spectra and whether each is finite (RowsBody).
    void (*rows)(const FoldedTables&, int first, int count, const double* v, std::ptrdiff_t stride, int n,
                 double* xyz, unsigned char* finite);
    // The same of n pairs of spectra (PairRowsBody).
    void (*pairRows)(const FoldedTables&, int first, int count, const double* vT, std::ptrdiff_t strideT,
                     const double* vS, std::ptrdiff_t strideS, int n, double* xyzT, double* xyzS,
                     unsigned char* finiteT, unsigned char* finiteS);
};

// The routines of one vector width, compiled for the processor
// features given (the attribute before each function).
#define VELTO_SUMS_ROUTINES(Name, Vec, ...)                                                                      \
    __VA_ARGS__ void One##Name(const FoldedTables& f, int first, int count, const double* v, double scale,      \
                               double* out) {                                                                   \
        OneBody<Vec>(f, first, count, v, scale, out);                                                           \
    }                                                                                                           \
    __VA_ARGS__ void Two##Name(const FoldedTables& f, int first, int count, const double* v0, const double* v1, \
                               double* out0, double* out1) {                                                    \
        TwoBody<Vec>(f, first, count, v0, v1, out0, out1);                                                      \
    }                                                                                                           \
    __VA_ARGS__ int TwoCiede2000##Name(const FoldedTables& f, int first, int count, const double* v0,           \
                                       const double* v1, const double* params, double* out) {                   \
        return TwoCiede2000Body<Vec>(f, first, count, v0, v1, params, out);                                     \
    }                                                                                                           \
    __VA_ARGS__ void Rows##Name(const FoldedTables& f, int first, int count, const double* v,                   \
                                std::ptrdiff_t stride, int n, double* xyz, unsigned char* finite) {             \
        RowsBody<Vec>(f, first, count, v, stride, n, xyz, finite);                                              \
    }                                                                                                           \
    __VA_ARGS__ void PairRows##Name(const FoldedTables& f, int first, int count, const double* vT,              \
                                    std::ptrdiff_t strideT, const double* vS, std::ptrdiff_t strideS, int n,    \
                                    double* xyzT, double* xyzS, unsigned char* finiteT,                         \
                                    unsigned char* finiteS) {                                                   \
        PairRowsBody<Vec>(f, first, count, vT, strideT, vS, strideS, n, xyzT, xyzS, finiteT, finiteS);          \
    }                                                                                                           \
    constexpr SumsRoutines k##Name##Sums{One##Name, Two##Name, TwoCiede2000##Name, Rows##Name, PairRows##Name};

// The baseline (two lanes, SSE2 on x86-64) and, on x86 processors that
// have them, AVX2 (four lanes) and AVX-512 (eight), both with fused
// multiply-add.  All add the same terms; only the grouping of the partial
// sums and the rounding of the products differ, by the last bits.
VELTO_SUMS_ROUTINES(Baseline, Vec2)
#if defined(__x86_64__) || defined(__i386__)
VELTO_SUMS_ROUTINES(Avx2, Vec4, __attribute__((target("avx2,fma"))))
VELTO_SUMS_ROUTINES(Avx512, Vec8, __attribute__((target("avx512f,avx512dq,avx2,fma"))))
#endif
#undef VELTO_SUMS_ROUTINES

SumsRoutines ChooseSums() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    const bool fused = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (fused && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) return kAvx512Sums;
    if (fused) return kAvx2Sums;
#endif
    return kBaselineSums;
}

// Chosen once when the library loads.
const SumsRoutines kSums = ChooseSums();

const SumsRoutines& Sums() { return kSums; }

void WeightedSums(const FoldedTables& f, int first, int count, const double* v, double scale, double* out) {
    Sums().one(f, first, count, v, scale, out);
}

// L*a*b* of X, Y, Z under the tables' white point (never zero), by the
// reciprocals of the white point.  On failure the three outputs are FLT_MAX.
int LabOfXyz(const FoldedTables& tables, const double* xyz, double* out) {
    return LabOfXyzValues(xyz[0], xyz[1], xyz[2], tables.inverseWhite, out);
}

// Both colours of a pair at once, each the same as alone.
int LabPairOfXyz(const FoldedTables& tables, const double* xyzT, const double* xyzS, double* outT, double* outS) {
    const double* inv = tables.inverseWhite;
    const double ratiosT[3] = {xyzT[0] * inv[0], xyzT[1] * inv[1], xyzT[2] * inv[2]};
    const double ratiosS[3] = {xyzS[0] * inv[0], xyzS[1] * inv[1], xyzS[2] * inv[2]};
    return LabPairFromRatios(ratiosT, ratiosS, outT, outS);
}

// Interface colour-space code -> engine representation.
struct ColorSpaceRow {
    int interfaceCode;  // VeltoColorSpace
    int code;
};
constexpr ColorSpaceRow kColorSpaceTable[] = {
    {4, kColorRepXyz}, {0, kColorRepLab}, {1, kColorRepLch}, {2, kColorRepHunter}, {3, kColorRepYxy},
};

using DifferenceRoutine = int (*)(const double* t, const double* s, const double* params, double* out);

struct EquationRow {
    int interfaceCode;  // VeltoEquation, -1 where none selects the row
    int code;
    int source;
    DifferenceRoutine routine;
};
constexpr EquationRow kEquationTable[] = {
    {0, kColorDiffDeltaEab, kColorRepLab, DeltaEab},
    {2, kColorDiffCie94, kColorRepLab, DeltaE94},
    {-1, kColorDiffDin99, kColorRepLab, DeltaEDin99},
    {3, kColorDiffCiede2000, kColorRepLab, DeltaE2000},
    {1, kColorDiffCmc, kColorRepLab, DeltaECmc},
    {4, kColorDiffHunter, kColorRepHunter, DeltaEHunter},
    {7, kColorDiffDin99o, kColorRepLab, DeltaEDin99o},
    {8, kColorDiffFmc2, kColorRepXyz, DeltaEFmc2},
    {9, kColorDiffCie94Geometric, kColorRepLab, DeltaE94Geometric},
};

// A table's rows indexed by their interface codes 0 .. Codes - 1 (nullptr
// where no row has the code), so a call finds its row without a search.
template <int Codes, typename Row, std::size_t N>
constexpr std::array<const Row*, Codes> IndexByInterfaceCode(const Row (&table)[N]) {
    std::array<const Row*, Codes> index{};
    for (const Row& row : table)
        if (row.interfaceCode >= 0) index[static_cast<std::size_t>(row.interfaceCode)] = &row;
    return index;
}
constexpr auto kColorSpaceOfInterface = IndexByInterfaceCode<5>(kColorSpaceTable);
constexpr auto kEquationOfInterface = IndexByInterfaceCode<10>(kEquationTable);

template <typename Row, std::size_t Codes>
const Row* FindByInterfaceCode(const std::array<const Row*, Codes>& index, int interfaceCode) {
    return static_cast<unsigned>(interfaceCode) < Codes ? index[static_cast<std::size_t>(interfaceCode)] : nullptr;
}

int ToTableSet(int observer) {
    switch (observer) {
        case 0: return kColorTableSet2Degree;
        case 1: return kColorTableSet10Degree;
        default: return 0;
    }
}

}  // namespace

std::int16_t ToEngineIlluminant(int interfaceCode) {
    if (interfaceCode < 0 || interfaceCode > kColorMaxInterfaceIlluminant) return -1;
    return kEngineOfInterface[static_cast<std::size_t>(interfaceCode)];
}

const double* GetWhitePoint(int tableSet, int engineId) {
    const WeightingTableEntry* e = FindTables(tableSet, engineId);
    return e ? e->whitePoint : nullptr;
}

int GetWeightingTables(int tableSet, int engineId, const double** wx, const double** wy, const double** wz) {
    const WeightingTableEntry* e = FindTables(tableSet, engineId);
    if (wx) *wx = e ? e->wx : nullptr;
    if (wy) *wy = e ? e->wy : nullptr;
    if (wz) *wz = e ? e->wz : nullptr;
    return e ? 1 : 0;
}

int SpectrumValueCount(int startNm, int endNm, int stepNm) {
    if (stepNm != kColorGridStep) return 0;
    if (startNm < kColorGridStart || endNm > kColorGridEnd || endNm < startNm) return 0;
    if ((startNm - kColorGridStart) % kColorGridStep != 0 || (endNm - kColorGridStart) % kColorGridStep != 0)
        return 0;
    return (endNm - startNm) / kColorGridStep + 1;
}

int SpreadSpectrum(int startNm, int endNm, int stepNm, double* buffer) {
    const int count = SpectrumValueCount(startNm, endNm, stepNm);
    if (count == 0 || !buffer) return 0;
    double in[kColorGridSize];
    std::memcpy(in, buffer, sizeof(double) * static_cast<std::size_t>(count));
    const int first = (startNm - kColorGridStart) / kColorGridStep;  // grid index of start
    // Grid points below start take the first value, those above end the last.
    for (int i = 0; i < kColorGridSize; ++i) buffer[i] = in[std::clamp(i - first, 0, count - 1)] * 1000.0;
    return 1;
}

int CalcXyzFromSpectrum(int tableSet, int engineId, const ColorData& spectrum, double* out) {
    if (spectrum.kind != kColorKindSpectrum || spectrum.start != kColorGridStart || spectrum.end != kColorGridEnd ||
        spectrum.step != kColorGridStep || !spectrum.values || !out)
        return 0;
    const FoldedTables* f = FindFolded(tableSet, engineId);
    if (!f) return 0;
    double xyz[3];
    WeightedSums(*f, 0, kColorGridSize, spectrum.values, 0.001, xyz);
    if (!FiniteSums(xyz)) return 0;
    std::copy(xyz, xyz + 3, out);
    return 1;
}

namespace {

// The colour `target` of X, Y, Z under the tables into out (three values):
// 1, or 0 for a target that is not a colour or a failed conversion (out then
// holds FLT_MAX, except for L*C*h, which leaves out unchanged when its
// L*a*b* fails).
inline int ColourOfXyzInto(const FoldedTables& tables, int target, const double* xyz, double* out) {
    switch (target) {
        case kColorRepXyz:
            std::copy(xyz, xyz + 3, out);
            return 1;
        case kColorRepLab:
            return LabOfXyz(tables, xyz, out);
        case kColorRepLch: {
            double lab[3];
            if (!LabOfXyz(tables, xyz, lab)) return 0;
            LabToLch(lab, out);
            return 1;
        }
        case kColorRepYxy:
            return XyzToYxy(xyz, out);
        case kColorRepHunter:
            return XyzToHunterLab(xyz, tables.entry->whitePoint, out);
        default:
            return 0;
    }
}

// The colour `target` of X, Y, Z under the tables, in the slot; nullptr for
// a target that is not a colour or a failed conversion.
inline const ColorData* ColourOfXyz(ColorSlot& slot, const FoldedTables& tables, int target, const double* xyz) {
    if (!ColourOfXyzInto(tables, target, xyz, slot.buffer)) return nullptr;
    const std::int16_t kind = target == kColorRepXyz ? kColorKindTristimulus : kColorKindTriple;
    slot.record = {kind, 0, 0, 0, slot.buffer};
    return &slot.record;
}

// The colour `target` of `count` values from grid index `first`, in the
// slot, computed from the values where they are; nullptr for a target that
// is not a colour or a failed conversion.
const ColorData* PrepareColour(ColorSlot& slot, const FoldedTables& tables, int target, int first, int count,
                               const double* values) {
    double xyz[3];
    WeightedSums(tables, first, count, values, 1.0, xyz);
    if (!FiniteSums(xyz)) return nullptr;
    return ColourOfXyz(slot, tables, target, xyz);
}

// PrepareColorData with the tables already found (tables may be null when
// the target is the spectrum itself).  Only the spectrum target spreads the
// values onto the grid.
const ColorData* Prepare(ColorSlot& slot, const FoldedTables* tables, int target, const ColorData* input) {
    if (!input || !input->values || input->kind != kColorKindSpectrum) return nullptr;
    const int count = SpectrumValueCount(input->start, input->end, input->step);
    if (count == 0 || input->values[0] == kColorNoData) return nullptr;
    if (target == kColorRepSpectrum) {
        // The input may already live in this slot's buffer.
        std::memmove(slot.buffer, input->values, sizeof(double) * static_cast<std::size_t>(count));
        SpreadSpectrum(input->start, input->end, input->step, slot.buffer);
        slot.record = {kColorKindSpectrum, kColorGridStart, kColorGridEnd, kColorGridStep, slot.buffer};
        return &slot.record;
    }
    if (!tables) return nullptr;
    return PrepareColour(slot, *tables, target, (input->start - kColorGridStart) / kColorGridStep, count,
                         input->values);
}

// The tables of an interface observer and illuminant code, or nullptr.
// The derived tables are indexed by the interface codes themselves.
const FoldedTables* FindInterfaceTables(int observer, int illuminant) {
    const int tableSet = ToTableSet(observer);
    if (tableSet == 0 || ToEngineIlluminant(illuminant) < 0) return nullptr;
    const FoldedTables& f = Folded()[static_cast<std::size_t>(tableSet - 1)][static_cast<std::size_t>(illuminant)];
    return f.entry ? &f : nullptr;
}

}  // namespace

const ColorData* PrepareColorData(ColorSlot& slot, int tableSet, int engineId, int target, const ColorData* input) {
    return Prepare(slot, FindFolded(tableSet, engineId), target, input);
}

int CalcColorFromSpectrum(int observer, int illuminant, int colorSpace, int startNm, int endNm,
                          const double* spectrum, double* out) {
    const FoldedTables* tables = FindInterfaceTables(observer, illuminant);
    if (!tables) return 0;
    const ColorSpaceRow* row = FindByInterfaceCode(kColorSpaceOfInterface, colorSpace);
    if (!row || !out || !spectrum) return 0;
    const int count = SpectrumValueCount(startNm, endNm, kColorGridStep);
    if (count == 0) return 0;

    // No data: a first value of FLT_MAX (which covers the no-data record,
    // whose first three values are FLT_MAX).
    if (spectrum[0] == kColorNoData) return 0;

    // Straight from the sums to the caller's output.
    double xyz[3];
    WeightedSums(*tables, (startNm - kColorGridStart) / kColorGridStep, count, spectrum, 1.0, xyz);
    if (!FiniteSums(xyz)) return 0;
    return ColourOfXyzInto(*tables, row->code, xyz, out);
}

int CalcEquationFromSpectra(int observer, int illuminant, int equation, int startNm, int endNm,
                            const double* standard, const double* sample, const double* parameters, double* out) {
    const FoldedTables* tables = FindInterfaceTables(observer, illuminant);
    if (!tables) return 0;
    const EquationRow* row = FindByInterfaceCode(kEquationOfInterface, equation);
    if (!row || !out || !standard || !sample) return 0;
    const int count = SpectrumValueCount(startNm, endNm, kColorGridStep);
    if (count == 0 || standard[0] == kColorNoData || sample[0] == kColorNoData) return 0;

    // Both spectra in one pass over the weighting tables.
    const int first = (startNm - kColorGridStart) / kColorGridStep;
    // The most used difference: from the sums to the result in registers.
    if (row->code == kColorDiffCiede2000) return Sums().twoCiede2000(*tables, first, count, standard, sample, parameters, out);
    double xyzT[3], xyzS[3];
    Sums().two(*tables, first, count, standard, sample, xyzT, xyzS);
    if (!FiniteSums(xyzT) || !FiniteSums(xyzS)) return 0;
    if (row->source == kColorRepLab) {
        // The common case without the slots: both colours straight to L*a*b*.
        double labT[3], labS[3];
        if (!LabPairOfXyz(*tables, xyzT, xyzS, labT, labS)) return 0;
        return row->routine(labT, labS, parameters, out);
    }
    ColorSlot slots[2];
    const ColorData* t = ColourOfXyz(slots[0], *tables, row->source, xyzT);
    if (!t) return 0;
    const ColorData* s = ColourOfXyz(slots[1], *tables, row->source, xyzS);
    if (!s) return 0;
    return row->routine(t->values, s->values, parameters, out);
}

// ------------------------------------------------- colour over runs of spectra
namespace {

// Rows a block: the sums, colours and outcomes of a block stay in the
// first-level cache between the steps.
constexpr int kBlockRows = 64;

constexpr std::int32_t kRowOk = 0;
constexpr std::int32_t kRowFailed = 200;

bool StrideAccepted(std::int32_t stride, int count) { return stride == 0 || stride >= count; }

// Parameters of the equations that take them, checked once for a whole
// run: positive finite numbers, as each formula's own check wants them.
bool ParametersAccepted(int code, const double* parameters) {
    if (!parameters) return true;
    int n = 0;
    switch (code) {
        case kColorDiffCmc: n = 2; break;
        case kColorDiffCie94:
        case kColorDiffCiede2000:
        case kColorDiffCie94Geometric: n = 3; break;
        default: return true;
    }
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(parameters[i]) || !(parameters[i] > 0.0)) return false;
    return true;
}

// X, Y, Z of rows b .. b + n - 1, and whether each row is usable: its
// values all finite (its sums finite) and holding data (no FLT_MAX first).
void BlockSums(const FoldedTables& tables, int first, int count, const double* spectra, std::int32_t stride,
               std::int32_t b, int n, double* xyz, unsigned char* usable) {
    const std::ptrdiff_t step = stride;
    Sums().rows(tables, first, count, spectra + b * step, step, n, xyz, usable);
    for (int i = 0; i < n; ++i)
        if (spectra[(b + i) * step] == kColorNoData) usable[i] = 0;
}

// The same of rows b .. b + n - 1 of two sides, summed in one pass.
void BlockPairSums(const FoldedTables& tables, int first, int count, const double* standards,
                   std::int32_t standardStride, const double* samples, std::int32_t sampleStride, std::int32_t b,
                   int n, double* xyzT, double* xyzS, unsigned char* usableT, unsigned char* usableS) {
    const std::ptrdiff_t stepT = standardStride, stepS = sampleStride;
    Sums().pairRows(tables, first, count, standards + b * stepT, stepT, samples + b * stepS, stepS, n, xyzT, xyzS,
                    usableT, usableS);
    for (int i = 0; i < n; ++i) {
        if (standards[(b + i) * stepT] == kColorNoData) usableT[i] = 0;
        if (samples[(b + i) * stepS] == kColorNoData) usableS[i] = 0;
    }
}

// Row i of a block settled: kept when usable and every value finite, else
// FLT_MAX; its status; false when it failed.
inline bool Settle(double* row, int width, bool usable, std::int32_t* status) {
    bool ok = usable;
    for (int k = 0; k < width; ++k) ok = ok && std::isfinite(row[k]);
    if (!ok) std::fill(row, row + width, kColorNoData);
    if (status) *status = ok ? kRowOk : kRowFailed;
    return ok;
}

// The spectra of one side of a run: a block's sums, or for a stride of 0
// the one spectrum's sums computed once and repeated.
class RowSource {
public:
    RowSource(const FoldedTables& tables, int first, int count, const double* spectra, std::int32_t stride)
        : tables_(tables), first_(first), count_(count), spectra_(spectra), stride_(stride) {
        if (stride_ == 0) BlockSums(tables_, first_, count_, spectra_, 1, 0, 1, once_, &onceUsable_);
    }
    void Block(std::int32_t b, int n, double* xyz, unsigned char* usable) const {
        if (stride_ != 0) return BlockSums(tables_, first_, count_, spectra_, stride_, b, n, xyz, usable);
        for (int i = 0; i < n; ++i) {
            std::copy(once_, once_ + 3, xyz + 3 * i);
            usable[i] = onceUsable_;
        }
    }

private:
    const FoldedTables& tables_;
    int first_, count_;
    const double* spectra_;
    std::int32_t stride_;
    double once_[3] = {};
    unsigned char onceUsable_ = 0;
};

const EquationRow* FindEquation(int equation) { return FindByInterfaceCode(kEquationOfInterface, equation); }

int ValuesOf(const EquationRow& row) {
    switch (row.code) {
        case kColorDiffDeltaEab:
        case kColorDiffHunter:
        case kColorDiffDin99:
        case kColorDiffDin99o: return 1;
        default: return 4;
    }
}

}  // namespace

ColorArrayResult CalcColorArray(int observer, int illuminant, int colorSpace, int startNm, int endNm,
                                std::int32_t rows, const double* spectra, std::int32_t stride, double* out,
                                std::int32_t* status) {
    const FoldedTables* tables = FindInterfaceTables(observer, illuminant);
    const ColorSpaceRow* space = FindByInterfaceCode(kColorSpaceOfInterface, colorSpace);
    const int count = SpectrumValueCount(startNm, endNm, kColorGridStep);
    if (!tables || !space || count == 0 || rows < 0 || !StrideAccepted(stride, count)) return kColorArrayRefused;
    if (rows == 0) return kColorArrayDone;
    if (!spectra || !out) return kColorArrayRefused;
    const int first = (startNm - kColorGridStart) / kColorGridStep;
    const RowSource source(*tables, first, count, spectra, stride);
    bool all = true;
    double xyz[3 * kBlockRows];
    unsigned char usable[kBlockRows], done[kBlockRows];
    for (std::int32_t b = 0; b < rows; b += kBlockRows) {
        const int n = static_cast<int>(std::min<std::int32_t>(kBlockRows, rows - b));
        source.Block(b, n, xyz, usable);
        double* o = out + 3 * static_cast<std::ptrdiff_t>(b);
        switch (space->code) {
            case kColorRepLab:
                LabOfXyzRows(xyz, n, tables->inverseWhite, o, done);
                break;
            case kColorRepLch:
                LabOfXyzRows(xyz, n, tables->inverseWhite, xyz, done);
                for (int i = 0; i < n; ++i)
                    if (done[i]) LabToLch(xyz + 3 * i, o + 3 * i);
                break;
            default:
                for (int i = 0; i < n; ++i)
                    done[i] = static_cast<unsigned char>(ColourOfXyzInto(*tables, space->code, xyz + 3 * i, o + 3 * i));
        }
        for (int i = 0; i < n; ++i)
            all &= Settle(o + 3 * i, 3, usable[i] && done[i], status ? status + b + i : nullptr);
    }
    return all ? kColorArrayDone : kColorArrayRowFailed;
}

int EquationValueCount(int equation) {
    const EquationRow* row = FindEquation(equation);
    return row ? ValuesOf(*row) : 0;
}

ColorArrayResult CalcEquationArray(int observer, int illuminant, int equation, int startNm, int endNm,
                                   std::int32_t rows, const double* standards, std::int32_t standardStride,
                                   const double* samples, std::int32_t sampleStride, const double* parameters,
                                   double* out, std::int32_t* status) {
    const FoldedTables* tables = FindInterfaceTables(observer, illuminant);
    const EquationRow* row = FindEquation(equation);
    const int count = SpectrumValueCount(startNm, endNm, kColorGridStep);
    if (!tables || !row || count == 0 || rows < 0 || !StrideAccepted(standardStride, count) ||
        !StrideAccepted(sampleStride, count) || !ParametersAccepted(row->code, parameters))
        return kColorArrayRefused;
    if (rows == 0) return kColorArrayDone;
    if (!standards || !samples || !out) return kColorArrayRefused;
    const int first = (startNm - kColorGridStart) / kColorGridStep;
    const int width = ValuesOf(*row);
    const RowSource sourceT(*tables, first, count, standards, standardStride);
    const RowSource sourceS(*tables, first, count, samples, sampleStride);
    bool all = true;
    double xyzT[3 * kBlockRows], xyzS[3 * kBlockRows];
    unsigned char usableT[kBlockRows], usableS[kBlockRows], doneT[kBlockRows], doneS[kBlockRows],
        done[kBlockRows];
    for (std::int32_t b = 0; b < rows; b += kBlockRows) {
        const int n = static_cast<int>(std::min<std::int32_t>(kBlockRows, rows - b));
        if (standardStride != 0 && sampleStride != 0) {
            BlockPairSums(*tables, first, count, standards, standardStride, samples, sampleStride, b, n, xyzT, xyzS,
                          usableT, usableS);
        } else {
            sourceT.Block(b, n, xyzT, usableT);
            sourceS.Block(b, n, xyzS, usableS);
        }
        double* o = out + width * static_cast<std::ptrdiff_t>(b);
        // Both sides into the equation's source representation, in place.
        if (row->source == kColorRepLab) {
            LabOfXyzRows(xyzT, n, tables->inverseWhite, xyzT, doneT);
            LabOfXyzRows(xyzS, n, tables->inverseWhite, xyzS, doneS);
        } else {
            for (int i = 0; i < n; ++i) {
                doneT[i] = static_cast<unsigned char>(ColourOfXyzInto(*tables, row->source, xyzT + 3 * i, xyzT + 3 * i));
                doneS[i] = static_cast<unsigned char>(ColourOfXyzInto(*tables, row->source, xyzS + 3 * i, xyzS + 3 * i));
            }
        }
        if (row->code == kColorDiffCiede2000) {
            DeltaE2000Rows(xyzT, xyzS, n, parameters, o);
            std::fill(done, done + n, 1);
        } else {
            for (int i = 0; i < n; ++i)
                done[i] = doneT[i] && doneS[i] &&
                          row->routine(xyzT + 3 * i, xyzS + 3 * i, parameters, o + width * i) == 1;
        }
        for (int i = 0; i < n; ++i)
            all &= Settle(o + width * i, width, usableT[i] && usableS[i] && doneT[i] && doneS[i] && done[i],
                          status ? status + b + i : nullptr);
    }
    return all ? kColorArrayDone : kColorArrayRowFailed;
}
