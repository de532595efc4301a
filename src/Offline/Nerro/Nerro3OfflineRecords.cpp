// The offline work of the Nerro protocol-3 target, sample and custom-index
// commands: the protocol-3 header responder and recorders, and the list,
// deletion, duplicate, reference-data, sample and custom-index handlers the
// families share.
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/Nerro/Nerro3OfflineRecords.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineSamples.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"

#define NERRO3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_3_##CODE)

NERRO3_WORK(STVG_9) { Offline_STVG_9_Halvo3(c.map, cmd); }
NERRO3_WORK(D1DE_2) { Offline_D1DE_2(c.sim, c.map, cmd); }
NERRO3_WORK(STVS_104) { Offline_STVS_104(c.map, cmd); }
NERRO3_WORK(STVG_80) { Offline_STVG_80_Nerro3(c.map, cmd); }
NERRO3_WORK(STVS_2) { Offline_STVS_2_Dorvo2(c.map, cmd); }
NERRO3_WORK(STVS_80) { Offline_STVS_80_Dorvo2(c.map, cmd); }
NERRO3_WORK(STVG_100) { Offline_STVG_100_Nerro1(c.map, cmd); }
NERRO3_WORK(STVS_100) { Offline_STVS_100_Nerro1(c.map, cmd); }
NERRO3_WORK(STVG_4) { Offline_STVG_4_Nerro1(c.map, cmd); }
NERRO3_WORK(STVS_4) { Offline_STVS_4_Nerro1(c.map, cmd); }
NERRO3_WORK(VALG_100) { Offline_VALG_100_Nerro1(c.map, cmd); }
NERRO3_WORK(VALS_10) { Offline_VALS_10_Dorvo2(c.map, cmd); }
NERRO3_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
NERRO3_WORK(VALS_15) { Offline_VALS_15_Jekra3(c.map, cmd); }
NERRO3_WORK(VALS_100) { Offline_VALS_100_Nerro1(c.map, cmd); }
NERRO3_WORK(CDPG_0) { Offline_CDPG_0_Nerro3(c.map, cmd); }
NERRO3_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
