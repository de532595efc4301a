// The offline work of each Lodrix protocol-3 sender: the plain map readers
// and writers generated from the list in Lodrix3OfflineWork.h, and the
// commands that call a named handler.
#include "Offline/Lodrix/Lodrix3OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Lodrix/LodrixOfflineRecords.h"
#include "Offline/OfflineJobs.h"

#define LODRIX3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_3_##CODE)
#define LODRIX3_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Lodrix_3_##CODE)
#define LODRIX3_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Lodrix_3_##CODE)
#define LODRIX3_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Lodrix_3_##CODE, FIELD)
#define LODRIX3_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Lodrix_3_##CODE, FIELD)
#define LODRIX3_OWN(CODE)
LODRIX3_OFFLINE_WORK(LODRIX3_PLAIN_READ, LODRIX3_PLAIN_WRITE, LODRIX3_PLAIN_READ_AT, LODRIX3_PLAIN_WRITE_AT,
                     LODRIX3_OWN)

LODRIX3_WORK(MCNS_19) { Offline_MCNS_19_Lodrix3(c.map, cmd); }
LODRIX3_WORK(MSCG_100) { Offline_MSCG_100_Lodrix3(c.sim, c.map, cmd); }
LODRIX3_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
LODRIX3_WORK(JOBG_2) { Offline_JOBG_2_Lodrix3(c.map, cmd); }
LODRIX3_WORK(JOBS_2) { Offline_JOBS_2_Lodrix1(c.map, cmd); }
LODRIX3_WORK(JOBG_3) { Offline_JOBG_3_Lodrix3(c.map, cmd); }
LODRIX3_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
LODRIX3_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
LODRIX3_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
LODRIX3_WORK(JOBG_9) { Offline_JOBG_9(c.map, cmd); }
