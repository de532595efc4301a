// The offline work of every Vardix_1_ command the VardixDevice senders pass
// on: one HalvoOffline overload per command, the plain map readers and
// writers generated from the list below (the classes' declared ranges are
// the rules: the pointer position two values 0..479, the counters
// 0..2147483647, the environment -256..256), the others calling the named
// handlers of the Quibra and Ulvex lines or the simulator.  The mask
// detection, the condition motor, the user calibration identifier and the
// flash counter write go through the shared VeltoDevice senders.
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineWorkRows.h"
#include "Sensor/Vardix/VardixCommands.h"

// One line per command, as ULVEX1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Vardix1OfflineWork.cpp).
// The latest environment values are keyed by the trigger flag.
#define VARDIX1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                     \
    /* pointer and the exposure of its adjustment */                                  \
    READ(CAIG_13) READ(DEVG_20) READ(DEVG_21) READ(DEVG_22) WRITE(DEVS_20)            \
    WRITE(DEVS_21) WRITE(DEVS_22)                                                     \
    /* calibration references */                                                      \
    READ(CDTG_0) WRITE(CDTS_0) OWN(CDTG_1) OWN(CDTS_1) WRITE(UDTS_2) OWN(UDTG_3)      \
    OWN(UDTS_3)                                                                       \
    /* measurement conditions, target mask */                                         \
    READ(MCNG_2) WRITE(MCNS_2) OWN(MCNS_3) WRITE(MCNS_19) READ(STSG_11)               \
    /* latest environment and spectra */                                              \
    READ_AT(MSCG_12, IsTrigger) OWN(MSCG_100)                                         \
    /* counters, metrics and diagnosis records */                                     \
    READ(MTRG_4) WRITE(MTRS_4) READ(MTRG_5) WRITE(MTRS_5) OWN(MTRG_6) OWN(MTRG_12)    \
    OWN(MTRS_12) OWN(WLCG_2) OWN(WLCS_2)                                              \
    /* lamp check */                                                                  \
    OWN(cget_9) OWN(cmes_0)                                                           \
    /* one line per group of commands, above this one */

#define VARDIX1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(OfflineContext& context, Vardix_1_##CODE& command);
VARDIX1_OFFLINE_WORK(VARDIX1_OFFLINE_DECLARE, VARDIX1_OFFLINE_DECLARE, VARDIX1_OFFLINE_DECLARE,
                     VARDIX1_OFFLINE_DECLARE, VARDIX1_OFFLINE_DECLARE)
#undef VARDIX1_OFFLINE_DECLARE
