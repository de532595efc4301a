// The offline work of each Wexo protocol-2 sender: the plain map readers and
// writers generated from the list in Wexo2OfflineHandlers.h, and the
// commands that call a named handler.
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineWireless.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"

#define WEXO2_WORK(CODE) OFFLINE_WORK_OF(WexoOffline, Wexo_2_##CODE)
#define WEXO2_PLAIN_READ(CODE) OFFLINE_PLAIN_READ(WexoOffline, Wexo_2_##CODE)
#define WEXO2_PLAIN_WRITE(CODE) OFFLINE_PLAIN_WRITE(WexoOffline, Wexo_2_##CODE)
#define WEXO2_OWN(CODE)

WEXO2_OFFLINE_WORK(WEXO2_PLAIN_READ, WEXO2_PLAIN_WRITE, WEXO2_OWN)

WEXO2_WORK(OCNG_3) { Offline_OCNG_3_Wexo1(c.map, cmd); }
WEXO2_WORK(OCNG_4) { Offline_OCNG_4_Wexo2(c.map, cmd); }
WEXO2_WORK(OCNG_11) { Offline_OCNG_11_Wexo2(c.map, cmd); }
// The diagnosis record with results 0..3 and an identifier of exactly 16
// values: the responder the protocol-2 Halvo record uses, over this class.
WEXO2_WORK(MTRG_10) { RespondFromOfflineMap(c.map, cmd); }
WEXO2_WORK(MTRS_10) { Offline_MTRS_10_Wexo2(c.map, cmd); }
WEXO2_WORK(STVS_100) { Offline_STVS_100_Wexo1(c.map, cmd); }
WEXO2_WORK(STVG_100) { Offline_STVG_100_Wexo2(c.map, cmd); }
WEXO2_WORK(VALG_100) { Offline_VALG_100_Wexo2(c.map, cmd); }
WEXO2_WORK(LMTS_101) { Offline_LMTS_101_Wexo2(c.map, cmd); }
WEXO2_WORK(LMTG_101) { Offline_LMTG_101_Wexo2(c.map, cmd); }
WEXO2_WORK(LMTG_102) { Offline_LMTG_102_Wexo2(c.map, cmd); }
WEXO2_WORK(LMTS_102) { Offline_LMTS_102_Wexo2(c.map, cmd); }
WEXO2_WORK(STVG_101) { Offline_STVG_101_Wexo1(c.map, cmd); }
WEXO2_WORK(STVS_101) { Offline_STVS_101_Wexo1(c.map, cmd); }
WEXO2_WORK(STVG_200) { Offline_STVG_200_Wexo2(c.map, cmd); }
WEXO2_WORK(STVS_200) { Offline_STVS_200_Wexo2(c.map, cmd); }
WEXO2_WORK(STVS_104) { Offline_STVS_104_Wexo2(c.map, cmd); }
WEXO2_WORK(VALG_10) { Offline_VALG_10_Wexo2(c.map, cmd); }
WEXO2_WORK(VALS_11) { Offline_VALS_11_Wexo1(c.map, cmd); }

void Offline_LANG_3_Wexo3(const OfflineMap& map, Wexo_3_LANG_3& c) { Offline_LANG_3(map, c); }
