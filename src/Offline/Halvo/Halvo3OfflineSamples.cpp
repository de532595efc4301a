// The offline work of the protocol-3 sample data and job-link commands:
// the shared sample handlers over the protocol-3 classes.
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineSampleRecords.h"

HALVO_OFFLINE_WORK_OF(Halvo_3_VALG_11) { Offline_VALG_11(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_VALS_11) { Offline_VALS_11(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_VALS_12) { Offline_VALS_12(c.map, cmd); }
