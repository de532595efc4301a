// The Nerro protocol-3 command set: every Nerro_3_<code>_<variant> class.
#pragma once

#include "Sensor/Nerro/Nerro3Conditions.h"
#include "Sensor/Nerro/Nerro3Jobs.h"
#include "Sensor/Nerro/Nerro3Samples.h"
#include "Sensor/Nerro/Nerro3Targets.h"
#include "Sensor/Nerro/Nerro3Tolerances.h"
#include "Sensor/Nerro/Nerro3Traceability.h"
