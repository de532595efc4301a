// The offline work of the Jekra protocol-3 tolerance tables, target factors
// and selected items: the 122 tables and the factors through the shared
// protocol-3 handlers ("LMT_122_" and "STV_122_" keys with the data type,
// the item E of targets 941..949 keyed with a "-" before the number), the
// selections through the simulator's index-number recorder (the defaults'
// list under an empty target text).
#include "Offline/Jekra/Jekra3OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineSelection.h"
#include "Offline/OfflineTolerance122.h"
#include "Offline/TestMeasurement.h"

JEKRA3_WORK(LMTG_122) { Offline_LMTG_122_Jekra3(c.map, cmd); }
JEKRA3_WORK(LMTS_122) { Offline_LMTS_122_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVG_122) { Offline_STVG_122_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVS_122) { Offline_STVS_122_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVG_101) { Offline_STVG_101_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVS_101) { Offline_STVS_101_Jekra3(c.map, cmd); }
JEKRA3_WORK(STVG_106) { Offline_STVG_106_Dorvo2(c.map, cmd); }
JEKRA3_WORK(STVS_106) {
    Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, UShortToString(cmd.TargetNo->value));
}
JEKRA3_WORK(LMTS_106) { Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, ""); }
