// The offline work of the protocol-3 senders of the stored-target list, the
// deletion and duplicate check of one target, and what a target carries
// beside its header: the tolerance table (the "STV_200_" keys with their
// item-E rule), the parametric factors ("STV_101_" keys) and the selected
// tolerance items ("STV_106_IndexNo" + target, "LMT_106_IndexNo" for the
// defaults, recorded by the simulator).
#include <string>
#include <vector>

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineSelection.h"
#include "Offline/OfflineTargetRecords.h"

#define HALVO3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Halvo_3_##CODE)

HALVO3_WORK(STVG_9) { Offline_STVG_9_Halvo3(c.map, cmd); }
HALVO3_WORK(D1DE_2) { Offline_D1DE_2(c.sim, c.map, cmd); }
HALVO3_WORK(STVS_104) { Offline_STVS_104(c.map, cmd); }

HALVO3_WORK(STVG_200) { Offline_STVG_200(c.map, cmd); }
HALVO3_WORK(STVS_200) { Offline_STVS_200(c.map, cmd); }
HALVO3_WORK(STVG_101) { Offline_STVG_101_Halvo1(c.map, cmd); }
HALVO3_WORK(STVS_101) { Offline_STVS_101_Halvo1(c.map, cmd); }

HALVO3_WORK(STVG_106) { Offline_STVG_106_Dorvo2(c.map, cmd); }
HALVO3_WORK(STVS_106) {
    Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, UShortToString(cmd.TargetNo->value));
}
HALVO3_WORK(LMTS_106) { Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, ""); }
