// The Dorvo command set: every Dorvo_<version>_<code>_<variant> class of
// protocols 1 to 3 (custom indices, counters, display conditions, samples
// and tolerance tables; traceability, records, selected tolerance items,
// automatic target and user index names; remote and power, Bluetooth and
// wireless LAN).
#pragma once

#include "Sensor/Dorvo/Dorvo1Samples.h"
#include "Sensor/Dorvo/Dorvo1Settings.h"
#include "Sensor/Dorvo/Dorvo1Tolerances.h"
#include "Sensor/Dorvo/Dorvo2Records.h"
#include "Sensor/Dorvo/Dorvo2Settings.h"
#include "Sensor/Dorvo/Dorvo2Traceability.h"
#include "Sensor/Dorvo/Dorvo3Bluetooth.h"
#include "Sensor/Dorvo/Dorvo3Remote.h"
#include "Sensor/Dorvo/Dorvo3Wireless.h"
