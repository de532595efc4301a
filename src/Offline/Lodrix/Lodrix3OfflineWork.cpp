// The offline work of each Lodrix protocol-3 sender: the plain map readers
// and writers generated from the list in Lodrix3OfflineWork.h, and the
// commands that call a named handler.
#include "Offline/Lodrix/Lodrix3OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/Halvo/Halvo3OfflineSettings.h"
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"
#include "Offline/OfflineJobs.h"
#include "Offline/OfflineSelection.h"
#include "Offline/OfflineTolerance112.h"
#include "Offline/OfflineTolerance122.h"
#include "Offline/TestMeasurement.h"
#include "Offline/OfflineTraceability.h"

#define LODRIX3_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_3_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Lodrix_3_##CODE
HALVO_OFFLINE_PLAIN_ROWS(LODRIX3_OFFLINE_WORK)

LODRIX3_WORK(MCNS_19) { Offline_MCNS_19_Lodrix3(c.map, cmd); }
LODRIX3_WORK(MSCG_100) { Offline_MSCG_100_Lodrix3(c.sim, c.map, cmd); }
LODRIX3_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
LODRIX3_WORK(JOBG_2) { Offline_JOBG_2_Lodrix3(c.map, cmd); }
LODRIX3_WORK(JOBS_2) { Offline_JOBS_2_Lodrix1(c.map, cmd); }
LODRIX3_WORK(JOBG_3) { Offline_JOBG_3_Lodrix3(c.map, cmd); }
LODRIX3_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
LODRIX3_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
LODRIX3_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
LODRIX3_WORK(JOBG_9) { Offline_JOBG_9(c.map, cmd); }
LODRIX3_WORK(UIXG_1) { Offline_UIXG_1(c.map, cmd); }
LODRIX3_WORK(UIXS_1) { Offline_UIXS_1(c.map, cmd); }
LODRIX3_WORK(CDTG_13) { Offline_CDTG_13(c.map, cmd); }
LODRIX3_WORK(CDTS_13) { Offline_CDTS_13(c.map, cmd); }
LODRIX3_WORK(UDTG_13) { Offline_UDTG_13(c.map, cmd); }
LODRIX3_WORK(UDTS_13) { Offline_UDTS_13(c.map, cmd); }
LODRIX3_WORK(FLOG_13) { Offline_FLOG_13(c.map, cmd); }
LODRIX3_WORK(FLOS_13) { Offline_FLOS_13(c.map, cmd); }
LODRIX3_WORK(FLOG_14) { Offline_FLOG_14(c.map, cmd); }
LODRIX3_WORK(FLOS_14) { Offline_FLOS_14(c.map, cmd); }
LODRIX3_WORK(LMTG_122) { Offline_LMTG_122_Jekra3(c.map, cmd); }
LODRIX3_WORK(LMTS_122) { Offline_LMTS_122_Jekra3(c.map, cmd); }
LODRIX3_WORK(STVG_122) { Offline_STVG_122_Jekra3(c.map, cmd); }
LODRIX3_WORK(STVS_122) { Offline_STVS_122_Jekra3(c.map, cmd); }
LODRIX3_WORK(LMTG_112) { Offline_LMTG_112(c.map, cmd); }
LODRIX3_WORK(LMTS_112) { Offline_LMTS_112(c.map, cmd); }
LODRIX3_WORK(STVG_112) { Offline_STVG_112(c.map, cmd); }
LODRIX3_WORK(STVS_112) { Offline_STVS_112(c.map, cmd); }
LODRIX3_WORK(STVG_101) { Offline_STVG_101_Jekra3(c.map, cmd); }
LODRIX3_WORK(STVS_101) { Offline_STVS_101_Jekra3(c.map, cmd); }
LODRIX3_WORK(STVG_106) { Offline_STVG_106_Dorvo2(c.map, cmd); }
LODRIX3_WORK(STVS_106) {
    Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, UShortToString(cmd.TargetNo->value));
}
LODRIX3_WORK(LMTS_106) { Offline_LMTS_106_STVS_106(c.map, cmd.IndexNo->values, ""); }
LODRIX3_WORK(STVG_9) { Offline_STVG_9_Halvo3(c.map, cmd); }
LODRIX3_WORK(D1DE_2) { Offline_D1DE_2(c.sim, c.map, cmd); }
LODRIX3_WORK(STVS_104) { Offline_STVS_104(c.map, cmd); }
LODRIX3_WORK(STVG_80) { Offline_STVG_80_Lodrix3(c.sim, c.map, cmd, 0); }
LODRIX3_WORK(STVS_2) { Offline_STVS_2_Dorvo2(c.map, cmd); }
LODRIX3_WORK(STVS_80) { Offline_STVS_80_Dorvo2(c.map, cmd); }
LODRIX3_WORK(STVG_100) { Offline_STVG_100_Jekra1(c.sim, c.map, cmd); }
LODRIX3_WORK(STVS_100) { Offline_STVS_100(c.map, cmd); }
LODRIX3_WORK(STVG_4) { Offline_STVG_4_Jekra3(c.map, cmd); }
LODRIX3_WORK(STVS_4) { Offline_STVS_4(c.map, cmd); }
LODRIX3_WORK(VALG_15) { Offline_VALG_15_Lodrix3(c.sim, c.map, cmd, 0); }
LODRIX3_WORK(VALG_100) { Offline_VALG_100_Dorvo2(c.map, cmd); }
LODRIX3_WORK(VALS_10) { Offline_VALS_10_Dorvo2(c.map, cmd); }
LODRIX3_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
LODRIX3_WORK(VALS_15) { Offline_VALS_15_Jekra3(c.map, cmd); }
LODRIX3_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }
LODRIX3_WORK(CDPG_0) { Offline_CDPG_0_Lodrix3(c.map, cmd); }
LODRIX3_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
