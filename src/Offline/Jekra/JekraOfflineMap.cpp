// Default state of a simulated Jekra of protocol versions 1 to 5: the
// identity block of the Jekra, the blocks it shares with the Nerro line,
// and the parametric and tolerance defaults of data types 0 and 1; version
// 3 adds its auto-target, selection and traceability keys, and versions 4
// and 5 write the map of version 3 with their own version texts.
#include <iterator>
#include <string>

#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {
// The item names of set 1, then the same names with "_2" (set 2).
constexpr std::string_view kConditionSetSuffixes[] = {"", "_2"};
static_assert(kToleranceItemsWithoutGU.size() == 32);

// The version texts of a builder, by protocol version 1..5.
constexpr std::string_view kVerMinor[] = {"00", "10", "20", "30", "40"};
constexpr std::string_view kIdMapVer[] = {"1", "2", "3", "4", "5"};

// Version 3: the auto-target threshold after the condition block (its last
// key "OCN_2_DispCondType"); after the data-type defaults, the selected
// items, the traceability of the latest measurement (no gloss: table -1) and
// the white-calibration traceability record, written unindexed and then
// with the record index 0 and 1 appended ("CDT_13_Year0").
static_assert(std::size(kOfflineConditionDefaults) == 6 && kOfflineConditionDefaults[5].key == "OCN_2_DispCondType");
}  // namespace

void WriteJekraDataTypeDefaults(OfflineMap& map, int dataType) {
    for (const ParametricDefault& p : kJekraParametricDefaults) WriteParametricDefault(map, p, dataType);
    const std::string d = std::to_string(dataType);
    for (std::string_view set : kConditionSetSuffixes)
        for (const ToleranceItem& item : kToleranceItemsWithoutGU)
            WriteToleranceItemDefaults(map, std::string(item.name).append(set), d);
}

void BuildJekraOfflineDefaults(TestMeasurement& sim, OfflineMap& map, int version) {
    // No gloss; user calibration and geometry-bound data; single angle.
    sim.Initialize(map, false, true, true, false);
    WriteOfflineDefaults(map, JekraIdentityDefaults(kVerMinor[version - 1], kIdMapVer[version - 1]));
    WriteOfflineDefaults(map, kNerroStorageDefaults);
    // The product name and map version are in place: the simulator's
    // geometry check sees a Jekra.
    sim.SetMeasCondGeometry(map, 0);
    WriteOfflineDefaults(map, kNerroModeDefaults);
    sim.MeasurementMode = 1;  // colour only, set directly
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    if (version >= 3) WriteOfflineDefaults(map, kOfflineAutoTargetDefaults);
    WriteOfflineDefaults(map, kNerroCalibrationIdDefaults);
    WriteOfflineDefaults(map, NerroStoredDefaults());
    for (int dataType : {0, 1}) WriteJekraDataTypeDefaults(map, dataType);
    if (version < 3) return;
    WriteOfflineDefaults(map, OfflineTraceabilityDefaults("-1"));
    WriteOfflineDefaults(map, kOfflineWhiteCalTraceDefaults);
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
}

void BuildOfflineMap_JekraDevice(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 1); }
void BuildOfflineMap_JekraDevice2(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 2); }
void BuildOfflineMap_JekraDevice3(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 3); }
void BuildOfflineMap_JekraDevice4(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 4); }
void BuildOfflineMap_JekraDevice5(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 5); }
