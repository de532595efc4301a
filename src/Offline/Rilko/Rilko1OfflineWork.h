// The offline work of every Rilko_1_ command the RilkoDevice senders pass
// on: one HalvoOffline overload per command, the plain map readers and
// writers generated from the list below (the classes' declared ranges are
// the rules), the others calling the camera models' named handlers
// (Offline/CameraModels/CameraModelOfflineHandlers.h) or the simulator.
#pragma once

#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/CameraModels/CameraModelOfflineMaps.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/OfflineUvAdjust.h"
#include "Sensor/Rilko/RilkoCommands.h"

// One line per command, as NERRO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Rilko1OfflineWork.cpp).
#define RILKO1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                   \
    /* measurement conditions */                                                    \
    READ(MCNG_1) OWN(MCNS_1) READ(MCNG_2) WRITE(MCNS_2) OWN(MCNS_3)                 \
    READ(MCNG_4) OWN(MCNS_4) READ(MCNG_19) READ(MCNG_24) READ(MCNG_25) WRITE(MCNS_25) \
    /* finder camera: power, ids, centre (signed bytes, -50..50), marking      \
       points and correction corners (four X and four Y, each 0..500) */         \
    WRITE(CAIS_3) WRITE(CAIS_4) WRITE(CAIS_8) READ(CAIG_5)                          \
    READ(CAIG_6) WRITE(CAIS_6) READ(CAIG_7) WRITE(CAIS_7)                           \
    /* trigger: only the pending error */                                          \
    OWN(COMS_4)                                                                     \
    /* gloss calibration data, calibration traceability */                        \
    READ_AT(CDTG_3, MeasCondArea)                                                   \
    OWN(CDTG_13) OWN(CDTS_13) OWN(CDTG_23) OWN(CDTS_23) OWN(UDTG_13) OWN(UDTS_13)   \
    /* first power-on, key counters */                                             \
    READ(MTRG_1) WRITE(MTRS_1) OWN(MTRS_2) WRITE(MTRS_8)                            \
    /* latest data */                                                              \
    OWN(MSCG_100)                                                                   \
    /* calibration dates */                                             \
    OWN(STSS_6) OWN(STSS_7) OWN(STSS_8) OWN(STSS_9)                    \
    /* calibration references */                                                   \
    READ(CDTG_0) WRITE(CDTS_0) OWN(CDTG_1) OWN(CDTS_1) READ(CDTG_2) WRITE(CDTS_2)   \
    OWN(CDTS_3) WRITE(UDTS_2) OWN(UDTG_3) OWN(UDTS_3)                               \
    /* flash counts, lamp checks */                                                \
    OWN(MTRG_6) OWN(cget_9) OWN(cmes_0) OWN(gget_14)                               \
    /* counters */                                                                 \
    READ(MTRG_3) WRITE(MTRS_3) OWN(MTRG_4) OWN(MTRS_4) OWN(MTRG_5) OWN(MTRS_5)        \
    OWN(MTRS_6) OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_8)                    \
    /* UV-adjustment coefficient sets, the adjustment measurement */             \
    OWN(FLOG_0) OWN(FLOS_0) OWN(FLOG_1) OWN(FLOS_1) OWN(FLOG_2) OWN(FLOS_2)        \
    OWN(FLOS_3) OWN(FLOS_4)                                                         \
    /* wavelength correction, its diagnosis records */                             \
    READ(WLCG_0) WRITE(WLCS_0) READ(WLCG_1) WRITE(WLCS_1) OWN(WLCG_2) OWN(WLCS_2)   \
    /* UV-calibration tables, the current UV-adjustment condition */               \
    READ(FLOG_10) READ_AT(FLOG_13, UvCalTable) OWN(FLOS_13) READ(FLOG_5) WRITE(FLOS_5) \
    WRITE(FLOS_6)                                                                   \
    /* the traceability of the latest measurement */                               \
    READ(MSCG_15)                                                                   \
    /* one line per group of commands, above this one */

#define RILKO1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Rilko_1_##CODE& command);
RILKO1_OFFLINE_WORK(RILKO1_OFFLINE_DECLARE, RILKO1_OFFLINE_DECLARE, RILKO1_OFFLINE_DECLARE, RILKO1_OFFLINE_DECLARE,
                    RILKO1_OFFLINE_DECLARE)
#undef RILKO1_OFFLINE_DECLARE
