// Default state of a simulated Nerro: the blocks of NerroOfflineDefaults.h,
// the default parametric factors and the default tolerances per data type.
#include <string>
#include <vector>

#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Offline/OfflineCodec.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

// Default parametric factors of the CMC, CIE94 and CIEDE2000 equations; the
// key is followed by the data type.
constexpr ParametricDefault kNerroParametricDefaults[] = {
    {"LMT_101_ParametricCMC", 2},
    {"LMT_101_ParametricDE94", 3},
    {"LMT_101_ParametricDE00", 3},
};

// The two condition sets of the default tolerance table: the 33 item names
// of set 0, then the same names with "_2" (set 1 writes MI and GU too).
constexpr std::string_view kConditionSetSuffixes[] = {"", "_2"};

// The shared stored-defaults block starts with its own two calibration ids.
constexpr std::size_t kStoredCalibrationIdCount = 2;
static_assert(kOfflineStoredDefaults[0].key == "CDT_0_WhiteCalId");
static_assert(kOfflineStoredDefaults[1].key == "CDT_2_GlossCalId");

void WriteItemDefaults(OfflineMap& map, std::string_view item, const std::string& d) {
    for (const ToleranceDefault& t : kHalvoToleranceDefaults) {
        std::string key = "LMT_102_";
        key.append(t.field).append(item).append(d);
        OfflineIndex(map, key) = IntToString(t.value);
    }
}

void WriteDataTypeDefaults(OfflineMap& map, int dataType, std::span<const std::string_view> extraItems) {
    const std::string d = std::to_string(dataType);
    std::vector<std::string> keys;
    std::vector<ParametricDefault> parametric;
    for (const ParametricDefault& p : kNerroParametricDefaults) keys.push_back(std::string(p.key) + d);
    for (std::size_t i = 0; i < keys.size(); ++i) parametric.push_back({keys[i], kNerroParametricDefaults[i].count});
    WriteParametricDefaults(map, parametric);

    // "LMT_102_<field><item><condition set><data type>"
    for (std::string_view set : kConditionSetSuffixes)
        for (const auto& item : kNerroToleranceItems) WriteItemDefaults(map, std::string(item.name).append(set), d);
    for (std::string_view item : extraItems) WriteItemDefaults(map, item, d);
}

}  // namespace

std::span<const DefaultEntry> NerroStoredDefaults() {
    return std::span<const DefaultEntry>(kOfflineStoredDefaults).subspan(kStoredCalibrationIdCount);
}

void BuildNerroOfflineDefaults(TestMeasurement& sim, OfflineMap& map, const NerroOfflineVersion& version) {
    // Gloss, user calibration and geometry switch; single angle.
    sim.Initialize(map, true, true, true, false);
    WriteOfflineDefaults(map, NerroIdentityDefaults(version.verMinor, version.idMapVer));
    WriteOfflineDefaults(map, kNerroStorageDefaults);
    // The product name and map version are in place: the simulator's checks
    // see a Nerro of this version.
    sim.SetMeasCondGeometry(map, 0);
    WriteOfflineDefaults(map, kNerroModeDefaults);
    sim.MeasurementMode = 0;  // colour and gloss, set directly
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, kNerroCalibrationIdDefaults);
    WriteOfflineDefaults(map, NerroStoredDefaults());
    WriteOfflineDefaults(map, version.afterStored);
    for (int dataType : {0, 1}) WriteDataTypeDefaults(map, dataType, version.extraToleranceItems);
}

void BuildOfflineMap_NerroDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildNerroOfflineDefaults(sim, map, {"00", "1"});
}
