// The offline work of each Jekra protocol-2 sender: the plain map readers
// and writers generated from the list in Jekra2OfflineWork.h, and the
// commands that call a named handler.
#include "Offline/Jekra/Jekra2OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Lodrix/LodrixOfflineRecords.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"

#define JEKRA2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Jekra_2_##CODE)
#define JEKRA2_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Jekra_2_##CODE)
#define JEKRA2_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Jekra_2_##CODE)
#define JEKRA2_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Jekra_2_##CODE, FIELD)
#define JEKRA2_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Jekra_2_##CODE, FIELD)
#define JEKRA2_OWN(CODE)
JEKRA2_OFFLINE_WORK(JEKRA2_PLAIN_READ, JEKRA2_PLAIN_WRITE, JEKRA2_PLAIN_READ_AT, JEKRA2_PLAIN_WRITE_AT, JEKRA2_OWN)

JEKRA2_WORK(MTRG_4) { Offline_MTRG_4(c.map, cmd); }
JEKRA2_WORK(MTRS_4) { Offline_MTRS_4(c.map, cmd); }
JEKRA2_WORK(STVG_2) { Offline_STVG_2_Jekra2(c.sim, c.map, cmd); }
JEKRA2_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
JEKRA2_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
JEKRA2_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
JEKRA2_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }
