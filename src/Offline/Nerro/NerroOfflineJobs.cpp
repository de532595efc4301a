// The offline work of the Nerro protocol-1 job commands.
#include "Offline/Nerro/NerroOfflineJobs.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"

// Binds each job command of the protocol to the handler that answers it from, or records it to,
// the offline map in the context c. The code is pasted onto Nerro_1_, so JOBG_0 selects the class
// Nerro_1_JOBG_0.
#define NERRO1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_1_##CODE)

NERRO1_WORK(JOBG_0) { Offline_JOBG_0(c.map, cmd); }
NERRO1_WORK(JOBS_0) { Offline_JOBS_0(c.map, cmd); }
NERRO1_WORK(JOBG_1) { Offline_JOBG_1(c.map, cmd); }
NERRO1_WORK(JOBG_2) { Offline_JOBG_2_Nerro1(c.map, cmd); }
NERRO1_WORK(JOBS_2) { Offline_JOBS_2_Nerro1(c.map, cmd); }
NERRO1_WORK(JOBG_3) { Offline_JOBG_3_Nerro1(c.map, cmd); }
NERRO1_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
NERRO1_WORK(JOBG_4) { Offline_JOBG_4(c.map, cmd); }
NERRO1_WORK(JOBS_4) { Offline_JOBS_4(c.map, cmd); }
NERRO1_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
NERRO1_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
