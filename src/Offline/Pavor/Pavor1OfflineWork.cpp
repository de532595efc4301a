// The offline work of each Pavor protocol-1 sender: the plain rows of the
// list in Pavor1OfflineWork.h and the commands with work of their own.
#include "Offline/Pavor/Pavor1OfflineWork.h"

#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"

#define PAVOR1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Pavor_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Pavor_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(PAVOR1_OFFLINE_WORK)

// ------------------------------------------- measurement, latest data
// Recorded; the simulator then measures (variant reset, counter stepped,
// flash count, traceability and environment bookkeeping).
PAVOR1_WORK(MEAS_0) {
    RecordToOfflineMap(c.map, cmd);
    c.sim.StartMeasurement(c.map);
}
PAVOR1_WORK(MSCG_100) { Offline_MSCG_100_Pavor1(c.sim, cmd); }

// ------------------------------- finder, calibration, leaving remote mode
PAVOR1_WORK(CAIG_5) { Offline_CAIG_5_Pavor1(c.map, cmd); }
PAVOR1_WORK(CALB_0) { RunOfflineCalibration(c, cmd.CalibrationType->value); }
OFFLINE_NOTHING(HalvoOffline, Pavor_1_WADM_0)

// ------------------------------------------------ calibration references
PAVOR1_WORK(CDTG_1) { Offline_CDTG_1_Nerro1(c.map, cmd); }
PAVOR1_WORK(CDTS_1) { Offline_CDTS_1_Nerro1(c.map, cmd); }
PAVOR1_WORK(UDTG_3) { Offline_UDTG_3_Nerro1(c.map, cmd); }
PAVOR1_WORK(UDTS_3) { Offline_UDTS_3_Nerro1(c.map, cmd); }

// ------------------------------------------------------------ lamp checks
PAVOR1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Nerro1(cmd);
}
PAVOR1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }

// --------------------------------------------------------------- counters
PAVOR1_WORK(MTRG_4) { Offline_MTRG_4_Pavor1(c.map, cmd); }
PAVOR1_WORK(MTRS_4) { Offline_MTRS_4_Pavor1(c.map, cmd); }
PAVOR1_WORK(MTRG_5) { Offline_MTRG_5_Halvo1(c.map, cmd); }
PAVOR1_WORK(MTRG_6) { Offline_MTRG_6_Pavor1(c.map, cmd); }
PAVOR1_WORK(MTRS_6) { Offline_MTRS_6_Pavor1(c.map, cmd); }
