// The offline work of the Lodrix protocol-1 and protocol-2 target, sample,
// custom-index and job-step commands: the handlers of OfflineStoredRecords.h
// and the recorders the families share.
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"

// Pastes the code onto the family prefix, so LODRIX1_WORK(STVG_2) defines the work of
// Lodrix_1_STVG_2; the row macro supplies c and cmd to the body. The rows must match the OWN
// entries of LODRIX1_OFFLINE_WORK_RECORDS; its READ_AT and WRITE_AT entries get no body here.
#define LODRIX1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_1_##CODE)
#define LODRIX2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_2_##CODE)

// ------------------------------------------------------------- protocol 1
LODRIX1_WORK(CDPG_0) { Offline_CDPG_0_Lodrix1(c.map, cmd); }
LODRIX1_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
LODRIX1_WORK(STVG_2) { Offline_STVG_2_Jekra1(c.sim, c.map, cmd); }
// A stored target under data protection throws -9961 before any key is written; a number not yet
// stored is recorded even then.
LODRIX1_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
LODRIX1_WORK(STVG_4) { Offline_STVG_4_Jekra3(c.map, cmd); }
// Makes no protection test, unlike STVS_2.
LODRIX1_WORK(STVS_4) { Offline_STVS_4(c.map, cmd); }
LODRIX1_WORK(STVG_100) { Offline_STVG_100_Jekra1(c.sim, c.map, cmd); }
LODRIX1_WORK(STVS_100) { Offline_STVS_100(c.map, cmd); }
LODRIX1_WORK(VALG_10) { Offline_VALG_10_Jekra1(c.sim, c.map, cmd); }
LODRIX1_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
LODRIX1_WORK(VALG_12) { Offline_VALG_12(c.map, cmd); }
// Does not test that the sample exists, so a job link can be stored for a sample that VALG_10
// still answers with -9991.
LODRIX1_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
LODRIX1_WORK(VALG_100) { Offline_VALG_100_Dorvo2(c.map, cmd); }
LODRIX1_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }
LODRIX1_WORK(JOBG_2) { Offline_JOBG_2_Lodrix1(c.map, cmd); }
LODRIX1_WORK(JOBS_2) { Offline_JOBS_2_Lodrix1(c.map, cmd); }
LODRIX1_WORK(JOBG_3) { Offline_JOBG_3_Jekra1(c.sim, c.map, cmd); }
LODRIX1_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
LODRIX1_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
LODRIX1_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }

// ------------------------------------------------------------- protocol 2
LODRIX2_WORK(CDPG_0) { Offline_CDPG_0_Lodrix2(c.map, cmd); }
LODRIX2_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
LODRIX2_WORK(STVG_2) { Offline_STVG_2_Jekra2(c.sim, c.map, cmd); }
// Takes the protocol-1 recorder, not Offline_STVS_2_Jekra2, so input attribute 3 is not refused by
// product name here.
LODRIX2_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
LODRIX2_WORK(VALG_10) { Offline_VALG_10(c.map, cmd); }
LODRIX2_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
LODRIX2_WORK(VALG_12) { Offline_VALG_12(c.map, cmd); }
LODRIX2_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
LODRIX2_WORK(VALG_100) { Offline_VALG_100_Dorvo2(c.map, cmd); }
LODRIX2_WORK(VALS_100) { Offline_VALS_100(c.map, cmd); }
LODRIX2_WORK(JOBG_2) { Offline_JOBG_2_Lodrix2(c.map, cmd); }
// Both protocols share this recorder because writing applies no ranges; the readers differ through
// the ranges their command classes declare.
LODRIX2_WORK(JOBS_2) { Offline_JOBS_2_Lodrix1(c.map, cmd); }
LODRIX2_WORK(JOBG_3) { Offline_JOBG_3_Lodrix2(c.map, cmd); }
LODRIX2_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
LODRIX2_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
LODRIX2_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
