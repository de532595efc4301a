// The offline work of the Brask senders of latest data, calibration data,
// counters, display conditions, custom index and job measurement steps that
// call a named handler (their rows in BraskOfflineHandlers.h).
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Offline/Brask/BraskOfflineMeasurement.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/OfflineCustomIndex.h"

#define BRASK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Brask_1_##CODE)

BRASK1_WORK(MSCG_100) { Offline_MSCG_100(c.sim, c.map, cmd); }

BRASK1_WORK(CDTS_1) { Offline_CDTS_1_Brask1(c.map, cmd); }
BRASK1_WORK(CDTG_1) { Offline_CDTG_1_Brask1(c.map, cmd); }
BRASK1_WORK(UDTS_3) { Offline_UDTS_3_Brask(c.map, cmd); }
BRASK1_WORK(UDTG_3) { Offline_UDTG_3_Brask(c.map, cmd); }

BRASK1_WORK(MTRG_12) { Offline_MTRG_12(c.map, cmd); }
BRASK1_WORK(MTRS_12) { Offline_MTRS_12(c.map, cmd); }

// Offline_OCNG_4: the illuminant codes without suffix, within the class's
// declared 0..24 and 0..25.
BRASK1_WORK(OCNG_4) { Offline_OCNG_4_Jekra5(c.map, cmd); }

BRASK1_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }

// Offline_JOBG_2_Brask1 and Offline_JOBS_2_Brask1: the operation-step
// handlers every family shares.
BRASK1_WORK(JOBG_2) { Offline_JOBG_2(c.map, cmd); }
BRASK1_WORK(JOBS_2) { Offline_JOBS_2(c.map, cmd); }
