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
