// The offline work of every Pavor_1_ command the PavorDevice senders pass
// on: one HalvoOffline overload per command, the plain map readers and
// writers generated from the list below (the classes' declared ranges are
// the rules), the others calling the camera models' and the Nerro units'
// named handlers or the simulator.
#pragma once

#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/CameraModels/CameraModelOfflineMaps.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Sensor/Pavor/Pavor1Commands.h"

// One line per command, as RILKO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Pavor1OfflineWork.cpp).
#define PAVOR1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                  \
    /* measurement conditions, measurement, latest data */                         \
    READ(MCNG_2) WRITE(MCNS_2) READ(MCNG_19) OWN(MEAS_0) OWN(MSCG_100)             \
    /* finder centre (signed bytes, -15..15), leaving remote mode */              \
    READ(CAIG_5) OWN(WADM_0)                                                       \
    /* calibration references */                                                   \
    READ(CDTG_0) WRITE(CDTS_0) OWN(CDTG_1) OWN(CDTS_1) WRITE(UDTS_2) OWN(UDTG_3)   \
    OWN(UDTS_3)                                                                    \
    /* lamp checks */                                                              \
    OWN(cget_9) OWN(cmes_0)                                                        \
    /* counters (MTRS_5 and MTRG_8 by their own keys) */                          \
    OWN(MTRG_4) OWN(MTRS_4) OWN(MTRG_5) WRITE(MTRS_5) OWN(MTRG_6) OWN(MTRS_6)       \
    READ(MTRG_8) WRITE(MTRS_8)                                                     \
    /* UV adjustment: the coefficient sets, the adjustment measurement, the      \
       fluorescence mode, the UV-calibration tables, traceability */             \
    OWN(FLOG_0) OWN(FLOS_0) OWN(FLOG_1) OWN(FLOS_1) OWN(FLOG_2) OWN(FLOS_2)         \
    OWN(FLOS_3) OWN(FLOS_4) READ(FLOG_5) WRITE(FLOS_5) READ(FLOG_10) OWN(FLOG_13)   \
    OWN(FLOS_13) READ(MSCG_15)                                                     \
    /* one line per group of commands, above this one */

#define PAVOR1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Pavor_1_##CODE& command);
PAVOR1_OFFLINE_WORK(PAVOR1_OFFLINE_DECLARE, PAVOR1_OFFLINE_DECLARE, PAVOR1_OFFLINE_DECLARE, PAVOR1_OFFLINE_DECLARE,
                    PAVOR1_OFFLINE_DECLARE)
#undef PAVOR1_OFFLINE_DECLARE
