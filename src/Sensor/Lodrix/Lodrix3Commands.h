// The Lodrix protocol-3 command set: every Lodrix_3_<code>_<variant> class.
#pragma once

#include "Sensor/Lodrix/Lodrix3Conditions.h"
#include "Sensor/Lodrix/Lodrix3Jobs.h"
#include "Sensor/Lodrix/Lodrix3Samples.h"
#include "Sensor/Lodrix/Lodrix3Targets.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"
#include "Sensor/Lodrix/Lodrix3Traceability.h"
