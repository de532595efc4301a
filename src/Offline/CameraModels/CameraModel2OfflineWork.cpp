// The offline work of the protocol-2 twins: the plain rows of both sets,
// and the status, its clearing and the latest data of each.
#include "Offline/CameraModels/CameraModel2OfflineWork.h"

#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"

#define OFFLINE_WORK_CLASS(CODE) Quibra_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(CAMERA_MODEL2_OFFLINE_WORK)
#undef OFFLINE_WORK_CLASS
#define OFFLINE_WORK_CLASS(CODE) Pavor_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(CAMERA_MODEL2_OFFLINE_WORK)
#undef OFFLINE_WORK_CLASS

namespace {

// The simulator's state as the instrument's status code: calibrated 3,
// white or user calibration missing 1, anything else 0.
template <class Command>
void RespondStatus(OfflineContext& c, Command& cmd) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 3; break;
    case OFFLINE_CAL_WHITE_MISSING:
    case OFFLINE_CAL_USER_MISSING: cmd.CalibrationStatus->value = 1; break;
    default: cmd.CalibrationStatus->value = 0; break;
    }
}
// Recorded; 0 marks the white calibration of the current area as not done.
template <class Command>
void RecordStatusClear(OfflineContext& c, const Command& cmd) {
    RecordToOfflineMap(c.map, cmd);
    if (cmd.CalibrationStatusClear->value == 0) ResetOfflineWhiteCalStatus(c.map);
}

}  // namespace

HALVO_OFFLINE_WORK_OF(Quibra_2_STSG_4) { RespondStatus(c, cmd); }
HALVO_OFFLINE_WORK_OF(Pavor_2_STSG_4) { RespondStatus(c, cmd); }
HALVO_OFFLINE_WORK_OF(Quibra_2_STSS_13) { RecordStatusClear(c, cmd); }
HALVO_OFFLINE_WORK_OF(Pavor_2_STSS_13) { RecordStatusClear(c, cmd); }
HALVO_OFFLINE_WORK_OF(Quibra_2_MSCG_100) { Offline_MSCG_100_Quibra2(c.sim, cmd); }
HALVO_OFFLINE_WORK_OF(Pavor_2_MSCG_100) { Offline_MSCG_100_Pavor2(c.sim, cmd); }
