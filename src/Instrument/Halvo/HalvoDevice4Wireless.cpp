// HalvoDevice4: the wireless LAN settings and diagnostics and the Bluetooth
// settings, the shared bodies of Instrument/Wireless/WirelessOperations.h bound to
// the Halvo_4_ commands and the untraced send path of HalvoDevice.
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/Wireless/WirelessOperations.h"

VELTO_WIRELESS_DEVICE_DEFINITIONS(HalvoDevice4, Halvo_4_)
