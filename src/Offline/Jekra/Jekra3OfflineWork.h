// The Jekra protocol-3 offline unit: the offline work of the Jekra_3_
// commands the JekraDevice3 senders pass on, and the responder of the
// traceability of the latest measurement that the Jekra and Dorvo lines
// share.  The calibration-traceability tables are answered by the shared
// handlers of Offline/OfflineTraceability.h, the user-equation names by
// Offline_UIXS_1 / Offline_UIXG_1, the stored-target list, the deletion and
// the duplicate check by the shared target-record handlers.
#pragma once

#include <cstdint>

#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Sensor/Jekra/JekraCommands.h"

namespace jekra_offline {
// The field from its key when the key is present: a value outside lo..hi
// throws -9992 and leaves the field as it was.
void RespondWithin(const OfflineMap& map, const InstrumentCommand& c, Param_t<std::int8_t>& field, int lo, int hi);
// The gloss-table field from its key when present: the byte 0xFF, written
// "-1" or "255"; any other value throws -9992, the field unchanged.
void RespondNoGlossTable(const OfflineMap& map, const InstrumentCommand& c, Param_t<std::int8_t>& field);
}  // namespace jekra_offline

// The five "MSC_15_" keys in field order: the calibration (0 white, 1
// user) and its table (0..1), the gloss table (none: 0xFF), the UV and the
// diagnosis table (each 0).  An absent key leaves its field as it is; a
// failure leaves the fields read before it filled.
template <class Command>
void Offline_MSCG_15_Dorvo2(const OfflineMap& map, Command& c) {
    jekra_offline::RespondWithin(map, c, *c.TraceabilityCal, 0, 1);
    jekra_offline::RespondWithin(map, c, *c.TraceabilityCalTable, 0, 1);
    jekra_offline::RespondNoGlossTable(map, c, *c.TraceabilityGcalTable);
    jekra_offline::RespondWithin(map, c, *c.TraceabilityUvcalTable, 0, 0);
    jekra_offline::RespondWithin(map, c, *c.TraceabilityDiagTable, 0, 0);
}

// ------------------------------------------------ the senders' offline work
// One line per command, as JEKRA1_OFFLINE_WORK.  The table numbers, the
// check commands and the settings are plain keys ("CDT_10_WhiteCalTable",
// "UDT_14_UserCalTable", "OCN_6_DispCondEquation"); a function count is
// "MTR_7_FuncTimes" + its function id.
#define JEKRA3_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                 \
    /* settings */                                                               \
    READ(OCNG_6) WRITE(OCNS_6) READ(OCNG_14) WRITE(OCNS_14)                      \
    READ(OCNG_15) WRITE(OCNS_15) OWN(UIXG_1) OWN(UIXS_1)                          \
    /* stored targets */                                                         \
    OWN(STVG_9) OWN(D1DE_2) OWN(STVS_104)                                        \
    /* function counters */                                                      \
    OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum)                                        \
    /* calibration traceability */                                               \
    OWN(MSCG_15)                                                                 \
    READ(CDTG_10) WRITE(CDTS_10) OWN(CDTG_13) OWN(CDTS_13) WRITE(CDTS_14) WRITE(CDTS_15) \
    READ(UDTG_10) WRITE(UDTS_10) OWN(UDTG_13) OWN(UDTS_13) WRITE(UDTS_14) WRITE(UDTS_15) \
    /* one line per group of commands, above this one */

#define JEKRA3_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Jekra_3_##CODE& command);
JEKRA3_OFFLINE_WORK(JEKRA3_OFFLINE_DECLARE, JEKRA3_OFFLINE_DECLARE, JEKRA3_OFFLINE_DECLARE, JEKRA3_OFFLINE_DECLARE,
                    JEKRA3_OFFLINE_DECLARE)
#undef JEKRA3_OFFLINE_DECLARE
