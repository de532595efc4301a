// The offline work of the Halvo protocol-4 wireless LAN commands: the
// settings through the handlers every family shares (OfflineWireless.h);
// the diagnostics keep no keys, so their replies stay at their initial 0.
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

HALVO_OFFLINE_WORK_OF(Halvo_4_LANS_2) { Offline_LANS_2(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANG_2) { Offline_LANG_2(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANS_3) { Offline_LANS_3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANG_3) { Offline_LANG_3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANS_4) { Offline_LANS_4(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANG_4) { Offline_LANG_4(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANS_5) { Offline_LANS_5(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANG_5) { Offline_LANG_5(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_4_LANG_6) { Offline_LANG_6(c.map, cmd); }

#define HALVO4_NO_OFFLINE_KEYS(CLASS) \
    HALVO_OFFLINE_WORK_OF(CLASS) {    \
        (void)c;                      \
        (void)cmd;                    \
    }
HALVO4_NO_OFFLINE_KEYS(Halvo_4_dset_18)
HALVO4_NO_OFFLINE_KEYS(Halvo_4_lans_0)
HALVO4_NO_OFFLINE_KEYS(Halvo_4_lang_0)
HALVO4_NO_OFFLINE_KEYS(Halvo_4_lans_2)
HALVO4_NO_OFFLINE_KEYS(Halvo_4_lang_2)
HALVO4_NO_OFFLINE_KEYS(Halvo_4_lang_4)
HALVO4_NO_OFFLINE_KEYS(Halvo_4_lang_5)
#undef HALVO4_NO_OFFLINE_KEYS
