// The offline work of each Lodrix protocol-4 sender: the plain map readers
// and writers of the protocol-4 list, the wireless settings through the
// handlers every family shares (OfflineWireless.h), and the commands that
// keep no keys.
#include "Offline/Lodrix/Lodrix4OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

#define LODRIX4_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_4_##CODE)
#define LODRIX4_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Lodrix_4_##CODE)
#define LODRIX4_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Lodrix_4_##CODE)
#define LODRIX4_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Lodrix_4_##CODE, FIELD)
#define LODRIX4_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Lodrix_4_##CODE, FIELD)
#define LODRIX4_OWN(CODE)

HALVO4_OFFLINE_WORK(LODRIX4_PLAIN_READ, LODRIX4_PLAIN_WRITE, LODRIX4_PLAIN_READ_AT, LODRIX4_PLAIN_WRITE_AT, LODRIX4_OWN)

LODRIX4_WORK(LANS_2) { Offline_LANS_2(c.map, cmd); }
LODRIX4_WORK(LANG_2) { Offline_LANG_2(c.map, cmd); }
LODRIX4_WORK(LANS_3) { Offline_LANS_3(c.map, cmd); }
LODRIX4_WORK(LANG_3) { Offline_LANG_3(c.map, cmd); }
LODRIX4_WORK(LANS_4) { Offline_LANS_4(c.map, cmd); }
LODRIX4_WORK(LANG_4) { Offline_LANG_4(c.map, cmd); }
LODRIX4_WORK(LANS_5) { Offline_LANS_5(c.map, cmd); }
LODRIX4_WORK(LANG_5) { Offline_LANG_5(c.map, cmd); }
LODRIX4_WORK(LANG_6) { Offline_LANG_6(c.map, cmd); }

// The shutdown order and the wireless diagnostics leave the map as it is:
// the diagnostics' replies stay at their initial 0.
#define LODRIX4_NO_OFFLINE_KEYS(CODE) OFFLINE_NOTHING(HalvoOffline, Lodrix_4_##CODE)
LODRIX4_NO_OFFLINE_KEYS(DEVS_25)
LODRIX4_NO_OFFLINE_KEYS(dset_18)
LODRIX4_NO_OFFLINE_KEYS(lans_0)
LODRIX4_NO_OFFLINE_KEYS(lang_0)
LODRIX4_NO_OFFLINE_KEYS(lans_2)
LODRIX4_NO_OFFLINE_KEYS(lang_2)
LODRIX4_NO_OFFLINE_KEYS(lang_4)
LODRIX4_NO_OFFLINE_KEYS(lang_5)
#undef LODRIX4_NO_OFFLINE_KEYS
