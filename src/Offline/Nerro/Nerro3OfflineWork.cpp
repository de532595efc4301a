// The version-3 default map, the UV-setting and latest-data helpers, and
// the offline work of each Nerro protocol-3 sender: the plain map readers
// generated from the list in Nerro3OfflineHandlers.h, and the commands that
// call a named handler.
#include <array>
#include <string>
#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"

namespace {

bool Holds(const OfflineMap& map, std::string_view key, std::string_view text) {
    const std::string* value = FindOfflineValue(map, key);
    return value != nullptr && *value == text;
}

}  // namespace

void BuildOfflineMap_NerroDevice3(TestMeasurement& sim, OfflineMap& map, Nerro3MapVersion texts) {
    NerroOfflineVersion version = kNerro2OfflineVersion;
    version.verMinor = texts.verMinor;
    version.idMapVer = texts.idMapVer;
    version.afterStored = kNerro3ConditionDefaults;
    BuildNerroOfflineDefaults(sim, map, version);
    // After the default tolerance tables: the selected items and the
    // traceability of the latest measurement, then two records each of
    // white- and gloss-calibration traceability.
    WriteOfflineDefaults(map, OfflineTraceabilityDefaults("0"));
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
    WriteOfflineTraceRecords(map, kOfflineGlossCalTraceDefaults);
}

namespace nerro_offline {

std::optional<SpectrumTypes> Protocol3LatestTypes(const OfflineMap& map, std::uint16_t uv) {
    if (uv != 3) return Protocol2LatestTypes(uv);
    return Holds(map, "MCN_3_MeasCondGeometry", "1") ? SpectrumTypes{11, 13} : SpectrumTypes{10, 12};
}

void RecordUvSetting(OfflineMap& map, std::uint16_t uv) {
    if (uv == 3 && (Holds(map, "MCN_3_MeasCondGeometry", "2") || Holds(map, "MCN_4_MeasCondMode", "3")))
        throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    OfflineIndex(map, "MCN_19_MeasCondUV") = UShortToString(uv);
}

}  // namespace nerro_offline

#define NERRO3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_3_##CODE)

#define OFFLINE_WORK_CLASS(CODE) Nerro_3_##CODE
HALVO_OFFLINE_PLAIN_ROWS(NERRO3_OFFLINE_WORK)

NERRO3_WORK(MCNS_19) { Offline_MCNS_19(c.map, cmd); }
NERRO3_WORK(MSCG_100) { Offline_MSCG_100_Nerro3(c.sim, c.map, cmd); }
NERRO3_WORK(MSCG_15) { Offline_MSCG_15_Nerro3(c.map, cmd); }
NERRO3_WORK(VALG_15) { Offline_VALG_15_Nerro3(c.map, cmd); }
NERRO3_WORK(LMTG_122) { Offline_LMTG_122_Nerro3(c.sim, c.map, cmd); }
NERRO3_WORK(LMTS_122) { Offline_LMTS_122_Nerro3(c.sim, c.map, cmd); }
NERRO3_WORK(STVG_122) { Offline_STVG_122_Nerro3(c.sim, c.map, cmd); }
NERRO3_WORK(STVS_122) { Offline_STVS_122_Nerro3(c.sim, c.map, cmd); }
