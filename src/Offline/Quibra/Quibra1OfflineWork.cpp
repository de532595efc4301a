// The offline work of each Quibra protocol-1 sender: the plain rows of the
// list in Quibra1OfflineWork.h and the commands with work of their own.
#include "Offline/Quibra/Quibra1OfflineWork.h"

#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"

#define QUIBRA1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Quibra_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Quibra_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(QUIBRA1_OFFLINE_WORK)

// ------------------------------------------- calibrations, dates, status
QUIBRA1_WORK(STSS_6) { Offline_STSS_6(c.map, cmd); }
// Simulator state -> instrument status code: white or user calibration
// missing 1, done 3; the gloss state has no Quibra code and leaves the
// reply's 0.
QUIBRA1_WORK(STSG_4) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_WHITE_MISSING:
    case OFFLINE_CAL_USER_MISSING: cmd.CalibrationStatus->value = 1; break;
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 3; break;
    default: break;
    }
}

// ----------------------------------------------- calibration references
QUIBRA1_WORK(CDTG_1) { Offline_CDTG_1_Rilko1(c.map, cmd); }
QUIBRA1_WORK(CDTS_1) { Offline_CDTS_1_Rilko1(c.map, cmd); }
QUIBRA1_WORK(UDTG_3) { Offline_UDTG_3_Rilko1(c.map, cmd); }
QUIBRA1_WORK(UDTS_3) { Offline_UDTS_3_Rilko1(c.map, cmd); }

// ------------------------------------------------------------ latest data
QUIBRA1_WORK(MSCG_100) { Offline_MSCG_100_Quibra1(c.sim, cmd); }

// ------------------------------------------------- lamp checks, counters
QUIBRA1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Rilko1(cmd);
}
QUIBRA1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }
QUIBRA1_WORK(MTRG_4) { Offline_MTRG_4_Quibra1(c.map, cmd); }
QUIBRA1_WORK(MTRS_4) { Offline_MTRS_4_Quibra1(c.map, cmd); }
QUIBRA1_WORK(MTRG_5) { Offline_MTRG_5_Nerro1(c.map, cmd); }
QUIBRA1_WORK(MTRS_5) { Offline_MTRS_5_Nerro1(c.map, cmd); }
QUIBRA1_WORK(MTRG_6) { Offline_MTRG_6_Quibra1(c.map, cmd); }
QUIBRA1_WORK(MTRS_6) { Offline_MTRS_6_Quibra1(c.map, cmd); }
