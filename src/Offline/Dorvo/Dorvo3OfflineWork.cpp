// The offline work of each Dorvo protocol-3 sender: the plain map readers
// and writers of the protocol-4 list, the wireless settings through the
// handlers every family shares (OfflineWireless.h), and the commands that
// keep no keys.
#include "Offline/Dorvo/Dorvo3OfflineWork.h"

#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"

#define OFFLINE_WORK_CLASS(CODE) Dorvo_3_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO4_OFFLINE_WORK)

// The wireless LAN settings through the shared handlers, the diagnostics
// without keys; the shutdown order leaves the map as it is.
VELTO_WIRELESS_LAN_OFFLINE_WORK(HalvoOffline, Dorvo_3_)
OFFLINE_NOTHING(HalvoOffline, Dorvo_3_DEVS_25)
