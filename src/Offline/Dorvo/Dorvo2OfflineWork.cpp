// The offline work of each Dorvo protocol-2 sender: the plain map readers
// and writers generated from the list in DorvoOfflineHandlers.h, and the
// commands that call a named handler.
#include "Offline/Dorvo/DorvoOfflineHandlers.h"
#include "Offline/Halvo/Halvo3OfflineSettings.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Jekra/Jekra3OfflineWork.h"
#include "Offline/OfflineSelection.h"
#include "Offline/OfflineTraceability.h"

#define DORVO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Dorvo_2_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Dorvo_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(DORVO2_OFFLINE_WORK)

// ----------------------------------------------------------------- settings
DORVO2_WORK(UIXG_1) { Offline_UIXG_1(c.map, cmd); }
DORVO2_WORK(UIXS_1) { Offline_UIXS_1(c.map, cmd); }
DORVO2_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }

// ------------------------------------------------- calibration traceability
DORVO2_WORK(MSCG_15) { Offline_MSCG_15_Dorvo2(c.map, cmd); }
DORVO2_WORK(CDTG_13) { Offline_CDTG_13(c.map, cmd); }
DORVO2_WORK(CDTS_13) { Offline_CDTS_13(c.map, cmd); }

// ----------------------------------------------------------- selected items
DORVO2_WORK(STVG_106) { Offline_STVG_106_Dorvo2(c.map, cmd); }
DORVO2_WORK(STVS_106) {
    Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, UShortToString(cmd.TargetNo->value));
}
DORVO2_WORK(LMTS_106) { Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, ""); }

// ----------------------------------------------------------- target headers
DORVO2_WORK(STVG_80) { Offline_STVG_80_Dorvo2(c.sim, c.map, cmd, 0); }
DORVO2_WORK(STVS_80) { Offline_STVS_80_Dorvo2(c.map, cmd); }
DORVO2_WORK(STVS_2) { Offline_STVS_2_Dorvo2(c.map, cmd); }
