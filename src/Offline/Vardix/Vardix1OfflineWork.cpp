// The offline work of each Vardix protocol-1 sender: the plain rows of the
// list in Vardix1OfflineWork.h and the commands with work of their own.
#include "Offline/Vardix/Vardix1OfflineWork.h"

#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/Ulvex/UlvexOfflineHandlers.h"
#include "Offline/Ulvex/UlvexOfflineRecords.h"

#define VARDIX1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Vardix_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Vardix_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(VARDIX1_OFFLINE_WORK)

// ----------------------------------------------- calibration references
VARDIX1_WORK(CDTG_1) { Offline_CDTG_1_Rilko1(c.map, cmd); }
VARDIX1_WORK(CDTS_1) { Offline_CDTS_1_Rilko1(c.map, cmd); }
VARDIX1_WORK(UDTG_3) { Offline_UDTG_3_Rilko1(c.map, cmd); }
VARDIX1_WORK(UDTS_3) { Offline_UDTS_3_Rilko1(c.map, cmd); }

// ------------------------------------------------- measurement conditions
VARDIX1_WORK(MCNS_3) { c.sim.SetMeasCondGeometry(c.map, cmd.MeasCondGeometry->value); }

// ------------------------------------------------------------ latest data
VARDIX1_WORK(MSCG_100) { Offline_MSCG_100_Ulvex1(c.sim, cmd); }

// ------------------------------------ flash counts, metrics and diagnosis
VARDIX1_WORK(MTRG_6) { Offline_MTRG_6(c.map, cmd); }
VARDIX1_WORK(MTRG_12) { Offline_MTRG_12_Vardix1(c.sim, c.map, cmd, 0); }
VARDIX1_WORK(MTRS_12) { Offline_MTRS_12_Ulvex1(c.map, cmd); }
VARDIX1_WORK(WLCG_2) { Offline_WLCG_2_Vardix1(c.map, cmd); }
VARDIX1_WORK(WLCS_2) { Offline_WLCS_2_Ulvex1(c.map, cmd); }

// ------------------------------------------------------------- lamp check
VARDIX1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Nerro1(cmd);
}
VARDIX1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }
