// The offline work of the Jekra protocol-3 target, sample, custom-index and
// job-step senders: the named handlers each command calls.
#include "Offline/Jekra/Jekra3OfflineWork.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineJobs.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/TestMeasurement.h"

// ------------------------------------------------------------------ targets
JEKRA3_WORK(STVG_80) { Offline_STVG_80_Jekra3(c.sim, c.map, cmd, 0); }
JEKRA3_WORK(STVS_80) { Offline_STVS_80_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVS_2) { Offline_STVS_2_Jekra3(c.sim, c.map, cmd); }
JEKRA3_WORK(STVG_100) { Offline_STVG_100_Jekra1(c.sim, c.map, cmd); }
JEKRA3_WORK(STVS_100) { Offline_STVS_100(c.map, cmd); }
JEKRA3_WORK(STVG_4) { Offline_STVG_4_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVS_4) { Offline_STVS_4(c.map, cmd); }

// ------------------------------------------------------------------ samples
JEKRA3_WORK(VALG_15) { Offline_VALG_15_Jekra3(c.sim, c.map, cmd, 0); }
JEKRA3_WORK(VALG_100) { Offline_VALG_100_Dorvo2(c.map, cmd); }
JEKRA3_WORK(VALS_10) { Offline_VALS_10_Dorvo2(c.map, cmd); }
JEKRA3_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
JEKRA3_WORK(VALS_15) { Offline_VALS_15_Jekra3(c.map, cmd); }
JEKRA3_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }

// ------------------------------------------------------------- custom index
JEKRA3_WORK(CDPG_0) { Offline_CDPG_0_Jekra3(c.map, cmd); }
JEKRA3_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }

// --------------------------------------------------------------- job steps
JEKRA3_WORK(JOBS_2) { Offline_JOBS_2(c.map, cmd); }
JEKRA3_WORK(JOBG_2) { Offline_JOBG_2(c.map, cmd); }
JEKRA3_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
JEKRA3_WORK(JOBG_3) { Offline_JOBG_3_Jekra3(c.sim, c.map, cmd); }
JEKRA3_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
JEKRA3_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
JEKRA3_WORK(JOBG_9) { Offline_JOBG_9(c.map, cmd); }
