/*
 * Checks that the data a UV adjustment depends on is present, then runs the engine's fit and
 * splits its output into the coefficient record. ReferencedGeometries yields the set of geometries
 * that RequireGanzData takes.
 */
#include "Instrument/UvAdjust/UvAdjustCoefficients.h"

#include <cstring>

namespace uv_adjust {

Geometries ReferencedGeometries(VeltoDevice& device, int cond) {
    std::int32_t setting = 0;
    device.GetSpecularComponent(&setting);
    // Checked before GeometriesOf interprets the setting.
    if (setting < 0 || setting > 2) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    const Geometries used = GeometriesOf(setting);
    const UvAdjustManagerImpl& engine = device.UvAdjust->Impl();
    for (int g = 0; g < 2; ++g) ThrowNoDataIf(used.Uses(g) && !engine.HasReference(g, cond));
    return used;
}

void RequireSignal(const double* spectrum) {
    // NaN fails this comparison, so a spectrum of NaNs counts as no signal.
    const bool signal = std::any_of(spectrum, spectrum + kUvSpectrumSize, [](double v) {
        return std::fabs(v) >= std::numeric_limits<double>::epsilon();
    });
    ThrowNoDataIf(!signal);
}

void Fit(VeltoDevice& device, int type, std::int32_t area, int cond, VeltoUvAdjustCoef& record, int uvSetting,
         double ceiling) {
    double result[kUvGanzOutputSize] = {};
    ThrowEngineCode(device.UvAdjust->PerformUvAdjust(type, area, cond, uvSetting, ceiling, result));
    // Reached only after the engine's code has been checked; coef, corr and ganz start at 0, one
    // and two spectrum lengths.
    std::memcpy(record.coef, result, sizeof record.coef);
    std::memcpy(record.corr, result + kUvSpectrumSize, sizeof record.corr);
    std::memcpy(record.ganz, result + 2 * kUvSpectrumSize, sizeof record.ganz);
}

void RequireGanzData(VeltoDevice& device, Geometries used, std::int32_t area) {
    const UvAdjustManagerImpl& engine = device.UvAdjust->Impl();
    int counts[2] = {0, 0};
    for (int g = 0; g < 2; ++g) {
        if (!used.Uses(g)) continue;
        // Zeroed because GetEachGanz's result is ignored: an unfilled set has count 0 and is
        // refused below.
        UvAdjustGanzSet set{};
        (void)engine.GetEachGanz(g, &set);
        ThrowNoDataIf(set.count != 4 && set.count != 5);
        counts[g] = set.count;
    }
    // Scratch only; the loop tests that each sample can be read.
    double full[kUvSpectrumSize];
    double cut[kUvSpectrumSize];
    for (int g = 0; g < 2; ++g)
        for (int sample = 0; sample < counts[g]; ++sample)
            ThrowEngineCode(engine.GetData(g, area, full, cut, sample));
}

}  // namespace uv_adjust
