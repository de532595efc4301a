// Default state of a simulated Halvo (protocol version 1): every setting and
// stored record the simulated instrument starts with; the blocks it shares
// with the later versions are in HalvoOfflineDefaults.h.  Also the writers
// of those blocks.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Offline/Halvo/HalvoOfflineDefaults.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Default parametric factors of the CMC, CIE94 and CIEDE2000 equations.
constexpr ParametricDefault kParametricDefaults[] = {
    {"LMT_1_Parametric", 2},
    {"LMT_2_Parametric", 3},
    {"LMT_3_Parametric", 3},
};

}  // namespace

void BuildOfflineMap_HalvoDevice(TestMeasurement& sim, OfflineMap& map) {
    // Gloss and user calibration capable; no geometry switch, single angle.
    sim.Initialize(map, true, true, false, false);
    WriteOfflineDefaults(map, HalvoIdentityDefaults("00", "1"));
    WriteOfflineDefaults(map, kHalvoStorageDefaults);
    sim.MeasurementMode = 0;  // colour and gloss
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, kOfflineStoredDefaults);
    WriteParametricDefaults(map, kParametricDefaults);

    // "LMT_<item variant>_<field><condition set>"
    for (int set = 0; set < 2; ++set) {
        for (const ToleranceItem& item : kHalvoToleranceItems) {
            for (const ToleranceDefault& t : kHalvoToleranceDefaults) {
                std::string key = "LMT_";
                AppendOfflineNumber(key, item.variant);
                key.append("_").append(t.field);
                AppendOfflineNumber(key, set);
                OfflineIndex(map, key) = IntToString(t.value);
            }
        }
    }
}
