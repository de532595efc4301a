// The offline work of the Tavik counter senders that call a named handler
// (their rows in TavikOfflineHandlers.h).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/Tavik/TavikOfflineHandlers.h"

#define TAVIK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Tavik_1_##CODE)

TAVIK1_WORK(MTRG_5) { Offline_MTRG_5(c.map, cmd); }
TAVIK1_WORK(MTRG_6) { Offline_MTRG_6(c.map, cmd); }
