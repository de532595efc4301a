// The Brask protocol-1 offline unit: the default map (BraskOfflineDefaults.h)
// and the offline work of every Brask_1_ command the BraskDevice senders
// pass on.  The operations a Brask inherits keep the work of their own
// classes; the Jekra handlers serve the Brask classes of the same fields.
#pragma once

#include "Offline/Brask/BraskOfflineDefaults.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Sensor/Brask/Brask1Commands.h"

// ------------------------------------------------ the senders' offline work
// One row a line, as JEKRA1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in BraskOfflineWork.cpp).
#define BRASK1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                  \
    /* the camera image size read at connect (Offline_CAIG_11: rows, columns, */ \
    /* 0..640 each) */                                                           \
    READ(CAIG_11)                                                                 \
    /* the camera power ("CAI_3_CameraPower", 0..1) */                          \
    READ(CAIG_3)                                                                  \
    /* the trigger request's reset: no field, no key */                          \
    WRITE(COMS_4)                                                                 \
    /* latest data: Offline_MSCG_100; its traceability, Offline_MSCG_15 */        \
    OWN(MSCG_100)                                                                 \
    READ(MSCG_15)                                                                 \
    /* white and user calibration: ids, and the data sets of an area and */     \
    /* type (Offline_CDTG_1_Brask1 / _CDTS_1_Brask1, Offline_UDTG_3_Brask / */  \
    /* _UDTS_3_Brask); the user id is read through VeltoDevice::Perform_UDTG_2 */ \
    WRITE(CDTS_0)                                                                 \
    READ(CDTG_0)                                                                  \
    OWN(CDTS_1)                                                                   \
    OWN(CDTG_1)                                                                   \
    WRITE(UDTS_2)                                                                 \
    OWN(UDTS_3)                                                                   \
    OWN(UDTG_3)                                                                   \
    /* reference output type, wavelength correction */                           \
    WRITE(MCNS_25)                                                                \
    READ(MCNG_25)                                                                 \
    WRITE(WLCS_0)                                                                 \
    READ(WLCG_0)                                                                  \
    /* counters (Offline_MTRG_4_Brask1, _MTRS_4_Brask1, _MTRG_5_Brask1, */       \
    /* Offline_MTRS_5, _MTRG_8_Brask1, _MTRS_8_Brask1) and the */                \
    /* calibration-count record (Offline_MTRG_12, Offline_MTRS_12) */            \
    READ(MTRG_4)                                                                  \
    WRITE(MTRS_4)                                                                 \
    READ(MTRG_5)                                                                  \
    WRITE(MTRS_5)                                                                 \
    READ(MTRG_8)                                                                  \
    WRITE(MTRS_8)                                                                 \
    OWN(MTRG_12)                                                                  \
    OWN(MTRS_12)                                                                  \
    /* display conditions (the observers and illuminants are written through */ \
    /* VeltoDevice::Perform_OCNS_3 / _OCNS_4; Offline_OCNG_4), equation, user */ \
    /* illuminants by number (Offline_OCNG_11, Offline_OCNG_13) */               \
    OWN(OCNG_4)                                                                   \
    WRITE(OCNS_6)                                                                 \
    READ(OCNG_6)                                                                  \
    WRITE_AT(OCNS_11, UserIllNo)                                                  \
    READ_AT(OCNG_11, UserIllNo)                                                   \
    WRITE_AT(OCNS_13, UserIllNo)                                                  \
    READ_AT(OCNG_13, UserIllNo)                                                   \
    /* custom index (Offline_CDPG_0, Offline_CDPS_0) */                          \
    READ(CDPG_0)                                                                  \
    OWN(CDPS_0)                                                                   \
    /* camera: power, images (Offline_CAIG_1, _CAIG_2), ids, centre */          \
    /* (Offline_CAIG_5), exposure time, gain; the ids are read and the centre */ \
    /* written through VeltoDevice::Perform_CAIG_4 / _CAIG_8 / _CAIS_5 */        \
    WRITE(CAIS_3)                                                                 \
    READ(CAIG_1)                                                                  \
    READ(CAIG_2)                                                                  \
    WRITE(CAIS_4)                                                                 \
    WRITE(CAIS_8)                                                                 \
    READ(CAIG_5)                                                                  \
    WRITE(CAIS_9)                                                                 \
    READ(CAIG_9)                                                                  \
    WRITE(CAIS_10)                                                                \
    READ(CAIG_10)                                                                 \
    /* a job's measurement step (Offline_JOBG_2_Brask1, _JOBS_2_Brask1) */       \
    OWN(JOBG_2)                                                                   \
    OWN(JOBS_2)                                                                   \
    /* target records (BraskOfflineRecords.cpp) */                              \
    OWN(STVG_80)                                                                  \
    OWN(STVS_2)                                                                   \
    OWN(STVS_80)                                                                  \
    WRITE_AT(STVS_8, TargetNo)                                                    \
    OWN(STVG_4)                                                                   \
    OWN(STVS_4)                                                                   \
    OWN(STVG_100)                                                                 \
    OWN(STVS_100)                                                                 \
    OWN(STVG_101)                                                                 \
    OWN(STVS_101)                                                                 \
    OWN(LMTG_101)                                                                 \
    OWN(LMTS_101)                                                                 \
    OWN(STVG_106)                                                                 \
    /* samples (BraskOfflineRecords.cpp) */                                      \
    OWN(VALG_1)                                                                   \
    OWN(VALG_15)                                                                  \
    OWN(VALG_100)                                                                 \
    OWN(VALS_10)                                                                  \
    OWN(VALS_12)                                                                  \
    OWN(VALS_15)                                                                  \
    OWN(VALS_100)                                                                 \
    /* tolerance tables, selections (BraskOfflineTolerances.cpp) */            \
    OWN(LMTG_122)                                                                 \
    OWN(LMTS_122)                                                                 \
    OWN(STVG_122)                                                                 \
    OWN(STVS_122)                                                                 \
    OWN(STVS_106)                                                                 \
    OWN(LMTS_106)                                                                 \
    /* lamp check (Offline_cget_9, Offline_cmes_0), power-on and flash */     \
    /* counters (Offline_MTRG_6), function counts, the wavelength diagnosis */  \
    /* record (Offline_WLCG_2, Offline_WLCS_2) */                               \
    OWN(cget_9)                                                                   \
    OWN(cmes_0)                                                                   \
    READ(MTRG_3)                                                                  \
    WRITE(MTRS_3)                                                                 \
    OWN(MTRG_6)                                                                   \
    WRITE_AT(MTRS_7, FuncNum)                                                     \
    READ(WLCG_1)                                                                  \
    WRITE(WLCS_1)                                                                 \
    OWN(WLCG_2)                                                                   \
    OWN(WLCS_2)                                                                   \
    /* a job's result step (Offline_JOBG_3, Offline_JOBS_3) and its buttons */   \
    OWN(JOBG_3)                                                                   \
    OWN(JOBS_3)                                                                   \
    OWN(JOBG_5)                                                                   \
    OWN(JOBS_5)                                                                   \
    /* one row a line, above this one */

#define BRASK1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Brask_1_##CODE& command);
BRASK1_OFFLINE_WORK(BRASK1_OFFLINE_DECLARE, BRASK1_OFFLINE_DECLARE, BRASK1_OFFLINE_DECLARE, BRASK1_OFFLINE_DECLARE,
                    BRASK1_OFFLINE_DECLARE)
#undef BRASK1_OFFLINE_DECLARE
