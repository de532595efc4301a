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

#define OFFLINE_WORK_CLASS(CODE) Nerro_4_##CODE
HALVO_OFFLINE_PLAIN_ROWS(HALVO4_OFFLINE_WORK)

// The wireless LAN settings through the shared handlers, the diagnostics
// without keys; the shutdown order leaves the map as it is.
VELTO_WIRELESS_LAN_OFFLINE_WORK(HalvoOffline, Nerro_4_)
OFFLINE_NOTHING(HalvoOffline, Nerro_4_DEVS_25)
