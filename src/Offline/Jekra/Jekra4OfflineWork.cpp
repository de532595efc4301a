// The offline work of each Jekra protocol-4 sender: the plain map readers
// and writers of the protocol-4 list, the wireless settings through the
// handlers every family shares (OfflineWireless.h), and the commands that
// keep no keys.
#include "Offline/Jekra/Jekra4OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

#define JEKRA4_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Jekra_4_##CODE)
#define JEKRA4_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Jekra_4_##CODE)
#define JEKRA4_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Jekra_4_##CODE, FIELD)
#define JEKRA4_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Jekra_4_##CODE, FIELD)
#define JEKRA4_OWN(CODE)

HALVO4_OFFLINE_WORK(JEKRA4_PLAIN_READ, JEKRA4_PLAIN_WRITE, JEKRA4_PLAIN_READ_AT, JEKRA4_PLAIN_WRITE_AT, JEKRA4_OWN)

// The wireless LAN settings through the shared handlers, the diagnostics
// without keys; the shutdown order leaves the map as it is.
VELTO_WIRELESS_LAN_OFFLINE_WORK(HalvoOffline, Jekra_4_)
OFFLINE_NOTHING(HalvoOffline, Jekra_4_DEVS_25)
