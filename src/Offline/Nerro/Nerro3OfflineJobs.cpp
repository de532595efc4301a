// The offline work of the Nerro protocol-3 job-step commands.
#include "Offline/Nerro/Nerro3OfflineJobs.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"

#define NERRO3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_3_##CODE)

NERRO3_WORK(JOBG_2) { Offline_JOBG_2_Nerro3(c.map, cmd); }
NERRO3_WORK(JOBS_2) { Offline_JOBS_2_Nerro1(c.map, cmd); }
NERRO3_WORK(JOBG_3) { Offline_JOBG_3_Nerro3(c.map, cmd); }
NERRO3_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
NERRO3_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
NERRO3_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
NERRO3_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
NERRO3_WORK(UIXG_1) { Offline_UIXG_1(c.map, cmd); }
NERRO3_WORK(UIXS_1) { Offline_UIXS_1(c.map, cmd); }
