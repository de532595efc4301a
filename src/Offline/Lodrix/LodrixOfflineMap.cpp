// Default state of a simulated Lodrix, protocol versions 1 to 5: the Nerro
// default blocks with the Lodrix identity, the version deltas as data (a
// block is written from its first version on), the default parametric
// factors and the default tolerances of the 64 or 68 items per data type.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// The version texts of a builder, by protocol version 1..5.
constexpr std::string_view kVerMinor[] = {"00", "10", "20", "30", "40"};
constexpr std::string_view kIdMapVer[] = {"1", "2", "3", "4", "5"};

// The shared condition block, split where version 3 inserts its keys.
constexpr std::span<const DefaultEntry> kConditions{kOfflineConditionDefaults};
static_assert(kOfflineConditionDefaults[1].key == "MCN_6_MeasCondManuAve");
static_assert(kOfflineConditionDefaults[5].key == "OCN_2_DispCondType");

inline constexpr DefaultEntry kUvDefaults[] = {
    {"MCN_19_MeasCondUV", "0"},
};
// The conditions and stored values after the mode key, one block a row: the
// first version that writes it.
struct VersionBlock {
    int fromVersion;
    std::span<const DefaultEntry> entries;
};
const VersionBlock kConditionBlocks[] = {
    {1, kConditions.first(2)},  // MCN_5, MCN_6
    {3, kUvDefaults},
    {1, kConditions.subspan(2)},  // MCN_21 .. OCN_2
    {3, kOfflineAutoTargetDefaults},
    {1, kNerroCalibrationIdDefaults},
};

// Default parametric factors (the key is followed by the data type).
constexpr ParametricDefault kParametricDefaults[] = {
    {"LMT_101_ParametricCMC", 2},
    {"LMT_101_ParametricDE94", 3},
    {"LMT_101_ParametricDE00", 3},
};
// The items of both condition sets, set 1 with "_2"; versions 2 to 5 add the
// whiteness and tint items.
constexpr std::string_view kConditionSetSuffixes[] = {"", "_2"};
constexpr std::string_view kWhitenessItems[] = {"WIG", "TintG", "WIG_2", "TintG_2"};

void WriteItemDefaults(OfflineMap& map, std::string_view item, const std::string& d) {
    for (const ToleranceDefault& t : kOfflineToleranceDefaults) {
        std::string key = "LMT_102_";
        key.append(t.field).append(item).append(d);
        OfflineIndex(map, key) = IntToString(t.value);
    }
}

void WriteDataTypeDefaults(OfflineMap& map, int version, int dataType) {
    const std::string d = std::to_string(dataType);
    for (const ParametricDefault& p : kParametricDefaults) WriteParametricDefault(map, p, dataType);
    for (std::string_view set : kConditionSetSuffixes)
        for (const ToleranceItem& item : kToleranceItemsWithoutGU) WriteItemDefaults(map, std::string(item.name).append(set), d);
    if (version >= 2)
        for (std::string_view item : kWhitenessItems) WriteItemDefaults(map, item, d);
}

void BuildLodrixOfflineDefaults(TestMeasurement& sim, OfflineMap& map, int version) {
    // No gloss; user calibration and geometry switch; single angle.
    sim.Initialize(map, false, true, true, false);
    WriteOfflineDefaults(map, NerroIdentityDefaults(kVerMinor[version - 1], kIdMapVer[version - 1], "Lodrix", "200"));
    WriteOfflineDefaults(map, kNerroStorageDefaults);
    // The product name and map version are in place: the simulator's checks
    // see a Lodrix of this version.
    sim.SetMeasCondGeometry(map, 0);
    WriteOfflineDefaults(map, kNerroModeDefaults);
    sim.MeasurementMode = 1;  // colour only, set directly
    for (const VersionBlock& block : kConditionBlocks)
        if (version >= block.fromVersion) WriteOfflineDefaults(map, block.entries);
    WriteOfflineDefaults(map, NerroStoredDefaults());
    for (int dataType : {0, 1}) WriteDataTypeDefaults(map, version, dataType);
    if (version < 3) return;
    // The traceability of the latest measurement (no gloss: table -1) and
    // one white-calibration traceability record under the record index.
    WriteOfflineDefaults(map, OfflineTraceabilityDefaults("-1"));
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
}

}  // namespace

void BuildOfflineMap_LodrixDevice(TestMeasurement& sim, OfflineMap& map) { BuildLodrixOfflineDefaults(sim, map, 1); }
void BuildOfflineMap_LodrixDevice2(TestMeasurement& sim, OfflineMap& map) { BuildLodrixOfflineDefaults(sim, map, 2); }
void BuildOfflineMap_LodrixDevice3(TestMeasurement& sim, OfflineMap& map) { BuildLodrixOfflineDefaults(sim, map, 3); }
void BuildOfflineMap_LodrixDevice4(TestMeasurement& sim, OfflineMap& map) { BuildLodrixOfflineDefaults(sim, map, 4); }
void BuildOfflineMap_LodrixDevice5(TestMeasurement& sim, OfflineMap& map) { BuildLodrixOfflineDefaults(sim, map, 5); }
