// The offline work of the Nerro protocol-2 target-header, sample and
// custom-index commands: the protocol-2 responders and the recorders and
// responders the families share.
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"
#include "Offline/Nerro/Nerro2OfflineRecords.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"

#define NERRO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_2_##CODE)

NERRO2_WORK(CDPG_0) { Offline_CDPG_0_Nerro2(c.map, cmd); }
NERRO2_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
NERRO2_WORK(STVG_2) { Offline_STVG_2_Nerro2(c.map, cmd); }
NERRO2_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
NERRO2_WORK(VALG_12) { Offline_VALG_12(c.map, cmd); }
NERRO2_WORK(VALG_100) { Offline_VALG_100_Nerro1(c.map, cmd); }
NERRO2_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
NERRO2_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
NERRO2_WORK(VALS_100) { Offline_VALS_100_Nerro1(c.map, cmd); }
