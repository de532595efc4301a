// Default state of a simulated Wexo of protocol version 1: the fixed keys,
// one a line, then the parametric factors and the default tolerance of
// every item of each angle and condition set, generated from the Wexo
// tolerance layout.
#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Instrument information and wavelength range.
constexpr auto kWexoIdentityDefaults =
    OfflineIdentityDefaults({"Wexo", "A9DT", "100", "00", "1", kOfflineGrid400To700});
// Storage limits, measurement area, geometry and mode.  The builder sets the
// simulator's measurement mode right after this block, whose last key is
// "MCN_4_MeasCondMode".
constexpr DefaultEntry kWexoStorageDefaults[] = {
    // storage limits
    {"STV_1_SavedCountLimit", "200"},
    {"VAL_1_SavedCountLimit", "800"},
    // measurement area, angles (all six) and mode
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_3_MeasCondGeometry", "63"},
    {"MCN_4_MeasCondMode", "1"},
};

// Default parametric factors of the CMC, CIE94 and CIEDE2000 equations,
// one set per angle.
constexpr ParametricDefault kWexoParametricDefaults[] = {
    {"LMT_1_Parametric", 2},
    {"LMT_2_Parametric", 3},
    {"LMT_3_Parametric", 3},
};

constexpr int kAngles = 6;
constexpr int kConditionSets = 2;

}  // namespace

void WriteWexoFixedDefaults(TestMeasurement& sim, OfflineMap& map) {
    // Neither gloss, user calibration nor specular component; six angles.
    sim.Initialize(map, false, false, false, true);
    WriteOfflineDefaults(map, kWexoIdentityDefaults);
    WriteOfflineDefaults(map, kWexoStorageDefaults);
    sim.MeasurementMode = 1;  // colour
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, kOfflineStoredDefaults);
}

void BuildOfflineMap_WexoDevice(TestMeasurement& sim, OfflineMap& map) {
    WriteWexoFixedDefaults(sim, map);

    // Per angle d: "LMT_<n>_Parametric<d>", then for each condition set o
    // "LMT_<item variant>_<field><d>-<o>".
    for (int d = 0; d < kAngles; ++d) {
        for (const ParametricDefault& p : kWexoParametricDefaults) WriteParametricDefault(map, p, d);
        for (int o = 0; o < kConditionSets; ++o) {
            for (const ToleranceItem& item : kWexoToleranceItems) {
                for (const ToleranceDefault& t : kOfflineToleranceDefaults) {
                    std::string key = "LMT_";
                    AppendOfflineNumber(key, item.variant);
                    key.append("_").append(t.field);
                    OfflineIndex(map, IndexKey(key, {d, o})) = IntToString(t.value);
                }
            }
        }
    }
}
