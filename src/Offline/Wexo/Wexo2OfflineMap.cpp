// Default state of a simulated Wexo of protocol versions 2 and 3: the fixed
// keys of protocol 1 with their identity rows replaced, then the default
// factors and tolerance tables of every data type, generated from the
// protocol-2 tolerance layout.
#include <span>
#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

constexpr DefaultEntry kWexo2Identity[] = {
    {"INI_4_VerMinor", "10"},
    {"INI_9_IDMapVer", "2"},
};

constexpr DefaultEntry kWexo3Identity[] = {
    {"INI_4_VerMinor", "20"},
    {"INI_9_IDMapVer", "3"},
    {"MTR_2_Year", "23"},
    {"MTR_9_Year", "23"},
    {"MTR_10_Year", "23"},
    {"CLS_2_Year", "23"},
};

// One list per formula and data type ("LMT_101_ParametricCMC3" "1@1").
constexpr ParametricDefault kWexo2ParametricDefaults[] = {
    {"LMT_101_ParametricCMC", 2},
    {"LMT_101_ParametricDE94", 3},
    {"LMT_101_ParametricDE00", 3},
};

constexpr int kDataTypes = 6;
constexpr int kLightTypes = 3;
constexpr int kConditionSets = 2;

void BuildWexo2Map(TestMeasurement& sim, OfflineMap& map, std::span<const DefaultEntry> identity) {
    WriteWexoFixedDefaults(sim, map);
    WriteOfflineDefaults(map, identity);
    // Per data type d: the three factor lists, then for each light type t
    // the items of both condition sets (the second with "_2"), each field
    // keyed "LMT_102_" + field + item + t "-" d.
    for (int d = 0; d < kDataTypes; ++d) {
        for (const ParametricDefault& p : kWexo2ParametricDefaults) WriteParametricDefault(map, p, d);
        for (int t = 0; t < kLightTypes; ++t) {
            for (int set = 0; set < kConditionSets; ++set) {
                for (const ToleranceItem& item : kWexo2ToleranceItems) {
                    for (const ToleranceDefault& field : kOfflineToleranceDefaults) {
                        std::string key = "LMT_102_";
                        key.append(field.field).append(item.name);
                        if (set == 1) key.append("_2");
                        OfflineIndex(map, IndexKey(key, {t, d})) = IntToString(field.value);
                    }
                }
            }
        }
    }
}

}  // namespace

void BuildOfflineMap_WexoDevice2(TestMeasurement& sim, OfflineMap& map) { BuildWexo2Map(sim, map, kWexo2Identity); }

void BuildOfflineMap_WexoDevice3(TestMeasurement& sim, OfflineMap& map) { BuildWexo2Map(sim, map, kWexo3Identity); }
