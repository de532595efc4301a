// The offline work of each Halvo protocol-3 and -4 sender: the plain map
// readers and writers generated from the lists in Halvo3OfflineHandlers.h,
// and the commands that call a named handler.
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"

#define OFFLINE_WORK_CLASS(CODE) Halvo_3_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO3_OFFLINE_WORK)
#undef OFFLINE_WORK_CLASS
#define OFFLINE_WORK_CLASS(CODE) Halvo_4_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO4_OFFLINE_WORK)

// ---------------------------------------------------------- protocol 3
// Settings: the SMC and instrument-mode interlock, the names, the password.
HALVO_OFFLINE_WORK_OF(Halvo_3_MCNS_20) { Offline_MCNS_20(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_OCNG_13) { Offline_OCNG_13_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_UIXS_1) { Offline_UIXS_1(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_UIXG_1) { Offline_UIXG_1_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_DEVS_19) { Offline_DEVS_19(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_DEVG_18) { Offline_DEVG_18(c.map, cmd); }
// Function usage counts.
HALVO_OFFLINE_WORK_OF(Halvo_3_MTRG_7) { Offline_MTRG_7(c.map, cmd); }
// Target headers and data.
HALVO_OFFLINE_WORK_OF(Halvo_3_STVG_80) { Offline_STVG_80_Halvo3(c.sim, c.map, cmd, 0); }
HALVO_OFFLINE_WORK_OF(Halvo_3_STVS_80) { Offline_STVS_80_Halvo3(c.sim, c.map, cmd, 0); }
HALVO_OFFLINE_WORK_OF(Halvo_3_STVG_3) { Offline_STVG_3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_STVS_3) { Offline_STVS_3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_STVG_4) { Offline_STVG_4_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_STVS_4) { Offline_STVS_4_Halvo1(c.map, cmd); }

// ---------------------------------------------------------- protocol 4
// The shutdown order leaves the map as it is.
HALVO_OFFLINE_WORK_OF(Halvo_4_DEVS_25) {
    (void)c;
    (void)cmd;
}
