// The offline work of the Brask tolerance tables and selections: the 122
// tables through the whole-table responders and recorders over the two
// parts of the Brask layout ("LMT_122_" + field + data type, "STV_122_" +
// field + target "-" data type, item E of targets 941..949 keyed with a "-"
// before the number), the selections through the simulator's index-number
// recorder (the defaults' list under an empty target text).
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineSelection.h"
#include "Offline/OfflineToleranceTables.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

#define BRASK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Brask_1_##CODE)

BRASK1_WORK(LMTG_122) { ReadDefaultTablesOfDataType(c.map, cmd, kBrask122DefaultClassic, kBrask122DefaultExtra); }
BRASK1_WORK(LMTS_122) { WriteDefaultTablesOfDataType(c.map, cmd, kBrask122DefaultClassic, kBrask122DefaultExtra); }
BRASK1_WORK(STVG_122) { ReadTargetTablesOfDataType(c.map, cmd, kBrask122TargetClassic, kBrask122TargetExtra); }
BRASK1_WORK(STVS_122) { WriteTargetTablesOfDataType(c.map, cmd, kBrask122TargetClassic, kBrask122TargetExtra); }
BRASK1_WORK(STVS_106) {
    Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, UShortToString(cmd.TargetNo->value));
}
BRASK1_WORK(LMTS_106) { Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, ""); }
