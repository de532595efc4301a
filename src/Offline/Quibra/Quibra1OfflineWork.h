// The offline work of every Quibra_1_ command the QuibraDevice senders pass
// on: one HalvoOffline overload per command, the plain map readers and
// writers generated from the list below (the classes' declared ranges are
// the rules), the others calling the camera models' named handlers
// (Offline/CameraModels/), the Nerro and Halvo handlers or the simulator.
#pragma once

#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/CameraModels/CameraModelOfflineMaps.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Sensor/Quibra/QuibraCommands.h"

// One line per command, as RILKO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Quibra1OfflineWork.cpp).
#define QUIBRA1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                 \
    /* calibrations, their dates, status */                                       \
    OWN(STSS_6) OWN(STSG_4) READ(CLSG_6)                                          \
    /* calibration references */                                                  \
    READ(CDTG_0) WRITE(CDTS_0) OWN(CDTG_1) OWN(CDTS_1) WRITE(UDTS_2)              \
    OWN(UDTG_3) OWN(UDTS_3)                                                       \
    /* latest data */                                                             \
    OWN(MSCG_100)                                                                 \
    /* measurement area, mask detection, marking positions */                     \
    READ(MCNG_2) WRITE(MCNS_2) READ(MCNG_24) READ(CAIG_6) WRITE(CAIS_6)            \
    /* lamp checks, counters */                                                   \
    OWN(cget_9) OWN(cmes_0) OWN(MTRG_4) OWN(MTRS_4) OWN(MTRG_5) OWN(MTRS_5)       \
    OWN(MTRG_6) OWN(MTRS_6)                                                       \
    /* one line per group of commands, above this one */

#define QUIBRA1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Quibra_1_##CODE& command);
QUIBRA1_OFFLINE_WORK(QUIBRA1_OFFLINE_DECLARE, QUIBRA1_OFFLINE_DECLARE, QUIBRA1_OFFLINE_DECLARE,
                     QUIBRA1_OFFLINE_DECLARE, QUIBRA1_OFFLINE_DECLARE)
#undef QUIBRA1_OFFLINE_DECLARE
