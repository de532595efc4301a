// Dorvo protocol 3: the Bluetooth settings ("BLTG" reads, "BLTS" writes) in
// the layout the families share (Sensor/Layouts/BluetoothLayout.h).  The PIN
// classes (variants 0, 2 and 4) are secret.
#pragma once

#include "Sensor/Layouts/BluetoothLayout.h"

VELTO_BLTG_0(Dorvo_3_BLTG_0)
VELTO_BLTS_0(Dorvo_3_BLTS_0)
VELTO_BLTG_1(Dorvo_3_BLTG_1)
VELTO_BLTS_1(Dorvo_3_BLTS_1)
VELTO_BLTG_2(Dorvo_3_BLTG_2)
VELTO_BLTS_2(Dorvo_3_BLTS_2)
VELTO_BLTG_3(Dorvo_3_BLTG_3)
VELTO_BLTS_3(Dorvo_3_BLTS_3)
VELTO_BLTG_4(Dorvo_3_BLTG_4)
VELTO_BLTS_4(Dorvo_3_BLTS_4)
