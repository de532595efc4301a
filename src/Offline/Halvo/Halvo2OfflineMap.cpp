// Default state of a simulated Halvo of protocol version 2: the blocks of
// protocol 1 with the version-2 texts, the default parametric factors and
// the default tolerance of every protocol-2 item, one key a line.
#include <string>
#include <vector>

#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Default parametric factors of the CMC, CIE94 and CIEDE2000 equations.
constexpr ParametricDefault kHalvo2ParametricDefaults[] = {
    {"LMT_101_ParametricCMC", 2},
    {"LMT_101_ParametricDE94", 3},
    {"LMT_101_ParametricDE00", 3},
};

// The two condition sets of the default tolerance table.
constexpr std::string_view kConditionSetSuffixes[] = {"", "_2"};

}  // namespace

void BuildHalvo2OfflineDefaults(TestMeasurement& sim, OfflineMap& map, std::string_view verMinor,
                                std::string_view idMapVer, std::span<const DefaultEntry> afterConditions) {
    // Gloss and user calibration capable; no geometry switch, single angle.
    sim.Initialize(map, true, true, false, false);
    WriteOfflineDefaults(map, HalvoIdentityDefaults(verMinor, idMapVer));
    WriteOfflineDefaults(map, kHalvoStorageDefaults);
    sim.MeasurementMode = 0;  // colour and gloss
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, afterConditions);
    WriteOfflineDefaults(map, kOfflineStoredDefaults);
    WriteParametricDefaults(map, kHalvo2ParametricDefaults);

    // "LMT_102_<field><item><condition set>"
    for (std::string_view set : kConditionSetSuffixes) {
        for (const ToleranceItem& item : kHalvo2ToleranceItems) {
            for (const ToleranceDefault& t : kHalvoToleranceDefaults) {
                std::string key = "LMT_102_";
                key.append(t.field).append(item.name).append(set);
                OfflineIndex(map, key) = IntToString(t.value);
            }
        }
    }
}

void BuildOfflineMap_HalvoDevice2(TestMeasurement& sim, OfflineMap& map) {
    BuildHalvo2OfflineDefaults(sim, map, "10", "2");
}
