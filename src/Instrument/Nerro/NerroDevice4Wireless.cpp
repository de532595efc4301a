// NerroDevice4: the wireless LAN settings and diagnostics and the Bluetooth
// settings of the instrument, its printer and its scanner, the shared
// bodies of Instrument/WirelessOperations.h bound to the Nerro_4_ commands
// and the untraced send path of HalvoDevice.
#include "Instrument/Nerro/NerroDevice4.h"
#include "Instrument/WirelessOperations.h"

VELTO_WIRELESS_BINDING(NerroDevice4, VELTO_WIRELESS_COMMANDS(Nerro_4_))

#define NERRODEVICE4_WIRELESS(...) VELTO_DEFINE_WIRELESS_OPERATION(NerroDevice4, __VA_ARGS__)
VELTO_WIRELESS_OPERATIONS(NERRODEVICE4_WIRELESS)
