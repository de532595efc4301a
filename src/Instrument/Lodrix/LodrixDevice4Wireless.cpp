// LodrixDevice4: the wireless LAN settings and diagnostics and the Bluetooth
// settings of the instrument, its printer and its scanner, the shared
// bodies of Instrument/Wireless/WirelessOperations.h bound to the Lodrix_4_ commands
// and the untraced send path of HalvoDevice.
#include "Instrument/Lodrix/LodrixDevice4.h"
#include "Instrument/Wireless/WirelessOperations.h"

VELTO_WIRELESS_DEVICE_DEFINITIONS(LodrixDevice4, Lodrix_4_)
