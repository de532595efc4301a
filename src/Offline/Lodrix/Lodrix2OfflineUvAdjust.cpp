// The offline work of the Lodrix protocol-2 UV-adjustment commands: the
// shared coefficient-set handlers and the simulator's adjustment
// measurement (Offline/OfflineUvAdjust.h).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Offline/OfflineUvAdjust.h"

#define LODRIX2_UV_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_2_##CODE)

LODRIX2_UV_WORK(FLOG_0) { Offline_FLOG_0(c.map, cmd); }
LODRIX2_UV_WORK(FLOS_0) { Offline_FLOS_0(c.map, cmd); }
LODRIX2_UV_WORK(FLOG_1) { Offline_FLOG_1(c.map, cmd); }
LODRIX2_UV_WORK(FLOS_1) { Offline_FLOS_1(c.map, cmd); }
LODRIX2_UV_WORK(FLOG_2) { Offline_FLOG_2(c.map, cmd); }
LODRIX2_UV_WORK(FLOS_2) { Offline_FLOS_2(c.map, cmd); }
LODRIX2_UV_WORK(FLOS_3) { Offline_FLOS_3<Lodrix_2_FLOG_0, Lodrix_2_FLOG_1, Lodrix_2_FLOG_2>(c.map, cmd); }
LODRIX2_UV_WORK(FLOS_4) { Offline_FLOS_4(c.sim, c.map, cmd); }
