// The offline work of the Ulvex judgement and record commands: the plain
// rows of the list in Ulvex1RecordOfflineWork.h and the record handlers.
#include "Offline/Ulvex/Ulvex1RecordOfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Ulvex/UlvexOfflineRecords.h"

#define ULVEX1_RECORD_WORK(CODE) HALVO_OFFLINE_WORK_OF(Ulvex_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Ulvex_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(ULVEX1_RECORD_OFFLINE_WORK)

ULVEX1_RECORD_WORK(MTRG_12) { Offline_MTRG_12_Ulvex1(c.sim, c.map, cmd, 0); }
ULVEX1_RECORD_WORK(MTRS_12) { Offline_MTRS_12_Ulvex1(c.map, cmd); }
ULVEX1_RECORD_WORK(WLCG_2) { Offline_WLCG_2_Ulvex1(c.map, cmd); }
ULVEX1_RECORD_WORK(WLCS_2) { Offline_WLCS_2_Ulvex1(c.map, cmd); }
