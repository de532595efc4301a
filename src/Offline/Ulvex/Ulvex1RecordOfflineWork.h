// The offline work of the Ulvex_1_ commands of the environment judgement
// and the stored records: the judgement switches and limits through their
// keys (the limits upper first, as the commands carry them), the metrics
// and wavelength-diagnosis records through the record handlers
// (Offline/Ulvex/UlvexOfflineRecords.h).  One HalvoOffline overload per
// command, as ULVEX1_OFFLINE_WORK.
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineWorkRows.h"
#include "Sensor/Ulvex/UlvexCommands.h"

#define ULVEX1_RECORD_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                \
    /* environment judgement switches and limits */                                    \
    READ(TLMG_1) READ(TLMG_3) WRITE(TLMS_0) WRITE(TLMS_1) WRITE(TLMS_2) WRITE(TLMS_3)   \
    /* metrics and diagnosis records */                                                \
    OWN(MTRG_12) OWN(MTRS_12) OWN(WLCG_2) OWN(WLCS_2)                                  \
    /* one line per group of commands, above this one */

#define ULVEX1_RECORD_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(OfflineContext& context, Ulvex_1_##CODE& command);
ULVEX1_RECORD_OFFLINE_WORK(ULVEX1_RECORD_OFFLINE_DECLARE, ULVEX1_RECORD_OFFLINE_DECLARE, ULVEX1_RECORD_OFFLINE_DECLARE,
                           ULVEX1_RECORD_OFFLINE_DECLARE, ULVEX1_RECORD_OFFLINE_DECLARE)
#undef ULVEX1_RECORD_OFFLINE_DECLARE
