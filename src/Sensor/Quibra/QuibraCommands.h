// The Quibra command sets of protocols 1 and 2, and the Pavor set of
// protocol 2.
#pragma once

#include "Sensor/Quibra/Quibra1Commands.h"
#include "Sensor/Quibra/Quibra2Commands.h"
