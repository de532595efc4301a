// The offline work of each Lodrix protocol-4 sender: the plain map readers
// and writers of the protocol-4 list, the wireless settings through the
// handlers every family shares (OfflineWireless.h), and the commands that
// keep no keys.
#include "Offline/Lodrix/Lodrix4OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

#define LODRIX4_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Lodrix_4_##CODE)
#define LODRIX4_PLAIN_WRITE(CODE) HALVO_OFFLINE_PLAIN_WRITE(Lodrix_4_##CODE)
#define LODRIX4_PLAIN_READ_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(Lodrix_4_##CODE, FIELD)
#define LODRIX4_PLAIN_WRITE_AT(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(Lodrix_4_##CODE, FIELD)
#define LODRIX4_OWN(CODE)

HALVO4_OFFLINE_WORK(LODRIX4_PLAIN_READ, LODRIX4_PLAIN_WRITE, LODRIX4_PLAIN_READ_AT, LODRIX4_PLAIN_WRITE_AT, LODRIX4_OWN)

// The wireless LAN settings through the shared handlers, the diagnostics
// without keys; the shutdown order leaves the map as it is.
VELTO_WIRELESS_LAN_OFFLINE_WORK(HalvoOffline, Lodrix_4_)
OFFLINE_NOTHING(HalvoOffline, Lodrix_4_DEVS_25)
