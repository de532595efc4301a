// Wexo protocol 3: remote mode ("COMS" 1), operation mode ("COMS" 5), wake
// on communication ("DEVG" / "DEVS" 23) and the shutdown request ("DEVS" 25,
// no fields), in the layouts the protocol-4 lines of the other families
// share; the two mode fields are signed 32-bit values here.
#pragma once

#include <cstdint>

#include "Sensor/Layouts/RemotePowerLayout.h"

VELTO_REMOTE_COMS_1(Wexo_3_COMS_1, std::int32_t)
VELTO_REMOTE_COMS_5(Wexo_3_COMS_5, std::int32_t)
VELTO_REMOTE_DEVG_23(Wexo_3_DEVG_23)
VELTO_REMOTE_DEVS_23(Wexo_3_DEVS_23)
VELTO_REMOTE_DEVS_25(Wexo_3_DEVS_25)
