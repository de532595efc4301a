// The offline work of the Lodrix_5_ commands the LodrixDevice5 senders pass
// on: the display illuminants, a target's colour values of one data type
// and the result step of a job with its button flags.  The display
// observers and illuminants are written through VeltoDevice::Perform_OCNS_3
// and _4; the version-5 default map is BuildOfflineMap_LodrixDevice5
// (LodrixOfflineHandlers.h).
#pragma once

#include "Offline/Lodrix/Lodrix4OfflineWork.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"

// One line per command, as LODRIX3_OFFLINE_WORK.
#define LODRIX5_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(OCNG_4) OWN(STVG_4) OWN(STVS_4)                           \
    OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5)               \
    /* one line per group of commands, above this one */

#define LODRIX5_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Lodrix_5_##CODE& command);
LODRIX5_OFFLINE_WORK(LODRIX5_OFFLINE_DECLARE, LODRIX5_OFFLINE_DECLARE, LODRIX5_OFFLINE_DECLARE,
                     LODRIX5_OFFLINE_DECLARE, LODRIX5_OFFLINE_DECLARE)
#undef LODRIX5_OFFLINE_DECLARE
