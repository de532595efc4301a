// Default state of a simulated Jekra of protocol version 1: the identity
// block of the Jekra, the blocks it shares with the Nerro line, and the
// parametric and tolerance defaults of data types 0 and 1.
#include <string>

#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {
// The item names of set 1, then the same names with "_2" (set 2).
constexpr std::string_view kConditionSetSuffixes[] = {"", "_2"};
static_assert(kToleranceItemsWithoutGU.size() == 32);
}  // namespace

void WriteJekraDataTypeDefaults(OfflineMap& map, int dataType) {
    for (const ParametricDefault& p : kJekraParametricDefaults) WriteParametricDefault(map, p, dataType);
    const std::string d = std::to_string(dataType);
    for (std::string_view set : kConditionSetSuffixes)
        for (const ToleranceItem& item : kToleranceItemsWithoutGU)
            WriteToleranceItemDefaults(map, std::string(item.name).append(set), d);
}

void BuildJekraOfflineDefaults(TestMeasurement& sim, OfflineMap& map, std::string_view verMinor,
                               std::string_view idMapVer) {
    // No gloss; user calibration and geometry-bound data; single angle.
    sim.Initialize(map, false, true, true, false);
    WriteOfflineDefaults(map, JekraIdentityDefaults(verMinor, idMapVer));
    WriteOfflineDefaults(map, kNerroStorageDefaults);
    // The product name and map version are in place: the simulator's
    // geometry check sees a Jekra.
    sim.SetMeasCondGeometry(map, 0);
    WriteOfflineDefaults(map, kNerroModeDefaults);
    sim.MeasurementMode = 1;  // colour only, set directly
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, kNerroCalibrationIdDefaults);
    WriteOfflineDefaults(map, NerroStoredDefaults());
    for (int dataType : {0, 1}) WriteJekraDataTypeDefaults(map, dataType);
}

void BuildOfflineMap_JekraDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildJekraOfflineDefaults(sim, map, "00", "1");
}
