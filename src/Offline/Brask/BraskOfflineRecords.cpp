// The offline work of the Brask protocol-1 target, parametric, selection and
// sample senders: the shared handlers of the families whose classes have
// the same fields, each applying the ranges the Brask classes declare
// (spectra -10..250, display illuminant codes 0..24 and 0..25, the
// diagnosis table 0..1000, no gloss table: -1 only).
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineSelection.h"
#include "Offline/TestMeasurement.h"

#define BRASK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Brask_1_##CODE)

// ------------------------------------------------------------------ targets
BRASK1_WORK(STVG_80) { Offline_STVG_80_Lodrix3(c.sim, c.map, cmd, 0); }
BRASK1_WORK(STVS_2) { Offline_STVS_2_Dorvo2(c.map, cmd); }
BRASK1_WORK(STVS_80) { Offline_STVS_80_Dorvo2(c.map, cmd); }
BRASK1_WORK(STVG_4) { Offline_STVG_4_Jekra5(c.map, cmd); }
BRASK1_WORK(STVS_4) { Offline_STVS_4(c.map, cmd); }
BRASK1_WORK(STVG_100) { Offline_STVG_100_Jekra1(c.sim, c.map, cmd); }
BRASK1_WORK(STVS_100) { Offline_STVS_100(c.map, cmd); }

// ------------------------------------------- parametric factors, selections
BRASK1_WORK(STVG_101) { Offline_STVG_101_Jekra3(c.map, cmd); }
BRASK1_WORK(STVS_101) { Offline_STVS_101_Jekra3(c.map, cmd); }
BRASK1_WORK(LMTG_101) { Offline_LMTG_101_Nerro1(c.map, cmd); }
BRASK1_WORK(LMTS_101) { Offline_LMTS_101_Nerro1(c.map, cmd); }
BRASK1_WORK(STVG_106) { Offline_STVG_106_Dorvo2(c.map, cmd); }

// ------------------------------------------------------------------ samples
// The store holds at most 5000 samples.
BRASK1_WORK(VALG_1) { CountOfflineSamples(c.map, 5000, cmd.SavedCount->value, cmd.SavedCountLimit->value); }
BRASK1_WORK(VALG_15) { Offline_VALG_15_Lodrix3(c.sim, c.map, cmd, 0); }
BRASK1_WORK(VALG_100) { Offline_VALG_100_Dorvo2(c.map, cmd); }
BRASK1_WORK(VALS_10) { Offline_VALS_10_Dorvo2(c.map, cmd); }
BRASK1_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
BRASK1_WORK(VALS_15) { Offline_VALS_15_Jekra3(c.map, cmd); }
BRASK1_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }
