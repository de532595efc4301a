// The Jekra command set: every Jekra_<version>_<code>_<variant> class of
// the identity, calibration, traceability, job, counter, display-condition,
// index, target, sample, tolerance-table, Bluetooth and wireless LAN groups.
#pragma once

#include "Sensor/Jekra/Jekra1Calibration.h"
#include "Sensor/Jekra/Jekra1Identity.h"
#include "Sensor/Jekra/Jekra1Samples.h"
#include "Sensor/Jekra/Jekra1Targets.h"
#include "Sensor/Jekra/Jekra2Samples.h"
#include "Sensor/Jekra/Jekra2Targets.h"
#include "Sensor/Jekra/Jekra3Samples.h"
#include "Sensor/Jekra/Jekra3Targets.h"
#include "Sensor/Jekra/Jekra3Traceability.h"
#include "Sensor/Jekra/Jekra4Bluetooth.h"
#include "Sensor/Jekra/Jekra4Remote.h"
#include "Sensor/Jekra/Jekra4Wireless.h"
#include "Sensor/Jekra/Jekra5Targets.h"
#include "Sensor/Jekra/JekraTolerances.h"
#include "Sensor/Jekra/JekraConditions.h"
#include "Sensor/Jekra/JekraCounters.h"
#include "Sensor/Jekra/JekraJobs.h"
