// Default state of a simulated Halvo of protocol version 3 and of version 4
// and later: the protocol-2 blocks with the version texts of the version,
// the auto-target threshold after the display conditions, then the selected
// tolerance items, the traceability of the latest measurement and two
// records each of white- and gloss-calibration traceability, one key a line.
#include <string>

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/OfflineDefaults.h"

namespace {

void BuildHalvo3OfflineDefaults(TestMeasurement& sim, OfflineMap& map, std::string_view verMinor,
                                std::string_view idMapVer) {
    // The auto-target threshold right after "OCN_2_DispCondType".
    BuildHalvo2OfflineDefaults(sim, map, verMinor, idMapVer, kOfflineAutoTargetDefaults);
    // After the tolerance defaults.
    WriteOfflineDefaults(map, OfflineTraceabilityDefaults("0"));
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
    WriteOfflineTraceRecords(map, kOfflineGlossCalTraceDefaults);
}

}  // namespace

void BuildOfflineMap_HalvoDevice3(TestMeasurement& sim, OfflineMap& map) {
    BuildHalvo3OfflineDefaults(sim, map, "20", "3");
}

void BuildOfflineMap_HalvoDevice4(TestMeasurement& sim, OfflineMap& map) {
    BuildHalvo3OfflineDefaults(sim, map, "30", "4");
}
