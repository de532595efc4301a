// The Tavik protocol-1 offline unit: the default map (TavikOfflineDefaults.h)
// and the offline work of every Tavik_1_ command the TavikDevice senders
// pass on.  The calibration data sets are the Jekra handlers
// (JekraOfflineHandlers.h), which serve the Tavik classes of the same
// fields; everything a Tavik inherits from the Brask keeps the Brask work.
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Offline/Tavik/TavikOfflineDefaults.h"
#include "Sensor/Tavik/Tavik1Calibration.h"
#include "Sensor/Tavik/Tavik1Counters.h"
#include "Sensor/Tavik/Tavik1Jobs.h"

// ------------------------------------------------ the senders' offline work
// One row a line, as JEKRA1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in TavikOfflineWork.cpp).
#define TAVIK1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                   \
    /* white calibration: the plate id ("CDT_0_WhiteCalId"), the data sets */     \
    WRITE(CDTS_0)                                                                  \
    READ(CDTG_0)                                                                   \
    OWN(CDTS_1)                                                                    \
    OWN(CDTG_1)                                                                    \
    /* user calibration: the id ("UDT_2_UserCalId"; read through the shared */   \
    /* sender), the data sets */                                                   \
    WRITE(UDTS_2)                                                                  \
    OWN(UDTS_3)                                                                    \
    OWN(UDTG_3)                                                                    \
    /* counters (Offline_MTRG_5, Offline_MTRG_6), function counts */           \
    READ(MTRG_3)                                                                   \
    WRITE(MTRS_3)                                                                  \
    READ(MTRG_4)                                                                   \
    WRITE(MTRS_4)                                                                  \
    OWN(MTRG_5)                                                                    \
    OWN(MTRG_6)                                                                    \
    WRITE_AT(MTRS_7, FuncNum)                                                      \
    READ(MTRG_8)                                                                   \
    WRITE(MTRS_8)                                                                  \
    /* job steps (Offline_JOBG_2 .. Offline_JOBS_5) */                            \
    OWN(JOBG_2)                                                                    \
    OWN(JOBS_2)                                                                    \
    OWN(JOBG_3)                                                                    \
    OWN(JOBS_3)                                                                    \
    OWN(JOBG_5)                                                                    \
    OWN(JOBS_5)                                                                    \
    /* one row a line, above this one */

#define TAVIK1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Tavik_1_##CODE& command);
TAVIK1_OFFLINE_WORK(TAVIK1_OFFLINE_DECLARE, TAVIK1_OFFLINE_DECLARE, TAVIK1_OFFLINE_DECLARE, TAVIK1_OFFLINE_DECLARE,
                    TAVIK1_OFFLINE_DECLARE)
#undef TAVIK1_OFFLINE_DECLARE
