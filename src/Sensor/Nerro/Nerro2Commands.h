// The Nerro protocol-2 command set: every Nerro_2_<code>_<variant> class.
#pragma once

#include "Sensor/Nerro/Nerro2Conditions.h"
#include "Sensor/Nerro/Nerro2Counters.h"
#include "Sensor/Nerro/Nerro2CustomIndex.h"
#include "Sensor/Nerro/Nerro2Jobs.h"
#include "Sensor/Nerro/Nerro2Samples.h"
#include "Sensor/Nerro/Nerro2UvAdjust.h"
#include "Sensor/Nerro/Nerro2Targets.h"
#include "Sensor/Nerro/Nerro2Tolerances.h"
