// The Jekra protocol-1 offline unit: the default map of version 1, the
// identity, wavelength, latest-data, counter, lamp-check and calibration-data
// handlers, and the offline work of every Jekra_1_ command the JekraDevice
// senders pass on.  The handlers are written over the field layout, as those
// of the Nerro unit (Offline/Nerro/NerroOfflineHandlers.h): any command of
// the same fields (the Lodrix, Dorvo, Brask and Tavik classes of these
// layouts) calls them as it stands.  They keep no state, never log and
// change the map only after their checks; a map value that is not a number
// of the type read, or one outside its field's range, throws
// VeltoSensorCommandArgumentException (-9992).
#pragma once

#include <cstdint>
#include <string_view>

#include "Offline/Jekra/JekraOfflineDefaults.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Sensor/Jekra/JekraCommands.h"

// ------------------------------------------------------------ the handlers
namespace jekra_offline {
// The reply field from its key when the key is present: the value must read
// as exactly `required` (-9992 otherwise, the field unchanged).
void RespondRequired(const OfflineMap& map, const InstrumentCommand& c, Param_t<std::uint16_t>& field,
                     std::uint16_t required);
}  // namespace jekra_offline

// SerialNo (0..99999999), ProductName (at most 32 bytes, zero bytes after
// it), ReceiveBufUpper (24..8192), PacketBufUpper (1..9999), ResponseTime
// (0..100000) from "INI_0_" + field name, in that order.
template <class Command>
void Offline_INIG_0_Jekra1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// The wavelength grid of a Jekra: each present key must hold its one value.
template <class Command>
void Offline_GEOG_1_Jekra1(const OfflineMap& map, Command& c) {
    jekra_offline::RespondRequired(map, c, *c.WavelengthLower, 400);
    jekra_offline::RespondRequired(map, c, *c.WavelengthUpper, 700);
    jekra_offline::RespondRequired(map, c, *c.WavelengthPitch, 10);
    jekra_offline::RespondRequired(map, c, *c.DataCount, 31);
}

// Ref1 and Ref2 from the simulator's data types 1 and 2, cut to 400..700 nm,
// each value within bounds (IsTrigger is not read); a failure on Ref2
// leaves Ref1 replaced.
template <class Command>
void Offline_MSCG_100_Jekra1(const TestMeasurement& sim, const OfflineMap& /*map*/, Command& c,
                             SimRange bounds = Sim(0, 300)) {
    nerro_offline::ReadSpectrum(sim, 1, c.Ref1->values, true, bounds);
    nerro_offline::ReadSpectrum(sim, 2, c.Ref2->values, true, bounds);
}

// The stored reference counts of a lamp check: every count 10000.
template <class Command>
void Offline_cget_9_Jekra1(Command& c) {
    Offline_cget_9_Nerro1(c);
}

// The measurement (MTR_4), finder and light-trap (MTR_5) and flash (MTR_6)
// counters under "MTR_<n>_" + field name: a responder fills the fields whose
// keys are present (each 0..2147483647), a recorder writes every field.
template <class Command>
void Offline_MTRG_4_Jekra1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRS_4_Jekra1(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_5_Jekra1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_6_Jekra1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRS_6(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }

// ------------------------------------------------- the calibration data sets
// One set a data type: "CDT_1_WhiteCalData" / "UDT_3_UserCalData" followed by
// DataType (field 0), the values "@"-joined with six decimals.  A responder
// takes a stored list whole (as many values as the field holds, each
// 50..150) or not at all; a recorder then marks the white (user) calibration
// of the current area as not done.
inline constexpr std::string_view kWhiteCalDataKey = "CDT_1_WhiteCalData";
inline constexpr std::string_view kUserCalDataKey = "UDT_3_UserCalData";
template <class Command>
void Offline_CDTG_1(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, RecordKey(kWhiteCalDataKey, c.DataType->value), *c.WhiteCalData);
}
template <class Command>
void Offline_CDTS_1(OfflineMap& map, const Command& c) {
    WriteOfflineField(map, RecordKey(kWhiteCalDataKey, c.DataType->value), *c.WhiteCalData);
    ResetOfflineWhiteCalStatus(map);
}
template <class Command>
void Offline_UDTG_3(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, RecordKey(kUserCalDataKey, c.DataType->value), *c.UserCalData);
}
template <class Command>
void Offline_UDTS_3(OfflineMap& map, const Command& c) {
    WriteOfflineField(map, RecordKey(kUserCalDataKey, c.DataType->value), *c.UserCalData);
    ResetOfflineUserCalStatus(map);
}

// ------------------------------------------------ the senders' offline work
// One line per command, as NERRO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in JekraOfflineWork.cpp).
#define JEKRA1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                           \
    /* identity and latest data */                                                          \
    OWN(INIG_0) OWN(INIG_4) OWN(GEOG_1) OWN(MSCG_100)                                      \
    /* calibration data */                                                                  \
    WRITE(CDTS_0) READ(CDTG_0) OWN(CDTS_1) OWN(CDTG_1)                                     \
    WRITE(UDTS_2) OWN(UDTG_2) OWN(UDTS_3) OWN(UDTG_3)                                      \
    /* lamp check */                                                                        \
    OWN(cget_9) OWN(cmes_0)                                                                 \
    /* counters */                                                                          \
    READ(MTRG_3) WRITE(MTRS_3) OWN(MTRG_4) OWN(MTRS_4) OWN(MTRG_5) WRITE(MTRS_5)          \
    OWN(MTRG_6) OWN(MTRS_6) OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_8) OWN(MTRS_8) \
    /* targets */                                                                           \
    READ_AT(STVG_8, TargetNo)                                                               \
    /* target and sample records, job steps, tolerance tables (Jekra1OfflineRecords.cpp) */ \
    OWN(STVG_2) OWN(STVS_2) WRITE_AT(STVS_8, TargetNo) OWN(STVG_100) OWN(STVS_100)         \
    OWN(VALG_10) OWN(VALS_10) OWN(VALG_12) OWN(VALS_12) OWN(VALG_100) OWN(VALS_100)         \
    OWN(JOBG_2) OWN(JOBS_2) OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5)                 \
    OWN(LMTG_102) OWN(LMTS_102) OWN(STVG_102) OWN(STVS_102)                                 \
    /* one line per group of commands, above this one */

#define JEKRA1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Jekra_1_##CODE& command);
JEKRA1_OFFLINE_WORK(JEKRA1_OFFLINE_DECLARE, JEKRA1_OFFLINE_DECLARE, JEKRA1_OFFLINE_DECLARE, JEKRA1_OFFLINE_DECLARE,
                    JEKRA1_OFFLINE_DECLARE)
#undef JEKRA1_OFFLINE_DECLARE
