// Colour values and colour differences of spectra the application supplies.
// No instrument is involved: no registry lookup, no warning test.  The
// engine answers 1 (done) or 0 (refused); every exception, of whatever type,
// also becomes 200, so the only codes are 0 and 200.
#include "Core/Api/ExportsLines.h"
#include "Engines/Color/ColorEngine.h"

namespace {

template <class Calculation>
int EngineResult(Calculation&& calculation) noexcept {
    try {
        return calculation() == 1 ? VELTO_RET_OK : VELTO_RET_ERROR;
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

}  // namespace

VELTO_EXPORT_PLAIN(CalculateColor,
                   (int obs, int ill, int color, int sp, int ep, const double* pIn, double* pOut),
                   (obs, ill, color, sp, ep, pIn, pOut),
                   return EngineResult([&] { return CalcColorFromSpectrum(obs, ill, color, sp, ep, pIn, pOut); });)

VELTO_EXPORT_PLAIN(CalculateEquation,
                   (int obs, int ill, int equation, int sp, int ep, const double* pIn_T, const double* pIn_S,
                    const double* pParam, double* pOut),
                   (obs, ill, equation, sp, ep, pIn_T, pIn_S, pParam, pOut),
                   return EngineResult([&] {
                       return CalcEquationFromSpectra(obs, ill, equation, sp, ep, pIn_T, pIn_S, pParam, pOut);
                   });)

namespace {

// The outcome of a run of rows: every row computed, some row failed (its
// status says which), or the call refused before any row.
template <class Calculation>
int ArrayResult(Calculation&& calculation) noexcept {
    try {
        switch (calculation()) {
            case kColorArrayDone: return VELTO_RET_OK;
            case kColorArrayRowFailed: return VELTO_RET_ERROR;
            default: return VELTO_RET_BAD_PARAM;
        }
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

}  // namespace

VELTO_EXPORT_PLAIN(CalculateColorArray,
                   (int obs, int ill, int color, int sp, int ep, int32_t inCount, const double* pIn,
                    int32_t inStride, double* pOut, int32_t* pStatus),
                   (obs, ill, color, sp, ep, inCount, pIn, inStride, pOut, pStatus),
                   return ArrayResult([&] {
                       return CalcColorArray(obs, ill, color, sp, ep, inCount, pIn, inStride, pOut, pStatus);
                   });)

VELTO_EXPORT_PLAIN(CalculateEquationArray,
                   (int obs, int ill, int equation, int sp, int ep, int32_t inCount, const double* pIn_T,
                    int32_t inStride_T, const double* pIn_S, int32_t inStride_S, const double* pParam,
                    double* pOut, int32_t* pStatus),
                   (obs, ill, equation, sp, ep, inCount, pIn_T, inStride_T, pIn_S, inStride_S, pParam, pOut,
                    pStatus),
                   return ArrayResult([&] {
                       return CalcEquationArray(obs, ill, equation, sp, ep, inCount, pIn_T, inStride_T, pIn_S,
                                                inStride_S, pParam, pOut, pStatus);
                   });)
