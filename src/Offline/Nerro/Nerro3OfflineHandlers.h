// The Nerro protocol-3 offline unit: the version-3 default map, the
// handlers of the UV setting, the latest data and its traceability, the
// sample header with job link and traceability, the 122 tolerance tables,
// and the offline work of the Nerro_3_ commands the NerroDevice3 senders
// pass on.  The handlers are written over the field layout, as those of
// the protocol-2 unit (Nerro2OfflineHandlers.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Offline/Nerro/Nerro2OfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineToleranceTables.h"
#include "Sensor/Nerro/Nerro3Commands.h"

// The default state of a simulated Nerro of protocol version 3: the
// version-2 map with its version texts, the UV setting and the auto-target
// threshold, then the selected tolerance items, the traceability of the
// latest measurement and the white and gloss calibration records 0 and 1.
// The later versions build the same map with their own version texts.
// Written with the version-2 blocks: the UV setting and the auto-target
// threshold.  (The map is keyed, so where they are written changes no
// entry; the simulator's geometry check ran before, with geometry 0.)
inline constexpr DefaultEntry kNerro3ConditionDefaults[] = {
    {"MCN_19_MeasCondUV", "0"},
    {"OCN_15_AutoTargetThreshold", "0.01"},
};
struct Nerro3MapVersion {
    std::string_view verMinor = "20";  // "INI_4_VerMinor"
    std::string_view idMapVer = "3";   // "INI_9_IDMapVer"
};
void BuildOfflineMap_NerroDevice3(TestMeasurement& sim, OfflineMap& map, Nerro3MapVersion texts = {});

namespace nerro_offline {
// The protocol-2 pairs, and for UV condition 3 (full UV component in Ref1,
// UV cut in Ref2) data types 11 and 13 under geometry "1" (the whole text),
// 10 and 12 under any other.  The geometry key is read, never created.
std::optional<SpectrumTypes> Protocol3LatestTypes(const OfflineMap& map, std::uint16_t uv);
// UV condition u: 3 is refused (-9964, nothing written) under geometry "2"
// or measurement mode "3" (whole texts; an absent key conflicts with
// nothing and is not created); any other value is stored as it comes under
// "MCN_19_MeasCondUV".
void RecordUvSetting(OfflineMap& map, std::uint16_t uv);
}  // namespace nerro_offline

template <class Command>
void Offline_MCNS_19(OfflineMap& map, const Command& c) {
    nerro_offline::RecordUvSetting(map, c.MeasCondUV->value);
}

// The version-2 latest data with the pair of UV condition 3 by geometry.
template <class Command>
void Offline_MSCG_100_Nerro3(const TestMeasurement& sim, const OfflineMap& map, Command& c) {
    Offline_MSCG_100_Nerro2(sim, map, c, nerro_offline::Protocol3LatestTypes);
}

namespace nerro_offline {
// The value a field read without its declared range must hold (lo..hi);
// outside it: -9992 with the field's earlier value restored.
template <class Field>
void RequireWithin(Field& field, decltype(Field::value) before, long lo, long hi) {
    if (field.value < lo || field.value > hi) {
        field.value = before;
        throw VeltoSensorCommandArgumentException();
    }
}
}  // namespace nerro_offline

// The five "MSC_15_" keys, each read strictly within its field's range
// (TraceabilityGcalTable -1..1, TraceabilityUvcalTable 0..15); the unused
// diagnosis table must hold 0.  An absent key leaves its field.
template <class Command>
void Offline_MSCG_15_Nerro3(const OfflineMap& map, Command& c) {
    const auto before = c.TraceabilityDiagTable->value;
    RespondFromOfflineMap(map, c);
    nerro_offline::RequireWithin(*c.TraceabilityDiagTable, before, 0, 0);
}

// Sample n's header, job link and traceability from its "VAL_15_" keys
// ("VAL_15_Year7"), each checked against its field's range (DataInfo any
// 8-bit value; LinkTargetNo 0..1100, 0 for a sample of no target); no test
// that the sample exists.
template <class Command>
void Offline_VALG_15_Nerro3(const OfflineMap& map, Command& c) {
    const auto before = c.LinkTargetNo->value;
    RespondFromOfflineMap(map, c, RecordSuffix(c.SampleNo->value), {c.DataInfo.get(), c.LinkTargetNo.get()});
    nerro_offline::RequireWithin(*c.LinkTargetNo, before, 0, static_cast<long>(c.LinkTargetNo->Range().max));
}

// The 122 tables in the gloss layout, classic and extra items over the
// same command (Sensor/Layouts/ToleranceTableLayout.h).  Defaults of data
// type D: "LMT_122_" + field name + D.  A target's: "STV_122_" + field name
// + T "-" D, item E of condition set 0 with "-" before targets 941 to 949
// ("STV_122_UpperEnableE-941-0").  Responders read enables by their low
// eight bits and values within the item's range; recorders write all 320
// keys of the data type.
template <class Command>
void Offline_LMTG_122_Nerro3(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    ReadDefaultTablesOfDataType(map, c, kGloss122DefaultClassic, kGloss122DefaultExtra);
}
template <class Command>
void Offline_LMTS_122_Nerro3(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c) {
    WriteDefaultTablesOfDataType(map, c, kGloss122DefaultClassic, kGloss122DefaultExtra);
}
template <class Command>
void Offline_STVG_122_Nerro3(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    ReadTargetTablesOfDataType(map, c, kGloss122TargetClassic, kGloss122TargetExtra);
}
template <class Command>
void Offline_STVS_122_Nerro3(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c) {
    WriteTargetTablesOfDataType(map, c, kGloss122TargetClassic, kGloss122TargetExtra);
}

#include "Offline/Nerro/Nerro3OfflineJobs.h"
#include "Offline/Nerro/Nerro3OfflineRecords.h"

// ------------------------------------------------ the senders' offline work
// One line per command, as NERRO2_OFFLINE_WORK.
#define NERRO3_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)       \
    READ(MCNG_19) OWN(MCNS_19) OWN(MSCG_100) OWN(MSCG_15) OWN(VALG_15) \
    OWN(LMTG_122) OWN(LMTS_122) OWN(STVG_122) OWN(STVS_122)            \
    OWN(LMTG_112) OWN(LMTS_112) OWN(STVG_112) OWN(STVS_112)            \
    OWN(STVG_101) OWN(STVS_101)                                        \
    OWN(STVG_106) OWN(STVS_106) OWN(LMTS_106)                          \
    NERRO3_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)   \
    NERRO3_OFFLINE_WORK_JOBS(READ, WRITE, READ_AT, WRITE_AT, OWN)      \
    /* calibration traceability, UV-adjustment traceability, job ids */   \
    READ(CDTG_10) WRITE(CDTS_10) OWN(CDTG_13) OWN(CDTS_13) WRITE(CDTS_14) WRITE(CDTS_15) \
    READ(CDTG_20) WRITE(CDTS_20) OWN(CDTG_23) OWN(CDTS_23) WRITE(CDTS_24) WRITE(CDTS_25) \
    READ(UDTG_10) WRITE(UDTS_10) OWN(UDTG_13) OWN(UDTS_13) WRITE(UDTS_14) WRITE(UDTS_15) \
    READ(FLOG_10) WRITE(FLOS_10) OWN(FLOG_13) OWN(FLOS_13) OWN(FLOG_14) OWN(FLOS_14)     \
    WRITE(FLOS_15) WRITE(FLOS_16) OWN(JOBG_9) WRITE_AT(JOBS_9, JobNum)                   \
    /* one line per group of commands, above this one */

#define NERRO3_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Nerro_3_##CODE& command);
NERRO3_OFFLINE_WORK(NERRO3_OFFLINE_DECLARE, NERRO3_OFFLINE_DECLARE, NERRO3_OFFLINE_DECLARE, NERRO3_OFFLINE_DECLARE,
                    NERRO3_OFFLINE_DECLARE)
#undef NERRO3_OFFLINE_DECLARE
