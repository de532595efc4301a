// The version-5 default map and the offline work of each Nerro protocol-5
// sender.
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/Nerro/Nerro5OfflineHandlers.h"

void BuildOfflineMap_NerroDevice5(TestMeasurement& sim, OfflineMap& map) {
    BuildOfflineMap_NerroDevice3(sim, map, {"40", "5"});
}

#define NERRO5_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_5_##CODE)
NERRO5_WORK(JOBG_3) { Offline_JOBG_3_Nerro5(c.map, cmd); }
NERRO5_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
NERRO5_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
NERRO5_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
NERRO5_WORK(OCNG_4) { Offline_OCNG_4_Jekra5(c.map, cmd); }
NERRO5_WORK(STVG_4) { Offline_STVG_4_Nerro5(c.map, cmd); }
NERRO5_WORK(STVS_4) { Offline_STVS_4_Nerro1(c.map, cmd); }
