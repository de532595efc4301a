// The offline work of the Nerro protocol-2 UV-adjustment coefficient
// commands: the shared coefficient-set handlers (Offline/OfflineUvAdjust.h).
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro2OfflineHandlers.h"
#include "Offline/OfflineUvAdjust.h"

#define NERRO2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_2_##CODE)

NERRO2_WORK(FLOG_0) { Offline_FLOG_0(c.map, cmd); }
NERRO2_WORK(FLOS_0) { Offline_FLOS_0(c.map, cmd); }
NERRO2_WORK(FLOG_1) { Offline_FLOG_1(c.map, cmd); }
NERRO2_WORK(FLOS_1) { Offline_FLOS_1(c.map, cmd); }
NERRO2_WORK(FLOG_2) { Offline_FLOG_2(c.map, cmd); }
NERRO2_WORK(FLOS_2) { Offline_FLOS_2(c.map, cmd); }
NERRO2_WORK(FLOS_3) { Offline_FLOS_3<Nerro_2_FLOG_0, Nerro_2_FLOG_1, Nerro_2_FLOG_2>(c.map, cmd); }
NERRO2_WORK(FLOS_4) { Offline_FLOS_4(c.sim, c.map, cmd); }
