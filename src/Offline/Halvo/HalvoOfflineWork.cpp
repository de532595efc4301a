// The offline work of each Halvo protocol-1 sender: the plain map readers
// and writers generated from the list in HalvoOfflineHandlers.h, and the
// commands that drive the simulator or call a named handler.
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

#define HALVO1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Halvo_1_##CODE)

#define OFFLINE_WORK_CLASS(CODE) Halvo_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO1_OFFLINE_WORK)

namespace {

[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }

}  // namespace

// ---------------------------------------------------- remote and identity
HALVO1_WORK(COMS_3) { (void)c; (void)cmd; }
HALVO1_WORK(GEOG_1) { Offline_GEOG_1(c.map, cmd); }
HALVO1_WORK(INIG_0) { Offline_INIG_0(c.map, cmd); }
HALVO1_WORK(INIG_2) { Offline_INIG_2(c.map, cmd); }
HALVO1_WORK(INIG_4) { Offline_INIG_4(c.map, cmd); }
HALVO1_WORK(INIG_8) { Offline_INIG_8(c.map, cmd); }
// The simulated variation code is the map's; setting it records nothing.
HALVO1_WORK(inss_3) { (void)c; (void)cmd; }

// ------------------------------------------------ measurement and calibration

// A start or a cancel: recorded, and the simulator steps its counter and
// its after-measurement bookkeeping either way.
HALVO1_WORK(MEAS_0) { StartOfflineMeasurement(c, cmd); }

// The simulated measurement completes at the first poll once every
// calibration the current mode needs is done.
HALVO1_WORK(STSG_1) { cmd.MeasStatus->value = static_cast<std::uint16_t>(CompleteOfflineMeasurement(c)); }

// Simulator state -> instrument status code (white or user missing 1, gloss
// missing 2, complete 4).
HALVO1_WORK(STSG_4) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_WHITE_MISSING:
    case OFFLINE_CAL_USER_MISSING: cmd.CalibrationStatus->value = 1; break;
    case OFFLINE_CAL_GLOSS_MISSING: cmd.CalibrationStatus->value = 2; break;
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 4; break;
    default: break;
    }
}

HALVO1_WORK(CALB_0) { RunOfflineCalibration(c, cmd.CalibrationType->value); }

HALVO1_WORK(MSCG_10) { Offline_MSCG_10(c.sim, c.map, cmd); }

HALVO1_WORK(STSG_6) { ServeOfflineCalibrationDate(c.map, cmd, GetOfflineZeroCalibrationDate, VELTO_ERROR_NO_ZERO_CALIBRATION); }
HALVO1_WORK(STSG_7) { ServeOfflineCalibrationDate(c.map, cmd, GetOfflineWhiteCalibrationDate, VELTO_ERROR_NO_WHITE_CALIBRATION); }
HALVO1_WORK(STSG_8) { ServeOfflineCalibrationDate(c.map, cmd, GetOfflineUserCalibrationDate, VELTO_ERROR_NO_USER_CALIBRATION); }
HALVO1_WORK(STSG_9) { ServeOfflineCalibrationDate(c.map, cmd, GetOfflineGlossCalibrationDate, VELTO_ERROR_NO_GLOSS_CALIBRATION); }

// --------------------------------------------- calibration data and settings
HALVO1_WORK(CDTS_1) { Offline_CDTS_1_Halvo1(c.map, cmd); }
HALVO1_WORK(CDTG_1) { Offline_CDTG_1_Halvo1(c.map, cmd); }
// New gloss data: the gloss calibration of the current area is to be redone.
HALVO1_WORK(CDTS_3) {
    RecordToOfflineMapAt(c.map, cmd, *cmd.MeasCondArea);
    ResetOfflineGlossCalStatus(c.map);
}
HALVO1_WORK(UDTG_2) { Offline_UDTG_2(c.map, cmd); }
HALVO1_WORK(UDTS_3) { Offline_UDTS_3_Halvo1(c.map, cmd); }
HALVO1_WORK(UDTG_3) { Offline_UDTG_3_Halvo1(c.map, cmd); }
HALVO1_WORK(CLSG_2) { Offline_CLSG_2(c.map, cmd); }
// The user calibration cannot be switched while its identifier is blank.
HALVO1_WORK(CLSS_6) {
    CheckOfflineUserCalId(c.map);
    RecordToOfflineMap(c.map, cmd);
}

// --------------------------------------------- measurement and display conditions
HALVO1_WORK(MCNS_4) {
    RecordToOfflineMap(c.map, cmd);
    c.sim.SetMeasurementMode(c.map, cmd.MeasCondMode->value);
}
HALVO1_WORK(OCNG_11) { Offline_OCNG_11_Halvo1(c.map, cmd); }

// ---------------------------------------------------- data management
HALVO1_WORK(DATG_3) { Offline_DATG_3(c.map, cmd); }
HALVO1_WORK(DATG_5) { Offline_DATG_5(c.map, cmd); }

// ------------------------------------------------ support memo, user index
HALVO1_WORK(SUPG_1) { Offline_SUPG_1(c.map, cmd); }
HALVO1_WORK(SUPG_2) { Offline_SUPG_2(c.map, cmd); }
HALVO1_WORK(SUPG_3) { Offline_SUPG_3(c.map, cmd); }
HALVO1_WORK(UIXG_0) { Offline_UIXG_0(c.map, cmd); }
HALVO1_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
HALVO1_WORK(CDPG_0) { Offline_CDPG_0_Halvo1(c.map, cmd); }

// ------------------------------------------------ counters and stored dates
HALVO1_WORK(MTRS_4) { Offline_MTRS_4_Halvo1(c.map, cmd); }
HALVO1_WORK(MTRG_4) { Offline_MTRG_4_Halvo1(c.map, cmd); }
HALVO1_WORK(MTRG_5) { Offline_MTRG_5_Halvo1(c.map, cmd); }
HALVO1_WORK(MTRG_6) { Offline_MTRG_6_Halvo1(c.map, cmd); }
HALVO1_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
HALVO1_WORK(MTRS_8) { Offline_MTRS_8(c.map, cmd); }
HALVO1_WORK(MTRG_8) { Offline_MTRG_8(c.map, cmd); }
HALVO1_WORK(MTRS_10) { Offline_MTRS_10(c.map, cmd); }
HALVO1_WORK(MTRG_10) { Offline_MTRG_10(c.map, cmd); }
HALVO1_WORK(MTRG_2) { Offline_MTRG_2(c.map, cmd); }
HALVO1_WORK(MTRG_9) { Offline_MTRG_9(c.map, cmd); }

// ---------------------------------------------------- targets and samples
HALVO1_WORK(STVS_4) { Offline_STVS_4_Halvo1(c.map, cmd); }
HALVO1_WORK(VALS_11) { Offline_VALS_11(c.map, cmd); }

// ------------------------------------------------ lamp checks and service reads
HALVO1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }
// The screen image is not simulated: the reply keeps what the command holds.
HALVO1_WORK(dget_11) { (void)c; (void)cmd; }
HALVO1_WORK(gget_14) {
    (void)c;
    cmd.countRef->value = 10000.0;
}
// Flash count of the reference channel; the root family's flash is twice as
// strong.
HALVO1_WORK(gmes_0) {
    std::vector<std::int32_t> count(1, 0);
    FillOfflineMeasCountVal(c.map, GetOfflineModelCode(c.map) == 1 ? 2.0 : 1.0, count);
    if (count[0] < -3276800 || count[0] > 3276700) Refuse();
    cmd.countFlashRef->value = count[0];
}
