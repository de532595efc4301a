// The offline work of each Lodrix protocol-4 sender: the plain map readers
// and writers of the protocol-4 list, the wireless settings through the
// handlers every family shares (OfflineWireless.h), and the commands that
// keep no keys.
#include "Offline/Lodrix/Lodrix4OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

#define OFFLINE_WORK_CLASS(CODE) Lodrix_4_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO4_OFFLINE_WORK)

// The wireless LAN settings through the shared handlers, the diagnostics
// without keys; the shutdown order leaves the map as it is.
VELTO_WIRELESS_LAN_OFFLINE_WORK(HalvoOffline, Lodrix_4_)
OFFLINE_NOTHING(HalvoOffline, Lodrix_4_DEVS_25)
