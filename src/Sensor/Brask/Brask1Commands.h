// The Brask protocol-1 command set: every Brask_1_<code>_<variant> class of
// the camera, custom-index, calibration, wavelength-correction, job,
// default, measurement, counter, display-condition, target, sample,
// lamp-check and key-press groups.
#pragma once

#include "Sensor/Brask/Brask1Calibration.h"
#include "Sensor/Brask/Brask1Camera.h"
#include "Sensor/Brask/Brask1Conditions.h"
#include "Sensor/Brask/Brask1Counters.h"
#include "Sensor/Brask/Brask1CustomIndex.h"
#include "Sensor/Brask/Brask1Defaults.h"
#include "Sensor/Brask/Brask1Jobs.h"
#include "Sensor/Brask/Brask1LampCheck.h"
#include "Sensor/Brask/Brask1Measurement.h"
#include "Sensor/Brask/Brask1Samples.h"
#include "Sensor/Brask/Brask1TargetHeaders.h"
#include "Sensor/Brask/Brask1Targets.h"
#include "Sensor/Brask/Brask1WavelengthCorrection.h"
