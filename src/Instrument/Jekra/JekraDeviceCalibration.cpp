// JekraDevice: the stored calibration references of the two data types, the
// bodies of Instrument/Jekra/JekraCalibrationData.h over the Jekra_1_
// classes.
#include "Instrument/Jekra/JekraCalibrationData.h"
#include "Instrument/Jekra/JekraDevice.h"

JEKRA_CALIBRATION_DATA_DEFINITIONS(JekraDevice, jekra_calibration::ByDataType)
