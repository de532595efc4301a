// JekraDevice: the stored calibration references of the two data types, the
// bodies of Instrument/Jekra/JekraCalibrationData.h over the Jekra_1_
// classes.
#include "Instrument/Jekra/JekraCalibrationData.h"
#include "Instrument/Jekra/JekraDevice.h"

void JekraDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    jekra_calibration::SetWhiteCalibrationData(*this, inDataType, inCalId, inCalData);
}

void JekraDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    jekra_calibration::GetWhiteCalibrationData(*this, inDataType, outCalId, outCalData);
}

void JekraDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    jekra_calibration::SetUserCalibrationData(*this, inDataType, inCalId, inCalData);
}

void JekraDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    jekra_calibration::GetUserCalibrationData(*this, inDataType, outCalId, outCalData);
}
