// Default state of a simulated Dorvo of protocol versions 1 to 3: the
// identity block of the Dorvo, the blocks it shares with the Nerro line,
// and the parametric and tolerance defaults of data types 0 and 1; version
// 2 adds its auto-target, selection and traceability keys, and version 3
// writes the map of version 2 with its own version texts.
#include <iterator>
#include <string>
#include <string_view>

#include "Offline/Dorvo/DorvoOfflineHandlers.h"
#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"

namespace {

// The version texts of a builder, by protocol version 1..3.
constexpr std::string_view kVerMinor[] = {"00", "10", "20"};
constexpr std::string_view kIdMapVer[] = {"1", "2", "3"};

constexpr std::array<DefaultEntry, 16> DorvoIdentityDefaults(int version) {
    return OfflineIdentityDefaults(
        {"Dorvo", "AC5J", "400", kVerMinor[version - 1], kIdMapVer[version - 1], kOfflineGrid400To700});
}

}  // namespace

void BuildDorvoOfflineDefaults(TestMeasurement& sim, OfflineMap& map, int version) {
    // No gloss, no user calibration; geometry-bound data; single angle.
    sim.Initialize(map, false, false, true, false);
    WriteOfflineDefaults(map, DorvoIdentityDefaults(version));
    WriteOfflineDefaults(map, kDorvoStorageDefaults);
    sim.SetMeasCondGeometry(map, 0);
    WriteOfflineDefaults(map, kNerroModeDefaults);
    sim.MeasurementMode = 1;  // colour only, set directly
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    if (version >= 2) WriteOfflineDefaults(map, kOfflineAutoTargetDefaults);
    WriteOfflineDefaults(map, kNerroCalibrationIdDefaults);
    WriteOfflineDefaults(map, NerroStoredDefaults());
    for (int dataType : {0, 1}) {
        for (const ParametricDefault& p : kJekraParametricDefaults) WriteParametricDefault(map, p, dataType);
        const std::string d = std::to_string(dataType);
        for (std::string_view item : kDorvoToleranceItemWords) WriteToleranceItemDefaults(map, item, d);
    }
    if (version < 2) return;
    WriteOfflineDefaults(map, OfflineTraceabilityDefaults("-1"));
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
}

void BuildOfflineMap_DorvoDevice(TestMeasurement& sim, OfflineMap& map) { BuildDorvoOfflineDefaults(sim, map, 1); }
void BuildOfflineMap_DorvoDevice2(TestMeasurement& sim, OfflineMap& map) { BuildDorvoOfflineDefaults(sim, map, 2); }
void BuildOfflineMap_DorvoDevice3(TestMeasurement& sim, OfflineMap& map) { BuildDorvoOfflineDefaults(sim, map, 3); }
