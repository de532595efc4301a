// The offline work of each Wexo protocol-3 command: the plain map readers
// and writers and the commands without keys, generated from the list in
// Wexo3OfflineHandlers.h, and the wireless LAN settings that call a shared
// handler.
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineWireless.h"
#include "Offline/Wexo/Wexo3OfflineHandlers.h"

#define WEXO3_WORK(CODE) OFFLINE_WORK_OF(WexoOffline, Wexo_3_##CODE)
#define WEXO3_PLAIN_READ(CODE) OFFLINE_PLAIN_READ(WexoOffline, Wexo_3_##CODE)
#define WEXO3_PLAIN_WRITE(CODE) OFFLINE_PLAIN_WRITE(WexoOffline, Wexo_3_##CODE)
#define WEXO3_NOTHING(CODE) OFFLINE_NOTHING(WexoOffline, Wexo_3_##CODE)
#define WEXO3_OWN(CODE)

WEXO3_OFFLINE_WORK(WEXO3_PLAIN_READ, WEXO3_PLAIN_WRITE, WEXO3_OWN, WEXO3_NOTHING)

WEXO3_WORK(LANS_2) { Offline_LANS_2(c.map, cmd); }
WEXO3_WORK(LANG_2) { Offline_LANG_2(c.map, cmd); }
WEXO3_WORK(LANS_3) { Offline_LANS_3(c.map, cmd); }
WEXO3_WORK(LANG_3) { Offline_LANG_3_Wexo3(c.map, cmd); }
WEXO3_WORK(LANS_4) { Offline_LANS_4(c.map, cmd); }
WEXO3_WORK(LANG_4) { Offline_LANG_4(c.map, cmd); }
WEXO3_WORK(LANS_5) { Offline_LANS_5(c.map, cmd); }
WEXO3_WORK(LANG_5) { Offline_LANG_5(c.map, cmd); }
WEXO3_WORK(LANG_6) { Offline_LANG_6(c.map, cmd); }
