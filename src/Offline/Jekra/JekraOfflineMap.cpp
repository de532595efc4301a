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

// Version 3: after the condition block (its last key "OCN_2_DispCondType").
static_assert(std::size(kOfflineConditionDefaults) == 6 && kOfflineConditionDefaults[5].key == "OCN_2_DispCondType");
constexpr DefaultEntry kJekra3ConditionDefaults[] = {
    {"OCN_15_AutoTargetThreshold", "0.01"},
};
// Version 3: after the data-type defaults, the fourteen selected default
// items (-1: an empty place), then the white-calibration traceability
// record and the traceability of the latest measurement.
constexpr DefaultEntry kJekra3SelectionDefaults[] = {
    {"LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
};
// One white-calibration traceability record; written unindexed, then with
// the record index 0 and 1 appended ("CDT_13_Year0").
constexpr DefaultEntry kJekra3WhiteCalTraceDefaults[] = {
    {"CDT_13_Year", "00"},
    {"CDT_13_Montth", "10"},
    {"CDT_13_Date", "10"},
    {"CDT_13_Hour", "10"},
    {"CDT_13_Minute", "10"},
    {"CDT_13_Second", "10"},
    {"CDT_13_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
};
constexpr DefaultEntry kJekra3MeasurementTraceDefaults[] = {
    {"MSC_15_TraceabilityCal", "0"},
    {"MSC_15_TraceabilityCalTable", "0"},
    {"MSC_15_TraceabilityGcalTable", "-1"},
    {"MSC_15_TraceabilityUvcalTable", "0"},
    {"MSC_15_TraceabilityDiagTable", "0"},
};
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
    if (version >= 3) WriteOfflineDefaults(map, kJekra3ConditionDefaults);
    WriteOfflineDefaults(map, kNerroCalibrationIdDefaults);
    WriteOfflineDefaults(map, NerroStoredDefaults());
    for (int dataType : {0, 1}) WriteJekraDataTypeDefaults(map, dataType);
    if (version < 3) return;
    WriteOfflineDefaults(map, kJekra3SelectionDefaults);
    WriteOfflineDefaults(map, kJekra3WhiteCalTraceDefaults);
    WriteOfflineDefaults(map, kJekra3MeasurementTraceDefaults);
    for (int record : {0, 1})
        for (const DefaultEntry& e : kJekra3WhiteCalTraceDefaults)
            OfflineIndex(map, std::string(e.key) + std::to_string(record)) = std::string(e.value);
}

void BuildOfflineMap_JekraDevice(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 1); }
void BuildOfflineMap_JekraDevice2(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 2); }
void BuildOfflineMap_JekraDevice3(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 3); }
void BuildOfflineMap_JekraDevice4(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 4); }
void BuildOfflineMap_JekraDevice5(TestMeasurement& sim, OfflineMap& map) { BuildJekraOfflineDefaults(sim, map, 5); }
