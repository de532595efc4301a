// Colour engine: colour values and colour differences computed on the host
// from spectral reflectance data, with no instrument involved.
//
// Conventions shared by every routine of the engine:
//   - every value is a double;
//   - kColorNoData (FLT_MAX held as a double) marks a spectrum without data
//     (in its first value) and an output value that cannot be computed;
//   - "zero" means a magnitude below kColorZero (2^-52);
//   - reflectance is in percent at 10-nm steps on the grid 360..780 nm;
//   - every difference is sample minus standard.
//
// The engine keeps no state of its own beyond read-only tables derived from
// the weighting tables when the library loads: a calculation works in slots
// that live on its caller's stack, so calculations on different threads
// never interfere, and no calculation allocates memory.
#pragma once

#include <cstdint>

inline constexpr double kColorNoData = 3.4028234663852886e38;  // FLT_MAX
inline constexpr double kColorZero = 2.220446049250313e-16;    // 2^-52

// The engine's spectral grid: 43 wavelengths 360, 370, ..., 780 nm.
inline constexpr int kColorGridStart = 360;
inline constexpr int kColorGridEnd = 780;
inline constexpr int kColorGridStep = 10;
inline constexpr int kColorGridSize = 43;

// Table sets, selected by the interface observer code (0 -> 1, 1 -> 2).
inline constexpr int kColorTableSet2Degree = 1;   // CIE 1931 2-degree observer
inline constexpr int kColorTableSet10Degree = 2;  // CIE 1964 10-degree observer

// Representation codes: what a ColorData record (or a calculation's target)
// holds.
enum ColorRepresentation : int {
    kColorRepSpectrum = 0,   // the spread spectrum on the 43-point grid
    kColorRepXyz = 1000,     // X, Y, Z
    kColorRepLab = 1100,     // L*, a*, b* (CIE 1976)
    kColorRepLch = 1200,     // L*, C*, h
    kColorRepYxy = 1300,     // Y, x, y
    kColorRepHunter = 1600,  // Hunter L, a, b
};

// Difference codes of the equation table.
enum ColorDifferenceCode : int {
    kColorDiffDeltaEab = -6000,  // CIE 1976
    kColorDiffCmc = -6001,       // CMC(l:c)
    kColorDiffCie94 = -6002,     // CIE 94
    kColorDiffCiede2000 = -6003,
    kColorDiffHunter = -6004,
    kColorDiffDin99 = -6005,  // no interface code selects it
    kColorDiffFmc2 = -6006,
    kColorDiffDin99o = -6009,
    kColorDiffCie94Geometric = -6010,  // CIE 94 on the geometric mean chroma
};

// What a ColorData record carries.
enum ColorDataKind : std::int16_t {
    kColorKindSpectrum = 1,     // spectral values from start to end at step
    kColorKindTristimulus = 2,  // X, Y, Z
    kColorKindTriple = 3,       // L*a*b*, L*C*h, Hunter Lab or Yxy
};

// One colour quantity passed between the engine's steps.  A spectrum holds
// (end - start) / step + 1 values; tristimulus values and triples hold three.
struct ColorData {
    std::int16_t kind = 0;
    std::int16_t start = 0;  // nm, spectra only
    std::int16_t end = 0;    // nm, spectra only
    std::int16_t step = 0;   // nm, spectra only; always 10
    const double* values = nullptr;
};

// A working slot: one record and the buffer it points at once prepared.
// The buffer receives the spread spectrum, or the tristimulus values or the
// derived triple (computed from the input's values where they are).
struct ColorSlot {
    ColorData record;
    double buffer[kColorGridSize];
};

// Interface illuminant code (VeltoIlluminant) -> engine illuminant id, or -1
// for a code the engine does not know (0, 14, 24 and above, negative codes).
std::int16_t ToEngineIlluminant(int interfaceCode);

// White point X, Y, Z (Y = 100) of a table set and engine id, or nullptr.
const double* GetWhitePoint(int tableSet, int engineId);

// The weighting tables Wx, Wy, Wz (43 values each, 360..780 nm) of a table
// set and engine id.  Returns 1 and sets the three pointers, or returns 0 and
// sets them to nullptr when the pair has no tables.  A null out-pointer is
// skipped.
int GetWeightingTables(int tableSet, int engineId, const double** wx, const double** wy, const double** wz);

// Number of values a spectral record from startNm to endNm at stepNm holds,
// or 0 when the range is not one the engine accepts: both ends on the grid,
// 360 <= start <= end <= 780, step 10.
int SpectrumValueCount(int startNm, int endNm, int stepNm);

// Rewrites buffer, whose first (end - start) / step + 1 entries hold the
// values of a spectrum from start to end, as the 43 grid values times 1000:
// grid points below start take the first value, those above end the last.
// Returns 1, or 0 (buffer untouched) for a range SpectrumValueCount refuses
// or a null buffer.
int SpreadSpectrum(int startNm, int endNm, int stepNm, double* buffer);

// Tristimulus sums of a spread spectrum (a kind-1 record covering the whole
// grid, values times 1000 as SpreadSpectrum leaves them).  Returns 1 with X,
// Y, Z in out (a negative sum becomes 0), or 0 with nothing written when the
// record is not such a spectrum or the pair has no tables.
int CalcXyzFromSpectrum(int tableSet, int engineId, const ColorData& spectrum, double* out);

// Brings a spectral record into the representation `target` in the slot.
// Returns the slot's record, or nullptr when the input is missing, has
// FLT_MAX as first value, is not a valid spectrum, the target code is
// unknown or the colour-space conversion fails.
const ColorData* PrepareColorData(ColorSlot& slot, int tableSet, int engineId, int target, const ColorData* input);

// One spectrum to one colour space.  observer: VeltoObserver (0 2-degree,
// 1 10-degree); illuminant: VeltoIlluminant; colorSpace: VeltoColorSpace
// (0 L*a*b*, 1 L*C*h, 2 Hunter Lab, 3 Yxy, 4 XYZ).  Returns 1 with three
// values in out, or 0.
int CalcColorFromSpectrum(int observer, int illuminant, int colorSpace, int startNm, int endNm,
                          const double* spectrum, double* out);

// A standard and a sample spectrum (sharing start and end) to one colour
// difference.  equation: VeltoEquation (0 dE*ab, 1 CMC, 2 dE*94, 3 dE00,
// 4 Hunter, 7 DIN99o, 8 FMC-2, 9 dE*94 on the geometric mean chroma).
// parameters may be null (formula defaults).  Returns 1 with the total in
// out[0] and, for the four-value formulas, the terms in out[1..3]; or 0.
int CalcEquationFromSpectra(int observer, int illuminant, int equation, int startNm, int endNm,
                            const double* standard, const double* sample, const double* parameters, double* out);

// Colour over runs of spectra: row i of the spectra starts at
// spectra + i * stride (stride 0: every row reads the same spectrum; else
// at least the spectrum's value count).  Each row's values equal those of
// the one-spectrum entry point, and each row has its own outcome: a row
// fails on no data (FLT_MAX first), a value that is not finite, a colour
// that cannot be computed or a result that is not finite; its values are
// then FLT_MAX and its status 200, and the other rows go on.  The
// arguments shared by every row are checked once, before any row.
enum ColorArrayResult : int {
    kColorArrayRefused = 0,    // an argument refused: nothing written
    kColorArrayDone = 1,       // every row computed (status 0 each)
    kColorArrayRowFailed = 2,  // at least one row failed (status 200)
};

// The colours of `rows` spectra into out, rows of three values; status
// (may be null) receives 0 or 200 a row.
ColorArrayResult CalcColorArray(int observer, int illuminant, int colorSpace, int startNm, int endNm,
                                std::int32_t rows, const double* spectra, std::int32_t stride, double* out,
                                std::int32_t* status);

// Values a row of the difference `equation` (VeltoEquation) holds: 1 or
// 4, or 0 for an equation the engine does not compute.
int EquationValueCount(int equation);

// The differences of `rows` pairs (standard row i against sample row i)
// into out, rows of EquationValueCount(equation) values; status as above.
// Parameters as for CalcEquationFromSpectra, checked once.
ColorArrayResult CalcEquationArray(int observer, int illuminant, int equation, int startNm, int endNm,
                                   std::int32_t rows, const double* standards, std::int32_t standardStride,
                                   const double* samples, std::int32_t sampleStride, const double* parameters,
                                   double* out, std::int32_t* status);
