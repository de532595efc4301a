// The Wexo protocol-1 command set: every Wexo_1_<code>_<variant> class.
#pragma once

#include "Sensor/Wexo/Wexo1Calibration.h"
#include "Sensor/Wexo/Wexo1Conditions.h"
#include "Sensor/Wexo/Wexo1LampCheck.h"
#include "Sensor/Wexo/Wexo1Maintenance.h"
#include "Sensor/Wexo/Wexo1Measurement.h"
#include "Sensor/Wexo/Wexo1Memo.h"
#include "Sensor/Wexo/Wexo1Samples.h"
#include "Sensor/Wexo/Wexo1Settings.h"
#include "Sensor/Wexo/Wexo1Targets.h"
#include "Sensor/Wexo/Wexo1Tolerances.h"
