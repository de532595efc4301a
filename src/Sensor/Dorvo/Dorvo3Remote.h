// Dorvo protocol 3: remote mode, operation mode (0..1), wake on
// communication and the shutdown order, in the layouts the families share
// (Sensor/Layouts/RemotePowerLayout.h).
#pragma once

#include "Sensor/Layouts/RemotePowerLayout.h"

VELTO_REMOTE_COMS_1(Dorvo_3_COMS_1, std::uint16_t)
VELTO_REMOTE_COMS_5_RANGED(Dorvo_3_COMS_5, std::uint16_t, Sim(0, 1))
VELTO_REMOTE_DEVG_23(Dorvo_3_DEVG_23)
VELTO_REMOTE_DEVS_23(Dorvo_3_DEVS_23)
VELTO_REMOTE_DEVS_25(Dorvo_3_DEVS_25)
