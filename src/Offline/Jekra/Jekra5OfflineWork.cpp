// The offline work of each Jekra protocol-5 sender: every command calls a
// named handler (OfflineStoredRecords.h, OfflineJobs.h), whose reading side
// accepts the protocol-5 illuminant codes the classes declare (0..22 and
// 0..23).
#include "Offline/Jekra/Jekra5OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/OfflineJobs.h"

#define JEKRA5_WORK(CODE) HALVO_OFFLINE_WORK_OF(Jekra_5_##CODE)

JEKRA5_WORK(OCNG_4) { Offline_OCNG_4_Jekra5(c.map, cmd); }
JEKRA5_WORK(STVG_4) { Offline_STVG_4_Jekra5(c.map, cmd); }
JEKRA5_WORK(STVS_4) { Offline_STVS_4(c.map, cmd); }
JEKRA5_WORK(JOBG_3) { Offline_JOBG_3_Jekra5(c.map, cmd); }
JEKRA5_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
JEKRA5_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
JEKRA5_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
