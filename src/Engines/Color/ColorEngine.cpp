#include "Engines/Color/ColorEngine.h"

#include <algorithm>
#include <array>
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
// tristimulus sums use: divided by 100 and interleaved (X, Y, Z and a zero
// per wavelength, so one vector operation weights all three), with the
// running sums from each end.  A spectrum that starts above 360 nm repeats
// its first value down to 360 nm, which is the first value times the sum of
// the weights up to its start (head); likewise its last value up to 780 nm
// (tail).  So no spectrum is ever copied onto the full grid.
struct FoldedTables {
    using Weights = double[4];
    const WeightingTableEntry* entry = nullptr;  // nullptr: the pair has no tables
    double inverseWhite[3];                      // 1 / Xn, 1 / Yn, 1 / Zn
    alignas(32) Weights w[kColorGridSize];
    alignas(32) Weights head[kColorGridSize];      // head[i] = w[0] + ... + w[i]
    alignas(32) Weights tail[kColorGridSize + 1];  // tail[i] = w[i] + ... + w[42]; tail[43] = 0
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
                double sum = 0.0;
                for (int i = 0; i < kColorGridSize; ++i) {
                    f.w[i][c] = tables[c][i] * 0.01;
                    f.head[i][c] = sum += f.w[i][c];
                }
                sum = 0.0;
                for (int i = kColorGridSize - 1; i >= 0; --i) f.tail[i][c] = sum += f.w[i][c];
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

// X, Y, Z of N spectra of `count` values each starting at grid index
// `first`, as if spread over the whole grid, each times `scale`; a negative
// sum becomes 0.  Each value times its interleaved weights is one operation
// per vector register (two registers of two lanes, or one of four), added
// into one of four independent partial sums so that the additions do not
// wait on each other.  Two spectra (the two sides of a colour difference)
// share each load of the weights and their sums run side by side; each
// spectrum's sums are the same operations in the same order as alone, so a
// colour comes out the same in a difference as on its own.
// Where the processor has fused multiply-add (the AVX2 routines), the
// compiler joins each product and its addition into one operation, without
// rounding the product first (this file is built with floating-point
// contraction; the baseline routines have no such instruction).
using Vec2 = double __attribute__((vector_size(2 * sizeof(double))));
using Vec4 = double __attribute__((vector_size(4 * sizeof(double))));

template <class Vec, int N, int Lanes = sizeof(Vec) / sizeof(double)>
inline __attribute__((always_inline)) void WeightedSumsBody(const FoldedTables& f, int first, int count,
                                                             const double* const* v, double scale,
                                                             double* const* out) {
    constexpr int kParts = 4 / Lanes;
    Vec acc[N][4][kParts] = {};
    // Partial sum `part` += w * v[n][index] for every spectrum n.
    auto add = [&](int part, const FoldedTables::Weights& w, int index) {
#pragma GCC unroll 2
        for (int p = 0; p < kParts; ++p) {
            Vec wv;
            std::memcpy(&wv, w + p * Lanes, sizeof wv);
#pragma GCC unroll 2
            for (int n = 0; n < N; ++n) acc[n][part][p] += wv * v[n][index];
        }
    };
    const int last = first + count - 1;
    if (count == 1) {
        add(0, f.head[first], 0);
        add(1, f.tail[first + 1], 0);
    } else {
        add(0, f.head[first], 0);
        add(1, f.tail[last], count - 1);
        int i = first + 1, index = 1;
        for (; i + 3 < last; i += 4, index += 4)
#pragma GCC unroll 4
            for (int u = 0; u < 4; ++u) add(u, f.w[i + u], index + u);
        for (; i < last; ++i, ++index) add(2, f.w[i], index);
    }
#pragma GCC unroll 2
    for (int n = 0; n < N; ++n) {
        double sums[4];
#pragma GCC unroll 2
        for (int p = 0; p < kParts; ++p) {
            const Vec total = ((acc[n][0][p] + acc[n][1][p]) + (acc[n][2][p] + acc[n][3][p])) * scale;
            std::memcpy(sums + p * Lanes, &total, sizeof total);
        }
        for (int c = 0; c < 3; ++c) out[n][c] = sums[c] < 0.0 ? 0.0 : sums[c];
    }
}

// The baseline (two lanes, SSE2 on x86-64) and, on x86 processors that
// have it, AVX2 with fused multiply-add (four lanes), for one spectrum and
// for two.  Both add the same terms; only the grouping of the partial sums
// and the rounding of the products differ, by the last bits.
template <class Vec>
inline __attribute__((always_inline)) void OneBody(const FoldedTables& f, int first, int count, const double* v,
                                                    double scale, double* out) {
    const double* const values[1] = {v};
    double* const sums[1] = {out};
    WeightedSumsBody<Vec, 1>(f, first, count, values, scale, sums);
}
template <class Vec>
inline __attribute__((always_inline)) void TwoBody(const FoldedTables& f, int first, int count, const double* v0,
                                                    const double* v1, double* out0, double* out1) {
    const double* const values[2] = {v0, v1};
    double* const sums[2] = {out0, out1};
    WeightedSumsBody<Vec, 2>(f, first, count, values, 1.0, sums);
}

// CIEDE2000 of two spectra: their sums handed on in registers.
template <class Vec>
inline __attribute__((always_inline)) int TwoCiede2000Body(const FoldedTables& f, int first, int count,
                                                            const double* v0, const double* v1,
                                                            const double* params, double* out) {
    double t[3], s[3];
    TwoBody<Vec>(f, first, count, v0, v1, t, s);
    return Ciede2000OfXyz(t[0], t[1], t[2], s[0], s[1], s[2], f.inverseWhite, params, out);
}

void OneBaseline(const FoldedTables& f, int first, int count, const double* v, double scale, double* out) {
    OneBody<Vec2>(f, first, count, v, scale, out);
}
void TwoBaseline(const FoldedTables& f, int first, int count, const double* v0, const double* v1, double* out0,
                 double* out1) {
    TwoBody<Vec2>(f, first, count, v0, v1, out0, out1);
}

int TwoCiede2000Baseline(const FoldedTables& f, int first, int count, const double* v0, const double* v1,
                         const double* params, double* out) {
    return TwoCiede2000Body<Vec2>(f, first, count, v0, v1, params, out);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) int TwoCiede2000Avx2(const FoldedTables& f, int first, int count,
                                                         const double* v0, const double* v1, const double* params,
                                                         double* out) {
    return TwoCiede2000Body<Vec4>(f, first, count, v0, v1, params, out);
}
__attribute__((target("avx2,fma"))) void OneAvx2(const FoldedTables& f, int first, int count, const double* v,
                                                 double scale, double* out) {
    OneBody<Vec4>(f, first, count, v, scale, out);
}
__attribute__((target("avx2,fma"))) void TwoAvx2(const FoldedTables& f, int first, int count, const double* v0,
                                                 const double* v1, double* out0, double* out1) {
    TwoBody<Vec4>(f, first, count, v0, v1, out0, out1);
}
#endif

struct SumsRoutines {
    // X, Y, Z of one spectrum, times scale, into out.
    void (*one)(const FoldedTables&, int first, int count, const double* v, double scale, double* out);
    // X, Y, Z of two spectra (scale 1) into out0 and out1.
    void (*two)(const FoldedTables&, int first, int count, const double* v0, const double* v1, double* out0,
                double* out1);
    // CIEDE2000 of two spectra (Ciede2000OfXyz on the sums of two).
    int (*twoCiede2000)(const FoldedTables&, int first, int count, const double* v0, const double* v1,
                        const double* params, double* out);
};

SumsRoutines ChooseSums() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return SumsRoutines{OneAvx2, TwoAvx2, TwoCiede2000Avx2};
#endif
    return SumsRoutines{OneBaseline, TwoBaseline, TwoCiede2000Baseline};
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
    const double ratios[3] = {xyz[0] * tables.inverseWhite[0], xyz[1] * tables.inverseWhite[1],
                              xyz[2] * tables.inverseWhite[2]};
    return LabFromRatios(ratios, out);
}

// Both colours of a pair at once, each the same as alone.
int LabPairOfXyz(const FoldedTables& tables, const double* xyzT, const double* xyzS, double* outT, double* outS) {
    const double* inv = tables.inverseWhite;
    const double ratiosT[3] = {xyzT[0] * inv[0], xyzT[1] * inv[1], xyzT[2] * inv[2]};
    const double ratiosS[3] = {xyzS[0] * inv[0], xyzS[1] * inv[1], xyzS[2] * inv[2]};
    return LabPairFromRatios(ratiosT, ratiosS, outT, outS);
}

// What a colour-space routine needs besides its input record.
struct ColorContext {
    const FoldedTables* tables;
    const double* white;
};

using SpaceRoutine = int (*)(const ColorContext&, const ColorData&, double* out);

int NotTriple(double* out) {
    std::fill(out, out + 3, kColorNoData);
    return 0;
}

int SpaceXyz(const ColorContext&, const ColorData& in, double* out) {
    if (in.kind != kColorKindTristimulus) return 0;
    std::copy(in.values, in.values + 3, out);
    return 1;
}
int SpaceLab(const ColorContext& ctx, const ColorData& in, double* out) {
    return in.kind == kColorKindTristimulus ? LabOfXyz(*ctx.tables, in.values, out) : NotTriple(out);
}
int SpaceLch(const ColorContext&, const ColorData& in, double* out) {
    if (in.kind != kColorKindTriple) return NotTriple(out);
    LabToLch(in.values, out);
    return 1;
}
int SpaceHunter(const ColorContext& ctx, const ColorData& in, double* out) {
    return in.kind == kColorKindTristimulus ? XyzToHunterLab(in.values, ctx.white, out) : NotTriple(out);
}
int SpaceYxy(const ColorContext&, const ColorData& in, double* out) {
    return in.kind == kColorKindTristimulus ? XyzToYxy(in.values, out) : NotTriple(out);
}

struct ColorSpaceRow {
    int interfaceCode;  // VeltoColorSpace
    int code;
    int source;
    SpaceRoutine routine;
};
constexpr ColorSpaceRow kColorSpaceTable[] = {
    {4, kColorRepXyz, kColorRepXyz, SpaceXyz},
    {0, kColorRepLab, kColorRepXyz, SpaceLab},
    {1, kColorRepLch, kColorRepLab, SpaceLch},
    {2, kColorRepHunter, kColorRepXyz, SpaceHunter},
    {3, kColorRepYxy, kColorRepXyz, SpaceYxy},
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
    WeightedSums(*f, 0, kColorGridSize, spectrum.values, 0.001, out);
    return 1;
}

namespace {

// The colour `target` of X, Y, Z under the tables, in the slot; nullptr for
// a target that is not a colour or a failed conversion.
inline const ColorData* ColourOfXyz(ColorSlot& slot, const FoldedTables& tables, int target, const double* xyz) {
    const double* white = tables.entry->whitePoint;
    double* buf = slot.buffer;
    std::int16_t kind = kColorKindTriple;
    switch (target) {
        case kColorRepXyz:
            std::copy(xyz, xyz + 3, buf);
            kind = kColorKindTristimulus;
            break;
        case kColorRepLab:
            if (!LabOfXyz(tables, xyz, buf)) return nullptr;
            break;
        case kColorRepLch:
            if (!LabOfXyz(tables, xyz, buf)) return nullptr;
            LabToLch(buf, buf);
            break;
        case kColorRepYxy:
            if (!XyzToYxy(xyz, buf)) return nullptr;
            break;
        case kColorRepHunter:
            if (!XyzToHunterLab(xyz, white, buf)) return nullptr;
            break;
        default:
            return nullptr;
    }
    slot.record = {kind, 0, 0, 0, buf};
    return &slot.record;
}

// The colour `target` of `count` values from grid index `first`, in the
// slot, computed from the values where they are; nullptr for a target that
// is not a colour or a failed conversion.
const ColorData* PrepareColour(ColorSlot& slot, const FoldedTables& tables, int target, int first, int count,
                               const double* values) {
    double xyz[3];
    WeightedSums(tables, first, count, values, 1.0, xyz);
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

    ColorSlot slot;
    const int first = (startNm - kColorGridStart) / kColorGridStep;
    const ColorData* prepared = PrepareColour(slot, *tables, row->source, first, count, spectrum);
    if (!prepared) return 0;
    const ColorContext ctx{tables, tables->entry->whitePoint};
    return row->routine(ctx, *prepared, out);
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
