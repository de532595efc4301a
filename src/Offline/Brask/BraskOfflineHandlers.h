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
    /* one row a line, above this one */

#define BRASK1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Brask_1_##CODE& command);
BRASK1_OFFLINE_WORK(BRASK1_OFFLINE_DECLARE, BRASK1_OFFLINE_DECLARE, BRASK1_OFFLINE_DECLARE, BRASK1_OFFLINE_DECLARE,
                    BRASK1_OFFLINE_DECLARE)
#undef BRASK1_OFFLINE_DECLARE
