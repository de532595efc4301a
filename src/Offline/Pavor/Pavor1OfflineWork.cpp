// The offline work of each Pavor protocol-1 sender: the plain rows of the
// list in Pavor1OfflineWork.h and the commands with work of their own.
#include "Offline/Pavor/Pavor1OfflineWork.h"

#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineUvAdjust.h"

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

// ---------------------------------------------------- leaving remote mode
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

// ---------------------------------------------------------- UV adjustment
PAVOR1_WORK(FLOS_4) { Offline_FLOS_4(c.sim, c.map, cmd); }

// A coefficient set lives under its area and fluorescence condition
// ("FLO_0_FluCoefMode1-3"): the header (a set never written has no mode
// key, -9991), the arrays (absent keys leave zeros) and the scalars; a save
// makes the set's UV-calibration table the one in force, a clear erases
// the set.
PAVOR1_WORK(FLOG_0) { Offline_FLOG_0(c.map, cmd); }
PAVOR1_WORK(FLOS_0) { Offline_FLOS_0_Pavor1(c.map, cmd); }
PAVOR1_WORK(FLOG_1) { RespondFromOfflineMap(c.map, cmd, offline_uv_adjust::AreaTypeOf(cmd)); }
PAVOR1_WORK(FLOS_1) { Offline_FLOS_1(c.map, cmd); }
PAVOR1_WORK(FLOG_2) { Offline_FLOG_2(c.map, cmd); }
PAVOR1_WORK(FLOS_2) { Offline_FLOS_2(c.map, cmd); }
PAVOR1_WORK(FLOS_3) { Offline_FLOS_3_Pavor1(c.map, cmd); }
// A table's record under its number; writing it also rewrites the three
// selectors of that number from the simulator's table.
PAVOR1_WORK(FLOG_13) { RespondFromOfflineMapAt(c.map, cmd, *cmd.UvCalTable); }
PAVOR1_WORK(FLOS_13) { Offline_FLOS_13_Pavor1(c.map, cmd); }
