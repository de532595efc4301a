// The offline work of the Lodrix_3_ commands the LodrixDevice3 senders pass
// on: the plain map readers and writers and the commands that call a named
// handler of the Lodrix unit (LodrixOfflineHandlers.h).
#pragma once

#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"

// One line per command, as LODRIX2_OFFLINE_WORK.
#define LODRIX3_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    READ(MCNG_19) OWN(MCNS_19) OWN(MSCG_100)                     \
    READ(OCNG_14) WRITE(OCNS_14) READ(OCNG_15) WRITE(OCNS_15)     \
    OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum)                         \
    READ(OCNG_6) WRITE(OCNS_6)                                    \
    OWN(JOBG_2) OWN(JOBS_2) OWN(JOBG_3) OWN(JOBS_3)               \
    OWN(JOBG_5) OWN(JOBS_5) OWN(JOBG_9) WRITE_AT(JOBS_9, JobNum)  \
    OWN(UIXG_1) OWN(UIXS_1)                                       \
    READ(CDTG_10) WRITE(CDTS_10) OWN(CDTG_13) OWN(CDTS_13) WRITE(CDTS_14) WRITE(CDTS_15) \
    READ(UDTG_10) WRITE(UDTS_10) OWN(UDTG_13) OWN(UDTS_13) WRITE(UDTS_14) WRITE(UDTS_15) \
    READ(FLOG_10) WRITE(FLOS_10) OWN(FLOG_13) OWN(FLOS_13) OWN(FLOG_14) OWN(FLOS_14)     \
    WRITE(FLOS_15) WRITE(FLOS_16) READ(MSCG_15)                   \
    OWN(LMTG_122) OWN(LMTS_122) OWN(STVG_122) OWN(STVS_122)       \
    OWN(LMTG_112) OWN(LMTS_112) OWN(STVG_112) OWN(STVS_112)       \
    OWN(STVG_101) OWN(STVS_101) OWN(STVG_106) OWN(STVS_106) OWN(LMTS_106) \
    OWN(STVG_9) OWN(D1DE_2) OWN(STVS_104) OWN(STVG_80) OWN(STVS_2) OWN(STVS_80) \
    READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) OWN(STVG_100) OWN(STVS_100) \
    OWN(STVG_4) OWN(STVS_4) OWN(VALG_15) OWN(VALG_100) OWN(VALS_10) OWN(VALS_12) \
    OWN(VALS_15) OWN(VALS_100) OWN(CDPG_0) OWN(CDPS_0)            \
    /* one line per group of commands, above this one */

#define LODRIX3_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Lodrix_3_##CODE& command);
LODRIX3_OFFLINE_WORK(LODRIX3_OFFLINE_DECLARE, LODRIX3_OFFLINE_DECLARE, LODRIX3_OFFLINE_DECLARE,
                     LODRIX3_OFFLINE_DECLARE, LODRIX3_OFFLINE_DECLARE)
#undef LODRIX3_OFFLINE_DECLARE
