// The offline work of the Nerro protocol-2 whiteness and tint tables: the
// shared 112 handlers (Offline/OfflineTolerance112.h).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"
#include "Offline/OfflineTolerance112.h"

#define NERRO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_2_##CODE)

NERRO2_WORK(LMTG_112) { Offline_LMTG_112(c.map, cmd); }
NERRO2_WORK(LMTS_112) { Offline_LMTS_112(c.map, cmd); }
NERRO2_WORK(STVG_112) { Offline_STVG_112(c.map, cmd); }
NERRO2_WORK(STVS_112) { Offline_STVS_112(c.map, cmd); }
