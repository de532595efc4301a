// The Lodrix offline unit: the default maps of protocol versions 1 to 5,
// the handlers of the measurement-mode and latest-data commands, and the
// offline work of every Lodrix_1_ and Lodrix_2_ command the Lodrix device
// senders pass on (a plain map read or write, the counters among them, is a
// READ or WRITE row of the lists below, with no handler of its own).  The handlers are written over the field
// layout, as those of the Nerro unit (Offline/Nerro/NerroOfflineHandlers.h):
// they keep no state, never log and change the map only after their checks.
#pragma once

#include "Offline/Lodrix/Lodrix2OfflineUvAdjust.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/Lodrix/LodrixOfflineTolerances.h"

#include <cstdint>
#include <string_view>

#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineSamples.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"

// ------------------------------------------------------------ default maps
// The default state of a simulated Lodrix of protocol version 1 to 5.
void BuildOfflineMap_LodrixDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_LodrixDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_LodrixDevice3(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_LodrixDevice4(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_LodrixDevice5(TestMeasurement& sim, OfflineMap& map);

// ------------------------------------------------------------ the handlers
namespace lodrix_offline {
// Measurement mode m (0 or 1): 1 is refused (-9964) under instrument mode 1
// or UV setting 3; "MCN_4_MeasCondMode" := m; mode 1 switches a pending SMC
// off; the simulator's internal mode becomes 3 for m = 1, else 1.
void RecordMeasurementMode(TestMeasurement& sim, OfflineMap& map, std::uint16_t mode);
// The simulator's two spectra of a protocol-2 UV condition code (0: data
// types 10 and 11, 1: 12 and 13, 2: 14 and 15); any other code leaves the
// texts empty, which the count check refuses (-9992).
struct SpectrumTypes {
    int ref1;
    int ref2;
};
SpectrumTypes Protocol2SpectrumTypes(std::uint16_t uv);
// Protocol 3: the protocol-2 table, and for UV condition 3 types 11 and 13
// under geometry "1" (the whole text), 10 and 12 under any other.
SpectrumTypes Protocol3SpectrumTypes(const OfflineMap& map, std::uint16_t uv);
// UV setting u of protocol 3: 3 is refused (-9964) under geometry "2" or
// measurement mode "1" (whole texts; an absent key never conflicts and is
// not inserted); then "MCN_19_MeasCondUV" := u.
void RecordUvSetting3(OfflineMap& map, std::uint16_t uv);
}  // namespace lodrix_offline

template <class Command>
void Offline_MCNS_4_Lodrix1(TestMeasurement& sim, OfflineMap& map, const Command& c) {
    lodrix_offline::RecordMeasurementMode(sim, map, c.MeasCondMode->value);
}

// Ref1 and Ref2 from the simulator's data types 1 and 2 (MeasCondUV is not
// read); a failure on Ref2 leaves Ref1 replaced.
template <class Command>
void Offline_MSCG_100_Lodrix1(const TestMeasurement& sim, const OfflineMap& /*map*/, Command& c) {
    nerro_offline::ReadSpectrum(sim, 1, c.Ref1->values);
    nerro_offline::ReadSpectrum(sim, 2, c.Ref2->values);
}

// Ref1 and Ref2 by the MeasCondUV sent.
template <class Command>
void Offline_MSCG_100_Lodrix2(const TestMeasurement& sim, const OfflineMap& /*map*/, Command& c) {
    const lodrix_offline::SpectrumTypes types = lodrix_offline::Protocol2SpectrumTypes(c.MeasCondUV->value);
    nerro_offline::ReadSpectrum(sim, types.ref1, c.Ref1->values);
    nerro_offline::ReadSpectrum(sim, types.ref2, c.Ref2->values);
}

// Ref1 and Ref2 by the MeasCondUV sent, UV condition 3 by the geometry.
template <class Command>
void Offline_MSCG_100_Lodrix3(const TestMeasurement& sim, const OfflineMap& map, Command& c) {
    const lodrix_offline::SpectrumTypes types = lodrix_offline::Protocol3SpectrumTypes(map, c.MeasCondUV->value);
    nerro_offline::ReadSpectrum(sim, types.ref1, c.Ref1->values);
    nerro_offline::ReadSpectrum(sim, types.ref2, c.Ref2->values);
}

template <class Command>
void Offline_MCNS_19_Lodrix3(OfflineMap& map, const Command& c) {
    lodrix_offline::RecordUvSetting3(map, c.MeasCondUV->value);
}

// ------------------------------------------------ the senders' offline work
// One line per command, as NERRO1_OFFLINE_WORK.
#define LODRIX1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                     \
    /* calibration, status and latest data */                                          \
    OWN(CALB_0) OWN(STSG_4) READ(CLSG_6) OWN(STSG_6) OWN(MSCG_100) OWN(VALG_1)         \
    /* measurement mode */                                                              \
    READ(MCNG_4) OWN(MCNS_4)                                                           \
    /* counters (MTR_4_: six, each 0..2147483647) */                                    \
    READ(MTRG_3) WRITE(MTRS_3) READ(MTRG_4) WRITE(MTRS_4) OWN(MTRG_5) OWN(MTRS_5)       \
    OWN(MTRG_6) OWN(MTRS_6) OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_8)          \
    OWN(MTRS_8)                                                                         \
    LODRIX1_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)                   \
    LODRIX1_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN)                \
    /* one line per group of commands, above this one */

// (The counters MTR_4_ are ten in protocol 2.)
#define LODRIX2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    READ(MCNG_19) OWN(MCNS_19) OWN(MSCG_100) READ(MTRG_4) WRITE(MTRS_4) \
    LODRIX2_OFFLINE_WORK_UV_ADJUST(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    LODRIX2_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    LODRIX2_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    /* one line per group of commands, above this one */

#define LODRIX1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Lodrix_1_##CODE& command);
LODRIX1_OFFLINE_WORK(LODRIX1_OFFLINE_DECLARE, LODRIX1_OFFLINE_DECLARE, LODRIX1_OFFLINE_DECLARE,
                     LODRIX1_OFFLINE_DECLARE, LODRIX1_OFFLINE_DECLARE)
#undef LODRIX1_OFFLINE_DECLARE
#define LODRIX2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Lodrix_2_##CODE& command);
LODRIX2_OFFLINE_WORK(LODRIX2_OFFLINE_DECLARE, LODRIX2_OFFLINE_DECLARE, LODRIX2_OFFLINE_DECLARE,
                     LODRIX2_OFFLINE_DECLARE, LODRIX2_OFFLINE_DECLARE)
#undef LODRIX2_OFFLINE_DECLARE
