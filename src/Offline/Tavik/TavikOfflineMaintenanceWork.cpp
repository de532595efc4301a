// The offline work of the Tavik counter senders that call a named handler
// (their rows in TavikOfflineHandlers.h).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/Tavik/TavikOfflineHandlers.h"

#define TAVIK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Tavik_1_##CODE)

TAVIK1_WORK(MTRG_5) { Offline_MTRG_5(c.map, cmd); }
TAVIK1_WORK(MTRG_6) { Offline_MTRG_6(c.map, cmd); }

TAVIK1_WORK(JOBG_2) { Offline_JOBG_2(c.map, cmd); }
TAVIK1_WORK(JOBS_2) { Offline_JOBS_2(c.map, cmd); }
TAVIK1_WORK(JOBG_3) { Offline_JOBG_3(c.map, cmd); }
TAVIK1_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
TAVIK1_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
TAVIK1_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
