// The Halvo protocol-4 command set: every Halvo_4_<code>_<variant> class.
#pragma once

#include "Sensor/Halvo/Halvo4Bluetooth.h"
#include "Sensor/Halvo/Halvo4Remote.h"
#include "Sensor/Halvo/Halvo4Wireless.h"
