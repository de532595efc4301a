// Lodrix protocol 4: the Bluetooth pairing data ("BLTG" reads, "BLTS" writes)
// in the layout the families share (Sensor/Layouts/BluetoothLayout.h): the
// instrument's PIN (0), the printer's address and PIN (1, 2), the scanner's
// address and PIN (3, 4).  The PIN classes (variants 0, 2 and 4) are secret.
#pragma once

#include "Sensor/Layouts/BluetoothLayout.h"

VELTO_BLTG_0(Lodrix_4_BLTG_0)
VELTO_BLTS_0(Lodrix_4_BLTS_0)
VELTO_BLTG_1(Lodrix_4_BLTG_1)
VELTO_BLTS_1(Lodrix_4_BLTS_1)
VELTO_BLTG_2(Lodrix_4_BLTG_2)
VELTO_BLTS_2(Lodrix_4_BLTS_2)
VELTO_BLTG_3(Lodrix_4_BLTG_3)
VELTO_BLTS_3(Lodrix_4_BLTS_3)
VELTO_BLTG_4(Lodrix_4_BLTG_4)
VELTO_BLTS_4(Lodrix_4_BLTS_4)
