#include "Engines/Color/ColorEngine.h"

#include <algorithm>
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

const WeightingTableEntry* FindTables(int tableSet, int engineId) {
    if (tableSet != kColorTableSet2Degree && tableSet != kColorTableSet10Degree) return nullptr;
    for (const IlluminantRow& row : kIlluminantMap) {
        if (row.engineId == engineId) {
            const WeightingTableEntry& e = kWeightingTables[tableSet - 1][row.interfaceCode];
            return e.present ? &e : nullptr;
        }
    }
    return nullptr;
}

// What a colour-space routine needs besides its input record.
struct ColorContext {
    int tableSet;
    int engineId;
    const double* white;
};

using SpaceRoutine = int (*)(const ColorContext&, const ColorData&, double* out);

int NotTriple(double* out) {
    std::fill(out, out + 3, kColorNoData);
    return 0;
}

int SpaceXyz(const ColorContext& ctx, const ColorData& in, double* out) {
    return in.kind == kColorKindSpectrum ? CalcXyzFromSpectrum(ctx.tableSet, ctx.engineId, in, out) : 0;
}
int SpaceLab(const ColorContext& ctx, const ColorData& in, double* out) {
    return in.kind == kColorKindTristimulus ? XyzToLab(in.values, ctx.white, out) : NotTriple(out);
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
    {4, kColorRepXyz, kColorRepSpectrum, SpaceXyz},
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

template <typename Row, std::size_t N>
const Row* FindByInterfaceCode(const Row (&table)[N], int interfaceCode) {
    if (interfaceCode < 0) return nullptr;
    for (const Row& row : table)
        if (row.interfaceCode == interfaceCode) return &row;
    return nullptr;
}

int ToTableSet(int observer) {
    switch (observer) {
        case 0: return kColorTableSet2Degree;
        case 1: return kColorTableSet10Degree;
        default: return 0;
    }
}

// A caller's spectrum as a kind-1 record; false when the range is refused.
bool MakeSpectrum(int startNm, int endNm, const double* values, ColorData& record) {
    if (!values || SpectrumValueCount(startNm, endNm, kColorGridStep) == 0) return false;
    record = {kColorKindSpectrum, static_cast<std::int16_t>(startNm), static_cast<std::int16_t>(endNm),
              static_cast<std::int16_t>(kColorGridStep), values};
    return true;
}

}  // namespace

std::int16_t ToEngineIlluminant(int interfaceCode) {
    for (const IlluminantRow& row : kIlluminantMap)
        if (row.interfaceCode == interfaceCode) return row.engineId;
    return -1;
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
    const WeightingTableEntry* e = FindTables(tableSet, engineId);
    if (!e) return 0;
    const double* w[3] = {e->wx, e->wy, e->wz};
    const double* v = spectrum.values;
    for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int i = 0; i < kColorGridSize; ++i) sum += w[c][i] * v[i] * 0.001 * 0.01;
        out[c] = sum < 0.0 ? 0.0 : sum;
    }
    return 1;
}

const ColorData* PrepareColorData(ColorSlot& slot, int tableSet, int engineId, int target, const ColorData* input) {
    if (!input || !input->values || input->kind != kColorKindSpectrum) return nullptr;
    const int count = SpectrumValueCount(input->start, input->end, input->step);
    if (count == 0 || input->values[0] == kColorNoData) return nullptr;

    // The input may already live in this slot's buffer.
    std::memmove(slot.buffer, input->values, sizeof(double) * static_cast<std::size_t>(count));
    SpreadSpectrum(input->start, input->end, input->step, slot.buffer);
    slot.record = {kColorKindSpectrum, kColorGridStart, kColorGridEnd, kColorGridStep, slot.buffer};
    if (target == kColorRepSpectrum) return &slot.record;

    double xyz[3];
    if (!CalcXyzFromSpectrum(tableSet, engineId, slot.record, xyz)) return nullptr;
    const double* white = GetWhitePoint(tableSet, engineId);
    double* buf = slot.buffer;
    std::int16_t kind = kColorKindTriple;
    switch (target) {
        case kColorRepXyz:
            std::copy(xyz, xyz + 3, buf);
            kind = kColorKindTristimulus;
            break;
        case kColorRepLab:
            if (!XyzToLab(xyz, white, buf)) return nullptr;
            break;
        case kColorRepLch:
            if (!XyzToLab(xyz, white, buf)) return nullptr;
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

int CalcColorFromSpectrum(int observer, int illuminant, int colorSpace, int startNm, int endNm,
                          const double* spectrum, double* out) {
    const int tableSet = ToTableSet(observer);
    if (tableSet == 0) return 0;
    const std::int16_t engineId = ToEngineIlluminant(illuminant);
    if (engineId < 0) return 0;
    const ColorSpaceRow* row = FindByInterfaceCode(kColorSpaceTable, colorSpace);
    if (!row || !out) return 0;
    ColorData record;
    if (!MakeSpectrum(startNm, endNm, spectrum, record)) return 0;

    // No data: the first three values (as far as the spectrum has them) all FLT_MAX.
    const int probe = std::min(3, SpectrumValueCount(startNm, endNm, kColorGridStep));
    if (std::all_of(spectrum, spectrum + probe, [](double v) { return v == kColorNoData; })) return 0;

    ColorSlot slot;
    const ColorData* prepared = PrepareColorData(slot, tableSet, engineId, row->source, &record);
    if (!prepared) return 0;
    const ColorContext ctx{tableSet, engineId, GetWhitePoint(tableSet, engineId)};
    return row->routine(ctx, *prepared, out);
}

int CalcEquationFromSpectra(int observer, int illuminant, int equation, int startNm, int endNm,
                            const double* standard, const double* sample, const double* parameters, double* out) {
    const int tableSet = ToTableSet(observer);
    if (tableSet == 0) return 0;
    const std::int16_t engineId = ToEngineIlluminant(illuminant);
    if (engineId < 0) return 0;
    const EquationRow* row = FindByInterfaceCode(kEquationTable, equation);
    if (!row || !out) return 0;
    ColorData recT, recS;
    if (!MakeSpectrum(startNm, endNm, standard, recT) || !MakeSpectrum(startNm, endNm, sample, recS)) return 0;

    ColorSlot slots[2];
    const ColorData* t = PrepareColorData(slots[0], tableSet, engineId, row->source, &recT);
    if (!t) return 0;
    const ColorData* s = PrepareColorData(slots[1], tableSet, engineId, row->source, &recS);
    if (!s) return 0;
    return row->routine(t->values, s->values, parameters, out);
}
