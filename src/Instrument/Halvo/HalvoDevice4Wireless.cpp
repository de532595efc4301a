// HalvoDevice4: the wireless LAN settings and diagnostics and the Bluetooth
// settings, the shared bodies of Instrument/WirelessOperations.h bound to
// the Halvo_4_ commands and the untraced send path of HalvoDevice.
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/WirelessOperations.h"

VELTO_WIRELESS_BINDING(HalvoDevice4, VELTO_WIRELESS_COMMANDS(Halvo_4_))

#define HALVODEVICE4_WIRELESS(...) VELTO_DEFINE_WIRELESS_OPERATION(HalvoDevice4, __VA_ARGS__)
VELTO_WIRELESS_OPERATIONS(HALVODEVICE4_WIRELESS)
