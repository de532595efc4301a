// The Halvo protocol-1 command set: every Halvo_1_<code>_<variant> class.
#pragma once

#include "Sensor/Halvo/Halvo1Calibration.h"
#include "Sensor/Halvo/Halvo1Conditions.h"
#include "Sensor/Halvo/Halvo1DataManagement.h"
#include "Sensor/Halvo/Halvo1Fillers.h"
#include "Sensor/Halvo/Halvo1Measurement.h"
#include "Sensor/Halvo/Halvo1Remote.h"
#include "Sensor/Halvo/Halvo1Samples.h"
#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/Halvo/Halvo1Targets.h"
#include "Sensor/Halvo/Halvo1Tolerances.h"
