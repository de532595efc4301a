// The offline work of every Ulvex_1_ command the UlvexDevice senders pass
// on: one HalvoOffline overload per command, the plain map readers and
// writers generated from the list below (the classes' declared ranges are
// the rules), the others calling the named handlers or the simulator.
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineWorkRows.h"
#include "Offline/Ulvex/UlvexOfflineHandlers.h"
#include "Sensor/Ulvex/UlvexCommands.h"

// One line per command, as RILKO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Ulvex1OfflineWork.cpp).
// The latest environment values are keyed by the trigger flag, the stored
// calibration environments by their record number, a function's count by
// its number.
#define ULVEX1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                      \
    /* camera white balance, user-calibration switch, module start-up */             \
    READ(CAIG_14) WRITE(CAIS_14) READ(CLSG_6) READ(DEVG_26)                           \
    /* measurement conditions */                                                      \
    OWN(MCNS_1) OWN(MCNS_3) READ(MCNG_19) WRITE(MCNS_19) READ(MCNG_26) OWN(MCNS_26)   \
    /* latest environment, traceability and spectra */                               \
    READ_AT(MSCG_12, IsTrigger) READ(MSCG_15) OWN(MSCG_100)                           \
    /* status, calibration environments, the zero-calibration date */                 \
    OWN(STSG_4) READ(STSG_10) READ(STSG_11) READ_AT(STSG_14, RecordNum)               \
    READ_AT(STSG_15, RecordNum) READ(STSG_16) OWN(STSS_6) OWN(STSS_13)                \
    /* environment judgement switches and limits (upper limit first) */              \
    READ(TLMG_0) READ(TLMG_1) READ(TLMG_2) READ(TLMG_3) WRITE(TLMS_0) WRITE(TLMS_1)   \
    WRITE(TLMS_2) WRITE(TLMS_3)                                                       \
    /* metrics and diagnosis records */                                               \
    OWN(MTRG_12) OWN(MTRS_12) OWN(WLCG_2) OWN(WLCS_2)                                 \
    /* counters and function counts */                                                \
    READ(MTRG_4) WRITE(MTRS_4) READ(MTRG_5) WRITE(MTRS_5) OWN(MTRG_6) WRITE(MTRS_6)   \
    READ_AT(MTRG_7, FuncNum) WRITE_AT(MTRS_7, FuncNum)                                \
    /* lamp check */                                                                  \
    OWN(cget_9) OWN(cmes_0)                                                           \
    /* one line per group of commands, above this one */

#define ULVEX1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(OfflineContext& context, Ulvex_1_##CODE& command);
ULVEX1_OFFLINE_WORK(ULVEX1_OFFLINE_DECLARE, ULVEX1_OFFLINE_DECLARE, ULVEX1_OFFLINE_DECLARE, ULVEX1_OFFLINE_DECLARE,
                    ULVEX1_OFFLINE_DECLARE)
#undef ULVEX1_OFFLINE_DECLARE
