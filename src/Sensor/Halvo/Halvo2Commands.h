// The Halvo protocol-2 command set: every Halvo_2_<code>_<variant> class
// (the identity commands Halvo_2_INIG_0 and Halvo_2_INIG_9 are in
// HalvoIdentityCommands.h).
#pragma once

#include "Sensor/Halvo/Halvo2Maintenance.h"
#include "Sensor/Halvo/Halvo2Settings.h"
#include "Sensor/Halvo/Halvo2Targets.h"
#include "Sensor/Halvo/Halvo2Tolerances.h"
