// The offline work of each Rilko protocol-1 sender: the plain rows of the
// list in Rilko1OfflineWork.h and the commands with work of their own.
#include "Offline/Rilko/Rilko1OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineTraceability.h"

#define RILKO1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Rilko_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Rilko_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(RILKO1_OFFLINE_WORK)

// ------------------------------------------------- measurement conditions
// The type; type 1 (colour only, area 2, SCI, UV 0) also resets the
// simulated condition and switches the mask detection off.
RILKO1_WORK(MCNS_1) {
    RecordToOfflineMap(c.map, cmd);
    if (cmd.MeasCondType->value != 1) return;
    c.sim.ResetMeasCond(c.map, 1, 0);
    SetOfflineValue(c.map, "MCN_24_MeasCondDetectMask", "0");
}
RILKO1_WORK(MCNS_3) { c.sim.SetMeasCondGeometry(c.map, cmd.MeasCondGeometry->value); }
RILKO1_WORK(MCNS_4) { Offline_MCNS_4(c.sim, c.map, cmd); }

// ---------------------------------------------------------------- trigger
OFFLINE_NOTHING(HalvoOffline, Rilko_1_COMS_4)

// ------------------------------------------------ calibration traceability
// One record per kind, keys without a record number: "CDT_13_" (white),
// "CDT_23_" (gloss), "UDT_13_" (user).
RILKO1_WORK(CDTG_13) { Offline_CDTG_13(c.map, cmd); }
RILKO1_WORK(CDTS_13) { Offline_CDTS_13(c.map, cmd); }
RILKO1_WORK(CDTG_23) { Offline_CDTG_23(c.map, cmd); }
RILKO1_WORK(CDTS_23) { Offline_CDTS_23(c.map, cmd); }
RILKO1_WORK(UDTG_13) { Offline_UDTG_13(c.map, cmd); }
RILKO1_WORK(UDTS_13) { Offline_UDTS_13(c.map, cmd); }

// ------------------------------------------------------------ latest data
RILKO1_WORK(MSCG_100) { Offline_MSCG_100_Rilko1(c.sim, cmd); }

// ------------------------------------------------------ calibration dates
RILKO1_WORK(STSS_6) { Offline_STSS_6(c.map, cmd); }
RILKO1_WORK(STSS_7) { Offline_STSS_7(c.map, cmd); }
RILKO1_WORK(STSS_8) { Offline_STSS_8(c.map, cmd); }
RILKO1_WORK(STSS_9) { Offline_STSS_9(c.map, cmd); }

// ----------------------------------------------- calibration references
RILKO1_WORK(CDTG_1) { Offline_CDTG_1_Rilko1(c.map, cmd); }
RILKO1_WORK(CDTS_1) { Offline_CDTS_1_Rilko1(c.map, cmd); }
RILKO1_WORK(UDTG_3) { Offline_UDTG_3_Rilko1(c.map, cmd); }
RILKO1_WORK(UDTS_3) { Offline_UDTS_3_Rilko1(c.map, cmd); }
// New gloss data for an area ("CDT_3_GlossCalData" + area, six decimals):
// the gloss calibration of the current area is to be redone.
RILKO1_WORK(CDTS_3) {
    RecordToOfflineMapAt(c.map, cmd, *cmd.MeasCondArea);
    ResetOfflineGlossCalStatus(c.map);
}

// ------------------------------------------------------------ lamp checks
RILKO1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Rilko1(cmd);
}
RILKO1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }
// The simulated gloss reference count; the sample count keeps its value.
RILKO1_WORK(gget_14) {
    (void)c;
    cmd.countRef->value = 10000.0;
}

// --------------------------------------------------------------- counters
RILKO1_WORK(MTRS_2) { Offline_MTRS_2(c.map, cmd); }
RILKO1_WORK(MTRG_4) { Offline_MTRG_4_Rilko1(c.map, cmd); }
RILKO1_WORK(MTRS_4) { Offline_MTRS_4_Rilko1(c.map, cmd); }
RILKO1_WORK(MTRG_5) { Offline_MTRG_5_Rilko1(c.map, cmd); }
RILKO1_WORK(MTRS_5) { Offline_MTRS_5_Rilko1(c.map, cmd); }
RILKO1_WORK(MTRG_6) { Offline_MTRG_6_Rilko1(c.map, cmd); }
RILKO1_WORK(MTRS_6) { Offline_MTRS_6_Rilko1(c.map, cmd); }
RILKO1_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
RILKO1_WORK(MTRG_8) { Offline_MTRG_8_Rilko1(c.map, cmd); }

// ----------------------------------------------- UV-adjustment coefficients
RILKO1_WORK(FLOG_0) { Offline_FLOG_0(c.map, cmd); }
RILKO1_WORK(FLOS_0) { Offline_FLOS_0_Pavor1(c.map, cmd); }
RILKO1_WORK(FLOG_1) { Offline_FLOG_1(c.map, cmd); }
RILKO1_WORK(FLOS_1) { Offline_FLOS_1(c.map, cmd); }
RILKO1_WORK(FLOG_2) { Offline_FLOG_2(c.map, cmd); }
RILKO1_WORK(FLOS_2) { Offline_FLOS_2(c.map, cmd); }
RILKO1_WORK(FLOS_3) { Offline_FLOS_3_Pavor1(c.map, cmd); }
RILKO1_WORK(FLOS_4) { Offline_FLOS_4(c.sim, c.map, cmd); }
RILKO1_WORK(FLOS_13) { Offline_FLOS_13_Pavor1(c.map, cmd); }

// ------------------------------------------------------- diagnosis records
RILKO1_WORK(WLCG_2) { Offline_WLCG_2(c.map, cmd); }
RILKO1_WORK(WLCS_2) { Offline_WLCS_2(c.map, cmd); }
