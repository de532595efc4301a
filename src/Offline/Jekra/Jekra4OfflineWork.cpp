// The offline work of each Jekra protocol-4 sender: the plain map readers
// and writers of the protocol-4 list, the wireless settings through the
// handlers every family shares (OfflineWireless.h), and the commands that
// keep no keys.
#include "Offline/Jekra/Jekra4OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

#define JEKRA4_WORK(CODE) HALVO_OFFLINE_WORK_OF(Jekra_4_##CODE)
#define JEKRA4_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Jekra_4_##CODE)
#define JEKRA4_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Jekra_4_##CODE)
#define JEKRA4_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Jekra_4_##CODE, FIELD)
#define JEKRA4_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Jekra_4_##CODE, FIELD)
#define JEKRA4_OWN(CODE)

HALVO4_OFFLINE_WORK(JEKRA4_PLAIN_READ, JEKRA4_PLAIN_WRITE, JEKRA4_PLAIN_READ_AT, JEKRA4_PLAIN_WRITE_AT, JEKRA4_OWN)

JEKRA4_WORK(LANS_2) { Offline_LANS_2(c.map, cmd); }
JEKRA4_WORK(LANG_2) { Offline_LANG_2(c.map, cmd); }
JEKRA4_WORK(LANS_3) { Offline_LANS_3(c.map, cmd); }
JEKRA4_WORK(LANG_3) { Offline_LANG_3(c.map, cmd); }
JEKRA4_WORK(LANS_4) { Offline_LANS_4(c.map, cmd); }
JEKRA4_WORK(LANG_4) { Offline_LANG_4(c.map, cmd); }
JEKRA4_WORK(LANS_5) { Offline_LANS_5(c.map, cmd); }
JEKRA4_WORK(LANG_5) { Offline_LANG_5(c.map, cmd); }
JEKRA4_WORK(LANG_6) { Offline_LANG_6(c.map, cmd); }

// The shutdown order and the wireless diagnostics leave the map as it is:
// the diagnostics' replies stay at their initial 0.
#define JEKRA4_NO_OFFLINE_KEYS(CODE) OFFLINE_NOTHING(HalvoOffline, Jekra_4_##CODE)
JEKRA4_NO_OFFLINE_KEYS(DEVS_25)
JEKRA4_NO_OFFLINE_KEYS(dset_18)
JEKRA4_NO_OFFLINE_KEYS(lans_0)
JEKRA4_NO_OFFLINE_KEYS(lang_0)
JEKRA4_NO_OFFLINE_KEYS(lans_2)
JEKRA4_NO_OFFLINE_KEYS(lang_2)
JEKRA4_NO_OFFLINE_KEYS(lang_4)
JEKRA4_NO_OFFLINE_KEYS(lang_5)
#undef JEKRA4_NO_OFFLINE_KEYS
