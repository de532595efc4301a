// Default state of a simulated Halvo of protocol version 3 and of version 4
// and later: the protocol-2 blocks with the version texts of the version,
// the auto-target threshold after the display conditions, then the selected
// tolerance items, the traceability of the latest measurement and two
// records each of white- and gloss-calibration traceability, one key a line.
#include <string>

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/OfflineCodec.h"

namespace {

// Written right after "OCN_2_DispCondType".
constexpr DefaultEntry kHalvo3ConditionDefaults[] = {
    {"OCN_15_AutoTargetThreshold", "0.01"},
};

// Written after the tolerance defaults.
constexpr DefaultEntry kHalvo3StoredDefaults[] = {
    // selected tolerance items: fourteen empty slots
    {"LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
    // traceability of the latest measurement
    {"MSC_15_TraceabilityCal", "0"},
    {"MSC_15_TraceabilityCalTable", "0"},
    {"MSC_15_TraceabilityGcalTable", "0"},
    {"MSC_15_TraceabilityUvcalTable", "0"},
    {"MSC_15_TraceabilityDiagTable", "0"},
};

// One calibration-traceability record; each key is followed by the record
// number (0 and 1 hold the same values).
constexpr DefaultEntry kHalvo3TraceabilityRecordDefaults[] = {
    // white calibration (year counted from 2000)
    {"CDT_13_Year", "00"},
    {"CDT_13_Montth", "10"},
    {"CDT_13_Date", "10"},
    {"CDT_13_Hour", "10"},
    {"CDT_13_Minute", "10"},
    {"CDT_13_Second", "10"},
    {"CDT_13_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1"},
    // gloss calibration
    {"CDT_23_Year", "00"},
    {"CDT_23_Montth", "10"},
    {"CDT_23_Date", "10"},
    {"CDT_23_Hour", "10"},
    {"CDT_23_Minute", "10"},
    {"CDT_23_Second", "10"},
    {"CDT_23_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2"},
};
constexpr int kTraceabilityRecords = 2;

void BuildHalvo3OfflineDefaults(TestMeasurement& sim, OfflineMap& map, std::string_view verMinor,
                                std::string_view idMapVer) {
    BuildHalvo2OfflineDefaults(sim, map, verMinor, idMapVer, kHalvo3ConditionDefaults);
    WriteOfflineDefaults(map, kHalvo3StoredDefaults);
    for (int record = 0; record < kTraceabilityRecords; ++record)
        for (const DefaultEntry& e : kHalvo3TraceabilityRecordDefaults)
            OfflineIndex(map, RecordKey(e.key, record)).assign(e.value);
}

}  // namespace

void BuildOfflineMap_HalvoDevice3(TestMeasurement& sim, OfflineMap& map) {
    BuildHalvo3OfflineDefaults(sim, map, "20", "3");
}

void BuildOfflineMap_HalvoDevice4(TestMeasurement& sim, OfflineMap& map) {
    BuildHalvo3OfflineDefaults(sim, map, "30", "4");
}
