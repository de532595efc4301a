// The offline work of the Jekra protocol-1 target, sample, job-step and
// tolerance-table commands: the shared handlers of the families of these
// layouts (Offline/OfflineStoredRecords.h, LodrixOfflineTolerances.h,
// Offline/OfflineJobs.h and the sample and target recorders).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/Lodrix/LodrixOfflineTolerances.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"

#define JEKRA1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Jekra_1_##CODE)

// ------------------------------------------------------------------ targets
JEKRA1_WORK(STVG_2) { Offline_STVG_2_Jekra1(c.sim, c.map, cmd); }
JEKRA1_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
JEKRA1_WORK(STVG_100) { Offline_STVG_100_Jekra1(c.sim, c.map, cmd); }
JEKRA1_WORK(STVS_100) { Offline_STVS_100(c.map, cmd); }

// ------------------------------------------------------------------ samples
JEKRA1_WORK(VALG_10) { Offline_VALG_10_Jekra1(c.sim, c.map, cmd); }
JEKRA1_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
JEKRA1_WORK(VALG_12) { Offline_VALG_12(c.map, cmd); }
JEKRA1_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
JEKRA1_WORK(VALG_100) { Offline_VALG_100_Dorvo2(c.map, cmd); }
JEKRA1_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }

// ---------------------------------------------------------------- job steps
JEKRA1_WORK(JOBG_2) { Offline_JOBG_2_Jekra1(c.sim, c.map, cmd); }
JEKRA1_WORK(JOBS_2) { Offline_JOBS_2(c.map, cmd); }
JEKRA1_WORK(JOBG_3) { Offline_JOBG_3_Jekra1(c.sim, c.map, cmd); }
JEKRA1_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
JEKRA1_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
JEKRA1_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }

// --------------------------------------------------------- tolerance tables
JEKRA1_WORK(LMTG_102) { Offline_LMTG_102_Jekra1(c.map, cmd); }
JEKRA1_WORK(LMTS_102) { Offline_LMTS_102_Jekra1(c.map, cmd); }
JEKRA1_WORK(STVG_102) { Offline_STVG_102_Jekra1(c.map, cmd); }
JEKRA1_WORK(STVS_102) { Offline_STVS_102_Jekra1(c.map, cmd); }
