// The offline work of every Rilko_2_ command the RilkoDevice senders pass
// on (the commands a protocol-2 instrument adds, and its latest-data
// class), as Rilko1OfflineWork.h does for protocol 1.
#pragma once

#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Sensor/Rilko/RilkoCommands.h"

// One line per command, as RILKO1_OFFLINE_WORK.
#define RILKO2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                 \
    /* finder exposure time, the switch of the interval clear */                  \
    READ(CAIG_9) WRITE(CAIS_9) READ(CLSG_12) WRITE(CLSS_12)                       \
    /* latest data, the calibration-status clear */                              \
    OWN(MSCG_100) OWN(STSS_13)                                                    \
    /* one line per group of commands, above this one */

#define RILKO2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Rilko_2_##CODE& command);
RILKO2_OFFLINE_WORK(RILKO2_OFFLINE_DECLARE, RILKO2_OFFLINE_DECLARE, RILKO2_OFFLINE_DECLARE, RILKO2_OFFLINE_DECLARE,
                    RILKO2_OFFLINE_DECLARE)
#undef RILKO2_OFFLINE_DECLARE
