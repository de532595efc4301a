// The offline work of the Brask senders of the lamp check, the counters and
// the wavelength diagnosis record that call a named handler (their rows in
// BraskOfflineHandlers.h).
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCalibrationChecks.h"

#define BRASK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Brask_1_##CODE)

BRASK1_WORK(cget_9) {
    (void)c;
    Offline_cget_9(cmd);
}
BRASK1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }
BRASK1_WORK(MTRG_6) { Offline_MTRG_6(c.map, cmd); }
BRASK1_WORK(WLCG_2) { Offline_WLCG_2(c.map, cmd); }
BRASK1_WORK(WLCS_2) { Offline_WLCS_2(c.map, cmd); }

BRASK1_WORK(JOBG_3) { Offline_JOBG_3(c.map, cmd); }
BRASK1_WORK(JOBS_3) { Offline_JOBS_3(c.map, cmd); }
BRASK1_WORK(JOBG_5) { Offline_JOBG_5(c.map, cmd); }
BRASK1_WORK(JOBS_5) { Offline_JOBS_5(c.map, cmd); }
