// The offline work of each Rilko protocol-2 sender: the plain rows of the
// list in Rilko2OfflineWork.h and the commands with work of their own.
#include "Offline/Rilko/Rilko2OfflineWork.h"

#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"

#define RILKO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Rilko_2_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Rilko_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(RILKO2_OFFLINE_WORK)

RILKO2_WORK(MSCG_100) { Offline_MSCG_100_Rilko2(c.sim, cmd); }

// The clear recorded, then the calibration it names (0 white, 1 gloss) is
// to be redone.
RILKO2_WORK(STSS_13) {
    RecordToOfflineMap(c.map, cmd);
    if (cmd.CalibrationStatusClear->value == 0) ResetOfflineWhiteCalStatus(c.map);
    if (cmd.CalibrationStatusClear->value == 1) ResetOfflineGlossCalStatus(c.map);
}
