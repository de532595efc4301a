// The Halvo protocol-3 command set: every Halvo_3_<code>_<variant> class.
#pragma once

#include "Sensor/Halvo/Halvo3Jobs.h"
#include "Sensor/Halvo/Halvo3Metrics.h"
#include "Sensor/Halvo/Halvo3Samples.h"
#include "Sensor/Halvo/Halvo3Settings.h"
#include "Sensor/Halvo/Halvo3Targets.h"
#include "Sensor/Halvo/Halvo3Tolerances.h"
#include "Sensor/Halvo/Halvo3Traceability.h"
