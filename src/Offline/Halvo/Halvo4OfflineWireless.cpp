// The offline work of the Halvo protocol-4 wireless LAN commands: the
// settings through the handlers every family shares (OfflineWireless.h);
// the diagnostics keep no keys, so their replies stay at their initial 0.
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineWireless.h"
#include "Offline/OfflineWorkRows.h"

VELTO_WIRELESS_LAN_OFFLINE_WORK(HalvoOffline, Halvo_4_)
