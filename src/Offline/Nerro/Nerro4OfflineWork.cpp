// The version-4 default map and the offline work of each Nerro protocol-4
// sender: the plain map readers and writers of the protocol-4 list, the
// wireless settings through the handlers every family shares
// (OfflineWireless.h), and the commands that keep no keys.
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/Nerro4OfflineHandlers.h"
#include "Offline/OfflineWireless.h"

void BuildOfflineMap_NerroDevice4(TestMeasurement& sim, OfflineMap& map) {
    BuildOfflineMap_NerroDevice3(sim, map, {"30", "4"});
}

#define NERRO4_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_4_##CODE)
#define NERRO4_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Nerro_4_##CODE)
#define NERRO4_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Nerro_4_##CODE)
#define NERRO4_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Nerro_4_##CODE, FIELD)
#define NERRO4_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Nerro_4_##CODE, FIELD)
#define NERRO4_OWN(CODE)

HALVO4_OFFLINE_WORK(NERRO4_PLAIN_READ, NERRO4_PLAIN_WRITE, NERRO4_PLAIN_READ_AT, NERRO4_PLAIN_WRITE_AT, NERRO4_OWN)

NERRO4_WORK(LANS_2) { Offline_LANS_2(c.map, cmd); }
NERRO4_WORK(LANG_2) { Offline_LANG_2(c.map, cmd); }
NERRO4_WORK(LANS_3) { Offline_LANS_3(c.map, cmd); }
NERRO4_WORK(LANG_3) { Offline_LANG_3(c.map, cmd); }
NERRO4_WORK(LANS_4) { Offline_LANS_4(c.map, cmd); }
NERRO4_WORK(LANG_4) { Offline_LANG_4(c.map, cmd); }
NERRO4_WORK(LANS_5) { Offline_LANS_5(c.map, cmd); }
NERRO4_WORK(LANG_5) { Offline_LANG_5(c.map, cmd); }
NERRO4_WORK(LANG_6) { Offline_LANG_6(c.map, cmd); }

// The shutdown order and the wireless diagnostics leave the map as it is:
// the diagnostics' replies stay at their initial 0.
#define NERRO4_NO_OFFLINE_KEYS(CODE) OFFLINE_NOTHING(HalvoOffline, Nerro_4_##CODE)
NERRO4_NO_OFFLINE_KEYS(DEVS_25)
NERRO4_NO_OFFLINE_KEYS(dset_18)
NERRO4_NO_OFFLINE_KEYS(lans_0)
NERRO4_NO_OFFLINE_KEYS(lang_0)
NERRO4_NO_OFFLINE_KEYS(lans_2)
NERRO4_NO_OFFLINE_KEYS(lang_2)
NERRO4_NO_OFFLINE_KEYS(lang_4)
NERRO4_NO_OFFLINE_KEYS(lang_5)
#undef NERRO4_NO_OFFLINE_KEYS
