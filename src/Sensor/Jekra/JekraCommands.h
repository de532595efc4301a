// The Jekra command set, targets, samples, Bluetooth and wireless LAN:
// every Jekra_<version>_<code>_<variant> class of those groups.
#pragma once

#include "Sensor/Jekra/Jekra1Samples.h"
#include "Sensor/Jekra/Jekra1Targets.h"
#include "Sensor/Jekra/Jekra2Samples.h"
#include "Sensor/Jekra/Jekra2Targets.h"
#include "Sensor/Jekra/Jekra3Samples.h"
#include "Sensor/Jekra/Jekra3Targets.h"
#include "Sensor/Jekra/Jekra4Bluetooth.h"
#include "Sensor/Jekra/Jekra4Remote.h"
#include "Sensor/Jekra/Jekra4Wireless.h"
#include "Sensor/Jekra/Jekra5Targets.h"
