// Default state of a simulated Dorvo of protocol versions 1 to 3: the
// identity block of the Dorvo, the blocks it shares with the Nerro line,
// and the parametric and tolerance defaults of data types 0 and 1; version
// 2 adds its auto-target, selection and traceability keys, and version 3
// writes the map of version 2 with its own version texts.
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

// Storage limits (1000 targets, 1700 samples), measurement area and
// geometry; the builder applies the geometry to the simulator right after.
constexpr DefaultEntry kDorvoStorageDefaults[] = {
    {"STV_1_SavedCountLimit", "1000"},
    {"VAL_1_SavedCountLimit", "1700"},
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_3_MeasCondGeometry", "0"},
};

// The item words of the default tolerances, condition set 1 then set 2.
constexpr std::string_view kToleranceItemWords[] = {
    "L",   "A",   "B",   "C",     "H",     "X",     "Y",     "Z",     "SX",     "SY",       "E",   "CMC",  "E94",
    "E00", "MI",  "WIE", "YIE",   "YID",   "Opacity",
    "L_2", "A_2", "B_2", "C_2",   "H_2",   "X_2",   "Y_2",   "Z_2",   "SX_2",   "SY_2",     "E_2", "CMC_2", "E94_2",
    "E00_2", "MI_2", "WIE_2", "YIE_2", "YID_2", "BISO_2", "Opacity_2",
};
static_assert(std::size(kToleranceItemWords) == 39);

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
        for (std::string_view item : kToleranceItemWords) WriteToleranceItemDefaults(map, item, d);
    }
    if (version < 2) return;
    WriteOfflineDefaults(map, OfflineTraceabilityDefaults("-1"));
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
}

void BuildOfflineMap_DorvoDevice(TestMeasurement& sim, OfflineMap& map) { BuildDorvoOfflineDefaults(sim, map, 1); }
void BuildOfflineMap_DorvoDevice2(TestMeasurement& sim, OfflineMap& map) { BuildDorvoOfflineDefaults(sim, map, 2); }
void BuildOfflineMap_DorvoDevice3(TestMeasurement& sim, OfflineMap& map) { BuildDorvoOfflineDefaults(sim, map, 3); }
