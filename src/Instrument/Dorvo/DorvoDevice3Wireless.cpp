// DorvoDevice3: the wireless LAN settings and diagnostics and the Bluetooth
// settings of the instrument, its printer and its scanner, the shared
// bodies of Instrument/Wireless/WirelessOperations.h bound to the Dorvo_3_ commands
// and the untraced send path of HalvoDevice.
#include "Instrument/Dorvo/DorvoDevice3.h"
#include "Instrument/Wireless/WirelessOperations.h"

VELTO_WIRELESS_DEVICE_DEFINITIONS(DorvoDevice3, Dorvo_3_)
