// The offline work of the Nerro protocol-3 traceability commands that call
// a named handler, and of the job-id read.
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/OfflineJobs.h"
#include "Offline/OfflineTraceability.h"

#define NERRO3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_3_##CODE)

NERRO3_WORK(CDTG_13) { Offline_CDTG_13(c.map, cmd); }
NERRO3_WORK(CDTS_13) { Offline_CDTS_13(c.map, cmd); }
NERRO3_WORK(CDTG_23) { Offline_CDTG_23(c.map, cmd); }
NERRO3_WORK(CDTS_23) { Offline_CDTS_23(c.map, cmd); }
NERRO3_WORK(UDTG_13) { Offline_UDTG_13(c.map, cmd); }
NERRO3_WORK(UDTS_13) { Offline_UDTS_13(c.map, cmd); }
NERRO3_WORK(FLOG_13) { Offline_FLOG_13(c.map, cmd); }
NERRO3_WORK(FLOS_13) { Offline_FLOS_13(c.map, cmd); }
NERRO3_WORK(FLOG_14) { Offline_FLOG_14(c.map, cmd); }
NERRO3_WORK(FLOS_14) { Offline_FLOS_14(c.map, cmd); }
NERRO3_WORK(JOBG_9) { Offline_JOBG_9(c.map, cmd); }
