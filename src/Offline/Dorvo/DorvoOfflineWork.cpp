// The offline work of each Dorvo protocol-1 sender: the plain map readers
// and writers generated from the list in DorvoOfflineHandlers.h, and the
// commands that call a named handler.
#include "Offline/Dorvo/DorvoOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCustomIndex.h"

#define DORVO1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Dorvo_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Dorvo_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(DORVO1_OFFLINE_WORK)

// The simulator's state as the instrument's status code: white calibration
// missing 1, done 3; any other state (gloss or user calibration missing,
// which a Dorvo has not) leaves the reply's 0.
DORVO1_WORK(STSG_4) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_WHITE_MISSING: cmd.CalibrationStatus->value = 1; break;
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 3; break;
    default: break;
    }
}

DORVO1_WORK(OCNG_4) { Offline_OCNG_4_Dorvo1(c.map, cmd); }
DORVO1_WORK(CDPG_0) { Offline_CDPG_0_Dorvo1(c.map, cmd); }
DORVO1_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
DORVO1_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
DORVO1_WORK(VALG_10) { Offline_VALG_10(c.map, cmd); }
DORVO1_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
DORVO1_WORK(VALG_100) { Offline_VALG_100_Dorvo1(c.map, cmd); }
DORVO1_WORK(VALS_100) { Offline_VALS_100_Dorvo1(c.map, cmd); }
DORVO1_WORK(LMTG_102) { Offline_LMTG_102(c.sim, c.map, cmd, 0); }
DORVO1_WORK(LMTS_102) { Offline_LMTS_102(c.sim, c.map, cmd, 0); }
DORVO1_WORK(STVG_102) { Offline_STVG_102(c.sim, c.map, cmd, 0); }
DORVO1_WORK(STVS_102) { Offline_STVS_102(c.sim, c.map, cmd, 0); }
