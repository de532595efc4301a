// The offline work of each Tavik protocol-1 sender: the plain map readers
// and writers generated from the list in TavikOfflineHandlers.h, and the
// commands that call a named handler.
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Tavik/TavikOfflineHandlers.h"

#define TAVIK1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Tavik_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Tavik_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(TAVIK1_OFFLINE_WORK)

// ----------------------------------------- calibration data (one set a type)
TAVIK1_WORK(CDTS_1) { Offline_CDTS_1(c.map, cmd); }
TAVIK1_WORK(CDTG_1) { Offline_CDTG_1(c.map, cmd); }
TAVIK1_WORK(UDTS_3) { Offline_UDTS_3(c.map, cmd); }
TAVIK1_WORK(UDTG_3) { Offline_UDTG_3(c.map, cmd); }
