// The offline work of the Jekra_5_ commands the JekraDevice5 senders pass
// on: the display illuminants, a target's colour values of one data type
// and the result step of a job with its button flags.  The display
// observers and illuminants are written through VeltoDevice::Perform_OCNS_3
// and _4; the version-5 default map is BuildOfflineMap_JekraDevice5
// (JekraOfflineDefaults.h).
#pragma once

#include "Offline/Jekra/Jekra4OfflineWork.h"
#include "Sensor/Jekra/JekraCommands.h"

// One line per command, as JEKRA3_OFFLINE_WORK.
#define JEKRA5_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(OCNG_4) OWN(STVG_4) OWN(STVS_4)                          \
    OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5)              \
    /* one line per group of commands, above this one */

#define JEKRA5_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Jekra_5_##CODE& command);
JEKRA5_OFFLINE_WORK(JEKRA5_OFFLINE_DECLARE, JEKRA5_OFFLINE_DECLARE, JEKRA5_OFFLINE_DECLARE, JEKRA5_OFFLINE_DECLARE,
                    JEKRA5_OFFLINE_DECLARE)
#undef JEKRA5_OFFLINE_DECLARE
