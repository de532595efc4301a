// The Rilko command sets of protocols 1 and 2.
#pragma once

#include "Sensor/Rilko/Rilko1Camera.h"
#include "Sensor/Rilko/Rilko1Conditions.h"
#include "Sensor/Rilko/Rilko1Maintenance.h"
#include "Sensor/Rilko/Rilko1UserCalibration.h"
#include "Sensor/Rilko/Rilko1UvAdjust.h"
#include "Sensor/Rilko/Rilko2Commands.h"
