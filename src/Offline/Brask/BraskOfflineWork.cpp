// The offline work of each Brask protocol-1 sender: the plain map readers
// and writers generated from the list in BraskOfflineHandlers.h, and the
// commands that call a named handler (below the expansion).
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"

#define OFFLINE_WORK_CLASS(CODE) Brask_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(BRASK1_OFFLINE_WORK)
