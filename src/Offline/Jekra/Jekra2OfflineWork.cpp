// The offline work of each Jekra protocol-2 sender: the plain map readers
// and writers generated from the list in Jekra2OfflineWork.h, and the
// commands that call a named handler.
#include "Offline/Jekra/Jekra2OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"

#define JEKRA2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Jekra_2_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Jekra_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(JEKRA2_OFFLINE_WORK)

JEKRA2_WORK(MTRG_4) { Offline_MTRG_4(c.map, cmd); }
JEKRA2_WORK(MTRS_4) { Offline_MTRS_4(c.map, cmd); }
JEKRA2_WORK(STVG_2) { Offline_STVG_2_Jekra2(c.sim, c.map, cmd); }
JEKRA2_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
JEKRA2_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
JEKRA2_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
JEKRA2_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }
