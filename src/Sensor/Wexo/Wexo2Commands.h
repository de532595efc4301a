// The Wexo protocol-2 command set: every Wexo_2_<code>_<variant> class.  The
// protocol-2 devices send the protocol-1 class wherever protocol 2 defines
// none (Wexo1Commands.h).
#pragma once

#include "Sensor/Wexo/Wexo2Samples.h"
#include "Sensor/Wexo/Wexo2Settings.h"
#include "Sensor/Wexo/Wexo2Targets.h"
#include "Sensor/Wexo/Wexo2Tolerances.h"
