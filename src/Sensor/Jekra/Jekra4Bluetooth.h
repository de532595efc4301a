// Jekra protocol 4 (also protocol 5 and the Brask and Tavik devices): the
// Bluetooth pairing data ("BLTG" reads, "BLTS" writes) in the layout the
// families share (Sensor/Layouts/BluetoothLayout.h): the instrument's PIN
// (0), the printer's address and PIN (1, 2), the scanner's address and PIN
// (3, 4).  The PIN classes (variants 0, 2 and 4) are secret.
#pragma once

#include "Sensor/Layouts/BluetoothLayout.h"

VELTO_BLTG_0(Jekra_4_BLTG_0)
VELTO_BLTS_0(Jekra_4_BLTS_0)
VELTO_BLTG_1(Jekra_4_BLTG_1)
VELTO_BLTS_1(Jekra_4_BLTS_1)
VELTO_BLTG_2(Jekra_4_BLTG_2)
VELTO_BLTS_2(Jekra_4_BLTS_2)
VELTO_BLTG_3(Jekra_4_BLTG_3)
VELTO_BLTS_3(Jekra_4_BLTS_3)
VELTO_BLTG_4(Jekra_4_BLTG_4)
VELTO_BLTS_4(Jekra_4_BLTS_4)
