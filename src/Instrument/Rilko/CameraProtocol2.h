// The protocol-2 bodies every camera-model class of protocol 2 (RilkoDevice2,
// QuibraDevice2, PavorDevice2) shares: the switch that lets an expired
// calibration interval clear the instrument's calibration status, and the
// exposure time of the finder camera.  Each is a template over its command
// class, sent through the device's named sender of that class
// (device.Perform_CLSS_12(command), ...).
#pragma once

#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"

namespace camera_protocol2 {

// The clear switch: 0 or 1 written as it is (another value -9953 before
// anything is built), read back 0 or 1 (another -9952).
template <class Command, class Device>
void WriteClearUsingCalibrationInterval(Device& device, int enable) {
    ThrowUnsupportedValueIf(enable != 0 && enable != 1);
    Command command;
    command.EnableClearUsingCalibrationInterval->value = static_cast<std::uint16_t>(enable);
    device.Perform_CLSS_12(command);
}
template <class Command, class Device>
void ReadClearUsingCalibrationInterval(Device& device, int* outEnable) {
    ThrowInvalidArgumentIf(outEnable == nullptr);
    Command command;
    device.Perform_CLSG_12(command);
    const std::uint16_t value = command.EnableClearUsingCalibrationInterval->value;
    if (value > 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    *outEnable = value;
}

// The exposure time of the finder camera (0..540, -9992 above).
template <class Command, class Device>
void SetCameraExposureTime(Device& device, std::int32_t time) {
    Command command;
    const SimRange& range = command.ExposureTime->Range();
    command.SetCheckedScalar(0, time, range.min, range.max);
    device.Perform_CAIS_9(command);
}
template <class Command, class Device>
void GetCameraExposureTime(Device& device, std::int32_t* outTime) {
    ThrowInvalidArgumentIf(outTime == nullptr);
    Command command;
    device.Perform_CAIG_9(command);
    *outTime = command.ExposureTime->value;
}

}  // namespace camera_protocol2
