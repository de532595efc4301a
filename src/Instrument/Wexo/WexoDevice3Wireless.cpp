// WexoDevice3: the wireless LAN settings and diagnostics and the Bluetooth
// settings of the instrument and its printer, the shared bodies of
// Instrument/Wireless/WirelessOperations.h bound to the Wexo_3_ commands (no
// test-value command, no scanner) and the untraced protocol-3 send path.
#include "Instrument/Wexo/WexoDevice3.h"
#include "Instrument/Wireless/WirelessOperations.h"

VELTO_WIRELESS_BINDING(WexoDevice3, VELTO_WIRELESS_LAN_COMMANDS(Wexo_3_) VELTO_BLUETOOTH_PRINTER_COMMANDS(Wexo_3_))

VELTO_WIRELESS_LAN_OPERATIONS(VELTO_DEFINE_WIRELESS_OPERATION, WexoDevice3)
VELTO_BLUETOOTH_PRINTER_OPERATIONS(VELTO_DEFINE_WIRELESS_OPERATION, WexoDevice3)
