// The Nerro protocol-4 command set: every Nerro_4_<code>_<variant> class.
// The protocol-4 devices send the protocol-3 and older classes for the
// commands protocol 4 leaves unchanged (Nerro3Commands.h and below).
#pragma once

#include "Sensor/Nerro/Nerro4Bluetooth.h"
#include "Sensor/Nerro/Nerro4Remote.h"
#include "Sensor/Nerro/Nerro4Wireless.h"
