// The offline work of each Lodrix protocol-5 sender: every command calls a
// named handler of the Lodrix unit (OfflineStoredRecords.h, OfflineJobs.h),
// whose reading side accepts the protocol-5 illuminant codes the classes
// declare (0..22 and 0..23).
#include "Offline/Lodrix/Lodrix5OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/OfflineJobs.h"

#define LODRIX5_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_5_##CODE)

LODRIX5_WORK(OCNG_4) { Offline_OCNG_4_Jekra5(c.map, cmd); }
LODRIX5_WORK(STVG_4) { Offline_STVG_4_Jekra5(c.map, cmd); }
LODRIX5_WORK(STVS_4) { Offline_STVS_4(c.map, cmd); }
LODRIX5_WORK(JOBG_3) { Offline_JOBG_3_Lodrix5(c.map, cmd); }
LODRIX5_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
LODRIX5_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
LODRIX5_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
