// The Nerro protocol-2 offline unit: the version-2 default map, the
// handlers of the latest-data, measurement-counter and sample-header
// commands, and the offline work of every Nerro_2_ command the NerroDevice2
// senders pass on.  The handlers are written over the field layout, as
// those of the protocol-1 unit (NerroOfflineHandlers.h).
#pragma once

#include "Offline/Nerro/NerroOfflineSamples.h"

#include <array>
#include <string_view>

#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/Nerro/Nerro2OfflineJobs.h"
#include "Offline/Nerro/Nerro2OfflineRecords.h"
#include "Offline/Nerro/Nerro2OfflineTolerances.h"
#include "Offline/Nerro/Nerro2OfflineUvAdjust.h"
#include "Sensor/Nerro/Nerro2Commands.h"

// The whiteness and tint items the version-2 default tolerance tables carry
// after the two condition sets' items.
inline constexpr std::array<std::string_view, 4> kNerro2WhitenessToleranceItems = {"WIG", "TintG", "WIG_2",
                                                                                   "TintG_2"};
// The version texts and additions of the version-2 map, for the builders of
// later versions that start from it.
inline constexpr NerroOfflineVersion kNerro2OfflineVersion{"10", "2", {}, kNerro2WhitenessToleranceItems};

// The default state of a simulated Nerro of protocol version 2.
void BuildOfflineMap_NerroDevice2(TestMeasurement& sim, OfflineMap& map);

namespace nerro_offline {
// The simulated spectrum pair of a protocol-2 UV condition: 0 data types 10
// and 11, 1 12 and 13, 2 14 and 15; none for any other.
inline std::optional<SpectrumTypes> Protocol2LatestTypes(std::uint16_t uv) {
    if (uv > 2) return std::nullopt;
    const int sci = 10 + 2 * uv;
    return SpectrumTypes{sci, sci + 1};
}
}  // namespace nerro_offline

// The simulator's latest measurement for the UV condition of MeasCondUV:
// its spectrum pair (the protocol-2 pairs, or those `types` gives a later
// protocol), gloss first.  A condition without a pair is refused (-9992)
// with the gloss already filled.
using LatestTypesOf = std::optional<nerro_offline::SpectrumTypes> (*)(const OfflineMap& map, std::uint16_t uv);
template <class Command>
void Offline_MSCG_100_Nerro2(const TestMeasurement& sim, const OfflineMap& map, Command& c,
                             LatestTypesOf types = nullptr) {
    const std::uint16_t uv = c.MeasCondUV->value;
    nerro_offline::ReadLatestData(sim, c.Gloss->value, c.Ref1->values, c.Ref2->values,
                                  types != nullptr ? types(map, uv) : nerro_offline::Protocol2LatestTypes(uv));
}

// The eleven counters under "MTR_4_" + name, each within 0..2147483647 (the
// field's range); an absent key leaves its counter as it is.
template <class Command>
void Offline_MTRG_4_Nerro2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command>
void Offline_MTRS_4_Nerro2(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c);
}

// Sample n's header: the protocol-1 answer over the protocol-2 class
// (MeasCondUV 0..2 from its declaration).
template <class Command>
void Offline_VALG_10_Nerro2(const OfflineMap& map, Command& c) {
    Offline_VALG_10_Nerro1(map, c);
}

// ------------------------------------------------ the senders' offline work
// One line per command, as NERRO1_OFFLINE_WORK; the groups of the UV
// adjustment, records, tolerances and jobs are listed in their own headers.
#define NERRO2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)  \
    READ(MCNG_4) READ(MCNG_19) WRITE(MCNS_19) OWN(MSCG_100)        \
    OWN(MTRG_4) OWN(MTRS_4) OWN(VALG_10)                           \
    WRITE(OCNS_13)                                                 \
    NERRO2_OFFLINE_WORK_UV_ADJUST(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    NERRO2_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)   \
    NERRO2_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    NERRO2_OFFLINE_WORK_JOBS(READ, WRITE, READ_AT, WRITE_AT, OWN)      \
    /* one line per group of commands, above this one */

#define NERRO2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Nerro_2_##CODE& command);
NERRO2_OFFLINE_WORK(NERRO2_OFFLINE_DECLARE, NERRO2_OFFLINE_DECLARE, NERRO2_OFFLINE_DECLARE, NERRO2_OFFLINE_DECLARE,
                    NERRO2_OFFLINE_DECLARE)
#undef NERRO2_OFFLINE_DECLARE
