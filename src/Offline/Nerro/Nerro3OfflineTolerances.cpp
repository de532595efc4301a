// The offline work of the protocol-3 senders of the whiteness and tint
// tables (the shared 112 handlers), a target's parametric factors
// ("STV_101_" keys) and the selected tolerance items ("STV_106_IndexNo" +
// target, "LMT_106_IndexNo" for the defaults, recorded by the simulator).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineSelection.h"
#include "Offline/OfflineTolerance112.h"
#include "Offline/TestMeasurement.h"

#define NERRO3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_3_##CODE)

NERRO3_WORK(LMTG_112) { Offline_LMTG_112(c.map, cmd); }
NERRO3_WORK(LMTS_112) { Offline_LMTS_112(c.map, cmd); }
NERRO3_WORK(STVG_112) { Offline_STVG_112(c.map, cmd); }
NERRO3_WORK(STVS_112) { Offline_STVS_112(c.map, cmd); }

NERRO3_WORK(STVG_101) { Offline_STVG_101_Jekra3(c.map, cmd); }
NERRO3_WORK(STVS_101) { Offline_STVS_101_Jekra3(c.map, cmd); }

NERRO3_WORK(STVG_106) { Offline_STVG_106_Dorvo2(c.map, cmd); }
NERRO3_WORK(STVS_106) {
    Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, UShortToString(cmd.TargetNo->value));
}
NERRO3_WORK(LMTS_106) { Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, ""); }
