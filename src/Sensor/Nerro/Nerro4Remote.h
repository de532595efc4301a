// Nerro protocol 4: remote mode, operation mode, wake on communication and
// the shutdown order, in the layouts the families share
// (Sensor/Layouts/RemotePowerLayout.h).
#pragma once

#include <cstdint>

#include "Sensor/Layouts/RemotePowerLayout.h"

VELTO_REMOTE_COMS_1(Nerro_4_COMS_1, std::uint16_t)
VELTO_REMOTE_COMS_5(Nerro_4_COMS_5, std::uint16_t)
VELTO_REMOTE_DEVG_23(Nerro_4_DEVG_23)
VELTO_REMOTE_DEVS_23(Nerro_4_DEVS_23)
VELTO_REMOTE_DEVS_25(Nerro_4_DEVS_25)
