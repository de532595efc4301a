// The Ulvex protocol-1 command set.
#pragma once

#include "Sensor/Ulvex/Ulvex1Conditions.h"
#include "Sensor/Ulvex/Ulvex1Maintenance.h"
