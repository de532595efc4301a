// The offline work of each Ulvex protocol-1 sender: the plain rows of the
// list in Ulvex1OfflineWork.h and the commands with work of their own.
#include "Offline/Ulvex/Ulvex1OfflineWork.h"

#include "Offline/CameraModels/CameraModelOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/OfflineState.h"
#include "Offline/Ulvex/UlvexOfflineRecords.h"

#define ULVEX1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Ulvex_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Ulvex_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(ULVEX1_OFFLINE_WORK)

// ------------------------------------------------- measurement conditions
// The type; type 1 (colour only, UV filter 999) also resets the simulated
// condition.
ULVEX1_WORK(MCNS_1) {
    RecordToOfflineMap(c.map, cmd);
    if (cmd.MeasCondType->value == 1) c.sim.ResetMeasCond(c.map, 0, 999);
}
ULVEX1_WORK(MCNS_3) { c.sim.SetMeasCondGeometry(c.map, cmd.MeasCondGeometry->value); }
// The sample-temperature switch: not on under measurement type 1 (-9964).
ULVEX1_WORK(MCNS_26) {
    SetOfflineMeasCondSampleTemperature(c.map, static_cast<std::int16_t>(cmd.MeasCondSampleTemperature->value));
}

// ------------------------------------------------------------ latest data
ULVEX1_WORK(MSCG_100) { Offline_MSCG_100_Ulvex1(c.sim, cmd); }

// ----------------------------------------------------------------- status
// The simulator's state as the instrument's status code: missing white or
// user calibration 1, done 3; any other state leaves the reply's 0.
ULVEX1_WORK(STSG_4) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_WHITE_MISSING:
    case OFFLINE_CAL_USER_MISSING: cmd.CalibrationStatus->value = 1; break;
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 3; break;
    default: break;
    }
}
ULVEX1_WORK(STSS_6) { Offline_STSS_6(c.map, cmd); }
// The clear is recorded; the white calibration of the current area is then
// to be redone.
ULVEX1_WORK(STSS_13) {
    RecordToOfflineMap(c.map, cmd);
    ResetOfflineWhiteCalStatus(c.map);
}

// ------------------------------------------------- flash counts, lamp check
ULVEX1_WORK(MTRG_6) { Offline_MTRG_6(c.map, cmd); }
ULVEX1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Nerro1(cmd);
}
ULVEX1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }

// ------------------------------------------- metrics and diagnosis records
ULVEX1_WORK(MTRG_12) { Offline_MTRG_12_Ulvex1(c.sim, c.map, cmd, 0); }
ULVEX1_WORK(MTRS_12) { Offline_MTRS_12_Ulvex1(c.map, cmd); }
ULVEX1_WORK(WLCG_2) { Offline_WLCG_2_Ulvex1(c.map, cmd); }
ULVEX1_WORK(WLCS_2) { Offline_WLCS_2_Ulvex1(c.map, cmd); }
