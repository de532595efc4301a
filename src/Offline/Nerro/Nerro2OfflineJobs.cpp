// The offline work of the Nerro protocol-2 job-step commands.
#include "Offline/Nerro/Nerro2OfflineJobs.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"

#define NERRO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_2_##CODE)

NERRO2_WORK(JOBG_2) { Offline_JOBG_2_Nerro2(c.map, cmd); }
NERRO2_WORK(JOBS_2) { Offline_JOBS_2_Nerro1(c.map, cmd); }
NERRO2_WORK(JOBG_3) { Offline_JOBG_3_Nerro2(c.map, cmd); }
NERRO2_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
NERRO2_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
NERRO2_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
