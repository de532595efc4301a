// The offline work of the protocol-2 classes of the Quibra and Pavor lines
// (twin sets: the same rows over each set's class prefix): the exposure
// time, the user-calibration switch, the clear-using-interval switch, the
// calibration status from the simulator, its clearing, and the latest data.
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Sensor/Quibra/Quibra2Commands.h"

// One line per command, as RILKO1_OFFLINE_WORK.
#define CAMERA_MODEL2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    READ(CAIG_9) WRITE(CAIS_9) READ(CLSG_6) READ(CLSG_12) WRITE(CLSS_12)  \
    OWN(STSG_4) OWN(STSS_13) OWN(MSCG_100)                               \
    /* one line per group of commands, above this one */

#define QUIBRA2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Quibra_2_##CODE& command);
#define PAVOR2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Pavor_2_##CODE& command);
CAMERA_MODEL2_OFFLINE_WORK(QUIBRA2_OFFLINE_DECLARE, QUIBRA2_OFFLINE_DECLARE, QUIBRA2_OFFLINE_DECLARE,
                           QUIBRA2_OFFLINE_DECLARE, QUIBRA2_OFFLINE_DECLARE)
CAMERA_MODEL2_OFFLINE_WORK(PAVOR2_OFFLINE_DECLARE, PAVOR2_OFFLINE_DECLARE, PAVOR2_OFFLINE_DECLARE,
                           PAVOR2_OFFLINE_DECLARE, PAVOR2_OFFLINE_DECLARE)
#undef QUIBRA2_OFFLINE_DECLARE
#undef PAVOR2_OFFLINE_DECLARE
