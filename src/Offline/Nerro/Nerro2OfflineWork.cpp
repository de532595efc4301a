// The version-2 default map and the offline work of each Nerro protocol-2
// sender: the plain map readers and writers generated from the list in
// Nerro2OfflineHandlers.h, and the commands that call a named handler.
#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"

void BuildOfflineMap_NerroDevice2(TestMeasurement& sim, OfflineMap& map) {
    BuildNerroOfflineDefaults(sim, map, kNerro2OfflineVersion);
}

#define NERRO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_2_##CODE)

#define OFFLINE_WORK_CLASS(CODE) Nerro_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(NERRO2_OFFLINE_WORK)

NERRO2_WORK(MSCG_100) { Offline_MSCG_100_Nerro2(c.sim, c.map, cmd); }
NERRO2_WORK(MTRG_4) { Offline_MTRG_4_Nerro2(c.map, cmd); }
NERRO2_WORK(MTRS_4) { Offline_MTRS_4_Nerro2(c.map, cmd); }
NERRO2_WORK(VALG_10) { Offline_VALG_10_Nerro2(c.map, cmd); }
