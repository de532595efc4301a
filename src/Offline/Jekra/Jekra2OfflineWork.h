// The Jekra protocol-2 offline unit: the six measurement counters, the user
// illuminant's name and the protocol-2 target and sample headers of the
// commands the JekraDevice2 senders pass on.  The handlers are written over
// the field layout, so the families of the same layouts (Dorvo, Tavik) call
// them as they stand.
#pragma once

#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Sensor/Jekra/JekraCommands.h"

// The six measurement counters under "MTR_4_" + field name: the responder
// fills the counters whose keys are present (each 0..2147483647, -9992
// otherwise), the recorder writes all six.
template <class Command>
void Offline_MTRG_4(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRS_4(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }

// ------------------------------------------------ the senders' offline work
// One line per command, as JEKRA1_OFFLINE_WORK.  The name goes to
// "OCN_13_Name" with all ten bytes; the warning level of target T is
// "STV_8_WarningLevel" + T.
#define JEKRA2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                 \
    WRITE(OCNS_13) OWN(MTRG_4) OWN(MTRS_4)                                       \
    OWN(STVG_2) OWN(STVS_2) READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) \
    OWN(VALS_10) OWN(VALS_12) OWN(VALS_100)                                      \
    /* one line per group of commands, above this one */

#define JEKRA2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Jekra_2_##CODE& command);
JEKRA2_OFFLINE_WORK(JEKRA2_OFFLINE_DECLARE, JEKRA2_OFFLINE_DECLARE, JEKRA2_OFFLINE_DECLARE, JEKRA2_OFFLINE_DECLARE,
                    JEKRA2_OFFLINE_DECLARE)
#undef JEKRA2_OFFLINE_DECLARE
