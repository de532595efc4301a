// The Vardix protocol-1 command set.
#pragma once

#include "Sensor/Vardix/Vardix1Commands.h"
