// Halvo protocol 4: remote mode, operation mode, wake on communication and
// the shutdown order, in the layouts the families share
// (Sensor/Layouts/RemotePowerLayout.h).
#pragma once

#include "Sensor/Layouts/RemotePowerLayout.h"

VELTO_REMOTE_COMS_1(Halvo_4_COMS_1, std::uint16_t)
VELTO_REMOTE_COMS_5(Halvo_4_COMS_5, std::uint16_t)
VELTO_REMOTE_DEVG_23(Halvo_4_DEVG_23)
VELTO_REMOTE_DEVS_23(Halvo_4_DEVS_23)
VELTO_REMOTE_DEVS_25(Halvo_4_DEVS_25)
