// The offline work of each Halvo protocol-2 sender: the plain map readers
// and writers generated from the list in Halvo2OfflineHandlers.h, and the
// commands that call a named handler.
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"

#define HALVO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Halvo_2_##CODE)

#define OFFLINE_WORK_CLASS(CODE) Halvo_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO2_OFFLINE_WORK)

// ------------------------------------------------------- counters
HALVO2_WORK(MTRS_4) { Offline_MTRS_4_Halvo1(c.map, cmd); }
HALVO2_WORK(MTRG_4) { Offline_MTRG_4_Halvo1(c.map, cmd); }
HALVO2_WORK(MTRG_5) { Offline_MTRG_5_Halvo1(c.map, cmd); }
HALVO2_WORK(MTRG_6) { Offline_MTRG_6_Halvo1(c.map, cmd); }
HALVO2_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
HALVO2_WORK(MTRS_8) { Offline_MTRS_8(c.map, cmd); }
HALVO2_WORK(MTRG_8) { Offline_MTRG_8(c.map, cmd); }

// ------------------------------------ tolerance tables and default factors
HALVO2_WORK(LMTG_101) { Offline_LMTG_101_Halvo2(c.map, cmd); }
HALVO2_WORK(LMTS_101) { Offline_LMTS_101_Halvo2(c.map, cmd); }
HALVO2_WORK(LMTG_102) { Offline_LMTG_102_Halvo2(c.map, cmd); }
HALVO2_WORK(LMTS_102) { Offline_LMTS_102_Halvo2(c.map, cmd); }
HALVO2_WORK(STVG_200) { Offline_STVG_200(c.map, cmd); }
HALVO2_WORK(STVS_200) { Offline_STVS_200(c.map, cmd); }

// ------------------------------------------ target factors and colour input
HALVO2_WORK(STVG_101) { Offline_STVG_101_Halvo1(c.map, cmd); }
HALVO2_WORK(STVS_101) { Offline_STVS_101_Halvo1(c.map, cmd); }
HALVO2_WORK(STVS_4) { Offline_STVS_4_Halvo1(c.map, cmd); }
