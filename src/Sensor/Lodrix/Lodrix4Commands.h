// The Lodrix protocol-4 command set: every Lodrix_4_<code>_<variant> class.
// The protocol-4 devices send the protocol-3 and older classes for the
// commands protocol 4 leaves unchanged (Lodrix3Commands.h and below).
#pragma once

#include "Sensor/Lodrix/Lodrix4Bluetooth.h"
#include "Sensor/Lodrix/Lodrix4Remote.h"
#include "Sensor/Lodrix/Lodrix4Wireless.h"
