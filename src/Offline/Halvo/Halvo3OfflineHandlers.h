// The Halvo protocol-3 and -4 offline unit: the version-3 and version-4
// default maps and the offline work of every protocol-3 and -4 command the
// HalvoDevice3 and HalvoDevice4 senders pass on, in the form of the
// protocol-1 unit (HalvoOfflineHandlers.h).
#pragma once

#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/Halvo/Halvo3OfflineJobs.h"
#include "Offline/Halvo/Halvo3OfflineSettings.h"
#include "Offline/Halvo/Halvo3OfflineTargets.h"
#include "Offline/Halvo/Halvo3OfflineTraceability.h"
#include "Sensor/Halvo/Halvo3Commands.h"
#include "Sensor/Halvo/Halvo4Commands.h"

// Write the default state of a simulated Halvo of protocol version 3
// (version 4 and later) into a cleared map and put the simulator into its
// starting state.  The two maps differ only in the firmware minor version
// and the ID-map version.
void BuildOfflineMap_HalvoDevice3(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_HalvoDevice4(TestMeasurement& sim, OfflineMap& map);

// ------------------------------------------------ the senders' offline work
// One line per command, as HALVO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Halvo3OfflineWork.cpp).
#define HALVO3_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    /* SMC, user illuminant name, auto target, user equation names */ \
    OWN(MCNS_20) READ(MCNG_20) WRITE(MCNS_21) READ(MCNG_21)   \
    WRITE(MCNS_22) READ(MCNG_22)                             \
    WRITE(OCNS_13) OWN(OCNG_13) WRITE(OCNS_14) READ(OCNG_14) \
    WRITE(OCNS_15) READ(OCNG_15) OWN(UIXS_1) OWN(UIXG_1)     \
    /* instrument mode, password, screen, zero skip, function enable */ \
    OWN(DEVS_19) READ(DEVG_19) WRITE(DEVS_18) OWN(DEVG_18)   \
    WRITE(DEVS_9) READ(DEVG_9) WRITE(CLSS_7) READ(CLSG_7)    \
    WRITE_AT(DEVS_13, FuncID) READ_AT(DEVG_13, FuncID)       \
    /* calibration traceability (white, gloss, user), the latest */ \
    /* measurement's traceability, samples (the OWN bodies in     */ \
    /* Halvo3OfflineTraceability.cpp)                             */ \
    READ(CDTG_10) WRITE(CDTS_10) OWN(CDTG_13) OWN(CDTS_13) WRITE(CDTS_14) WRITE(CDTS_15) \
    READ(CDTG_20) WRITE(CDTS_20) OWN(CDTG_23) OWN(CDTS_23) WRITE(CDTS_24) WRITE(CDTS_25) \
    READ(UDTG_10) WRITE(UDTS_10) OWN(UDTG_13) OWN(UDTS_13) WRITE(UDTS_14) WRITE(UDTS_15) \
    OWN(MSCG_15) OWN(VALG_15) OWN(VALS_15) OWN(VALS_10)           \
    /* function usage counts */                                  \
    WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_7)                        \
    /* target headers and data (Halvo3OfflineTargets.h) */       \
    OWN(STVG_80) OWN(STVS_80) WRITE_AT(STVS_8, TargetNo)         \
    OWN(STVG_3) OWN(STVS_3) OWN(STVG_4) OWN(STVS_4)              \
    /* the saved-target list, deletion, duplicate check, tolerance */ \
    /* tables, factors and selections (Halvo3OfflineTolerances.cpp)   */ \
    OWN(STVG_9) OWN(D1DE_2) OWN(STVS_104)                        \
    OWN(STVG_200) OWN(STVS_200) OWN(STVG_101) OWN(STVS_101)      \
    OWN(STVG_106) OWN(STVS_106) OWN(LMTS_106)                    \
    /* sample data and job link (Halvo3OfflineSamples.cpp) */     \
    OWN(VALG_11) OWN(VALS_11) OWN(VALS_12)                       \
    /* jobs: header, steps, image rows, flags, clearing, file id  */ \
    /* (the OWN bodies in Halvo3OfflineJobs.cpp)                   */ \
    OWN(JOBG_0) OWN(JOBS_0) OWN(JOBG_1) OWN(JOBG_2) OWN(JOBS_2)  \
    OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_4) OWN(JOBS_4) OWN(JOBG_5)  \
    OWN(JOBS_5) WRITE(JOBS_6) OWN(JOBG_9) WRITE_AT(JOBS_9, JobNum) \
    /* one line per group of commands, above this one */

#define HALVO4_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                  \
    /* remote mode, operation mode, wake on communication, shutdown */            \
    WRITE(COMS_1) WRITE(COMS_5) READ(DEVG_23) WRITE(DEVS_23) OWN(DEVS_25)         \
    /* wireless LAN settings (the shared handlers: Halvo4OfflineWireless.cpp) */   \
    WRITE(LANS_0) READ(LANG_0) WRITE(LANS_1) READ(LANG_1) WRITE(LANS_7) READ(LANG_7) \
    OWN(LANS_2) OWN(LANG_2) OWN(LANS_3) OWN(LANG_3) OWN(LANS_4) OWN(LANG_4)         \
    OWN(LANS_5) OWN(LANG_5) OWN(LANG_6)                                             \
    /* wireless LAN diagnostics: no keys, the replies stay 0 */                    \
    OWN(dset_18) OWN(lans_0) OWN(lang_0) OWN(lans_2) OWN(lang_2) OWN(lang_4)       \
    OWN(lang_5)                                                                     \
    /* Bluetooth settings (read through VeltoDevice::Perform_BLTG_0 to _4) */       \
    WRITE(BLTS_0) WRITE(BLTS_1) WRITE(BLTS_2) WRITE(BLTS_3) WRITE(BLTS_4)           \
    /* one line per group of commands, above this one */

#define HALVO3_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Halvo_3_##CODE& command);
HALVO3_OFFLINE_WORK(HALVO3_OFFLINE_DECLARE, HALVO3_OFFLINE_DECLARE, HALVO3_OFFLINE_DECLARE, HALVO3_OFFLINE_DECLARE,
                    HALVO3_OFFLINE_DECLARE)
#define HALVO4_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Halvo_4_##CODE& command);
HALVO4_OFFLINE_WORK(HALVO4_OFFLINE_DECLARE, HALVO4_OFFLINE_DECLARE, HALVO4_OFFLINE_DECLARE, HALVO4_OFFLINE_DECLARE,
                    HALVO4_OFFLINE_DECLARE)
