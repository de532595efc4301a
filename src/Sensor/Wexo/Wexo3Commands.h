// The Wexo protocol-3 command set: every Wexo_3_<code>_<variant> class.  The
// protocol-3 devices send the protocol-2 and protocol-1 classes for the
// commands protocol 3 leaves unchanged (Wexo2Commands.h, Wexo1Commands.h).
#pragma once

#include "Sensor/Wexo/Wexo3Remote.h"
#include "Sensor/Wexo/Wexo3Wireless.h"
