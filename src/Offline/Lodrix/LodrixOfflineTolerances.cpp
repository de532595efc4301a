// The offline work of the Lodrix tolerance tables: the 102 tables without
// GU (protocol 1, which protocol 2 sends too) and the whiteness and tint
// tables of protocol 2 (the shared 112 handlers, Offline/OfflineTolerance112.h).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Offline/Lodrix/LodrixOfflineTolerances.h"
#include "Offline/OfflineTolerance112.h"

#define LODRIX1_TOLERANCE_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_1_##CODE)
#define LODRIX2_TOLERANCE_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_2_##CODE)

LODRIX1_TOLERANCE_WORK(LMTG_102) { Offline_LMTG_102_Jekra1(c.map, cmd); }
LODRIX1_TOLERANCE_WORK(LMTS_102) { Offline_LMTS_102_Jekra1(c.map, cmd); }
LODRIX1_TOLERANCE_WORK(STVG_102) { Offline_STVG_102_Jekra1(c.map, cmd); }
LODRIX1_TOLERANCE_WORK(STVS_102) { Offline_STVS_102_Jekra1(c.map, cmd); }

LODRIX2_TOLERANCE_WORK(LMTG_112) { Offline_LMTG_112(c.map, cmd); }
LODRIX2_TOLERANCE_WORK(LMTS_112) { Offline_LMTS_112(c.map, cmd); }
LODRIX2_TOLERANCE_WORK(STVG_112) { Offline_STVG_112(c.map, cmd); }
LODRIX2_TOLERANCE_WORK(STVS_112) { Offline_STVS_112(c.map, cmd); }
