// The offline work of each Wexo protocol-1 sender: the plain map readers and
// writers generated from the list in WexoOfflineHandlers.h, and the commands
// that drive the simulator or call a named handler.
#include "Errors/VeltoException.h"
#include "Offline/OfflineWorkRows.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"

#define WEXO1_WORK(CODE) OFFLINE_WORK_OF(WexoOffline, Wexo_1_##CODE)
#define WEXO1_PLAIN_READ(CODE) OFFLINE_PLAIN_READ(WexoOffline, Wexo_1_##CODE)
#define WEXO1_PLAIN_WRITE(CODE) OFFLINE_PLAIN_WRITE(WexoOffline, Wexo_1_##CODE)
#define WEXO1_PLAIN_READ_AT(CODE, FIELD) OFFLINE_PLAIN_READ_AT(WexoOffline, Wexo_1_##CODE, FIELD)
#define WEXO1_PLAIN_WRITE_AT(CODE, FIELD) OFFLINE_PLAIN_WRITE_AT(WexoOffline, Wexo_1_##CODE, FIELD)
#define WEXO1_OWN(CODE)

WEXO1_OFFLINE_WORK(WEXO1_PLAIN_READ, WEXO1_PLAIN_WRITE, WEXO1_PLAIN_READ_AT, WEXO1_PLAIN_WRITE_AT, WEXO1_OWN)

// ---------------------------------------------------- remote and identity
OFFLINE_NOTHING(WexoOffline, Wexo_1_COMS_3)
WEXO1_WORK(GEOG_1) { Offline_GEOG_1_Wexo1(c.map, cmd); }
WEXO1_WORK(INIG_0) { Offline_INIG_0_Wexo1(c.map, cmd); }

// ------------------------------------------------ measurement and calibration
WEXO1_WORK(MEAS_0) { StartOfflineMeasurement(c, cmd); }
WEXO1_WORK(STSG_1) { cmd.MeasStatus->value = CompleteOfflineMeasurement(c); }

// Simulator state -> instrument status: white missing 1, complete 3, any
// other state 0.
WEXO1_WORK(STSG_4) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_WHITE_MISSING: cmd.CalibrationStatus->value = 1; break;
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 3; break;
    default: cmd.CalibrationStatus->value = 0; break;
    }
}

WEXO1_WORK(CALB_0) { RunOfflineCalibration(c, cmd.CalibrationType->value); }
WEXO1_WORK(MSCG_10) { Offline_MSCG_10_Wexo1(c.sim, c.map, cmd); }
WEXO1_WORK(MSCG_100) { Offline_MSCG_100_Wexo1(c.sim, c.map, cmd); }
WEXO1_WORK(STSG_6) {
    ServeOfflineCalibrationDate(c.map, cmd, GetOfflineZeroCalibrationDate, VELTO_ERROR_NO_ZERO_CALIBRATION);
}
WEXO1_WORK(STSG_7) {
    ServeOfflineCalibrationDate(c.map, cmd, GetOfflineWhiteCalibrationDate, VELTO_ERROR_NO_WHITE_CALIBRATION);
}

// ------------------------- display conditions, counters, diagnosis, memos
WEXO1_WORK(OCNG_3) { Offline_OCNG_3_Wexo1(c.map, cmd); }
WEXO1_WORK(OCNG_4) { Offline_OCNG_4_Wexo1(c.map, cmd); }
WEXO1_WORK(MTRG_4) { Offline_MTRG_4_Wexo1(c.map, cmd); }
WEXO1_WORK(MTRG_10) { Offline_MTRG_10_Wexo1(c.map, cmd); }
WEXO1_WORK(SUPG_1) { Offline_SUPG_1_Wexo1(c.map, cmd); }
WEXO1_WORK(SUPG_2) { Offline_SUPG_2_Wexo1(c.map, cmd); }
WEXO1_WORK(SUPG_3) { Offline_SUPG_3_Wexo1(c.map, cmd); }

// ---------------------------------------------------------------- settings
WEXO1_WORK(RSTS_0) {
    (void)cmd;
    c.sim.ResetSetting(c.map);
}
// A key press changes nothing in the simulation; the screen is blank.
OFFLINE_NOTHING(WexoOffline, Wexo_1_dset_7)
OFFLINE_NOTHING(WexoOffline, Wexo_1_dget_11)

// ------------------------------------------------------ calibration data
WEXO1_WORK(CDTS_1) { Offline_CDTS_1_Wexo1(c.map, cmd); }
WEXO1_WORK(CDTG_1) { Offline_CDTG_1_Wexo1(c.map, cmd); }

// -------------------------------------------------------------- lamp check
WEXO1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Wexo1(cmd);
}
OFFLINE_NOTHING(WexoOffline, Wexo_1_vels_5)
WEXO1_WORK(velg_5) { Offline_velg_5(c.map, cmd); }

// ------------------------------------- factors and tolerance tables
WEXO1_WORK(LMTG_1) { Offline_LMTG_1_Wexo1(c.map, cmd); }
WEXO1_WORK(LMTG_2) { Offline_LMTG_2_Wexo1(c.map, cmd); }
WEXO1_WORK(LMTG_3) { Offline_LMTG_3_Wexo1(c.map, cmd); }
WEXO1_WORK(STVG_101) { Offline_STVG_101_Wexo1(c.map, cmd); }
WEXO1_WORK(STVS_101) { Offline_STVS_101_Wexo1(c.map, cmd); }
WEXO1_WORK(STVG_102) { Offline_STVG_102_Wexo1(c.map, cmd); }
WEXO1_WORK(STVS_102) { Offline_STVS_102_Wexo1(c.map, cmd); }

#define WEXO1_ITEM_WORK(VARIANT, UNIT)                                      \
    WEXO1_WORK(LMTG_##VARIANT) { Offline_LMTG_##VARIANT##UNIT(c.map, cmd); } \
    WEXO1_WORK(LMTS_##VARIANT) { Offline_LMTS_##VARIANT##UNIT(c.map, cmd); }
WEXO1_DEFAULT_TOLERANCE_HANDLERS(WEXO1_ITEM_WORK)
#undef WEXO1_ITEM_WORK

// ---------------------------------------------------------------- targets
WEXO1_WORK(STVG_1) { Offline_STVG_1_Wexo1(c.map, cmd); }
WEXO1_WORK(STVG_9) { Offline_STVG_9_Wexo1(c.map, cmd); }
WEXO1_WORK(STVG_2) { Offline_STVG_2_Wexo1(c.map, cmd); }
WEXO1_WORK(STVS_2) { Offline_STVS_2_Wexo1(c.map, cmd); }
WEXO1_WORK(STVG_100) { Offline_STVG_100_Wexo1(c.map, cmd); }
WEXO1_WORK(STVS_100) { Offline_STVS_100_Wexo1(c.map, cmd); }
WEXO1_WORK(D1DE_2) { Offline_D1DE_2_Wexo1(c.map, cmd); }
WEXO1_WORK(DADE_1) {
    (void)cmd;
    Offline_DADE_1_Wexo1(c.map);
}

// ---------------------------------------------------------------- samples
WEXO1_WORK(VALG_1) { Offline_VALG_1_Wexo1(c.map, cmd); }
WEXO1_WORK(VALG_10) { Offline_VALG_10_Wexo1(c.map, cmd); }
WEXO1_WORK(VALG_100) { Offline_VALG_100_Wexo1(c.map, cmd); }
WEXO1_WORK(VALS_10) { Offline_VALS_10_Wexo1(c.map, cmd); }
WEXO1_WORK(VALS_11) { Offline_VALS_11_Wexo1(c.map, cmd); }
WEXO1_WORK(D1DE_0) { Offline_D1DE_0(c.map, cmd); }
WEXO1_WORK(DADE_0) {
    (void)cmd;
    Offline_DADE_0(c.map);
}
