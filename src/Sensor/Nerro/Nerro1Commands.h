// The Nerro protocol-1 command set: every Nerro_1_<code>_<variant> class.
#pragma once

#include "Sensor/Nerro/Nerro1Calibration.h"
#include "Sensor/Nerro/Nerro1Counters.h"
#include "Sensor/Nerro/Nerro1Jobs.h"
#include "Sensor/Nerro/Nerro1LampCounts.h"
#include "Sensor/Nerro/Nerro1Measurement.h"
#include "Sensor/Nerro/Nerro1Samples.h"
#include "Sensor/Nerro/Nerro1Settings.h"
#include "Sensor/Nerro/Nerro1Targets.h"
#include "Sensor/Nerro/Nerro1Tolerances.h"
