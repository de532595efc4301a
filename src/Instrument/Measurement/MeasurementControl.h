// Calibrating and measuring, the same for every family that runs "CALB" 0,
// "COMS" 3, "MEAS" 0 and "STSG" 1: templates over the family's command
// classes and its senders (callables taking the command), logging under the
// family's unit and function names.
#pragma once

#include <cstdint>

#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "VeltoSDK.h"

// One calibration of the given type through the device's named sender.
template <class Device, class Calibrate>
void RunCalibration(Device& device, void (Device::*send)(Calibrate&), std::int32_t type) {
    Calibrate calibration;
    calibration.CalibrationType->value = type;
    (device.*send)(calibration);
}

// The trigger data cleared, then a measurement started.
template <class ClearTrigger, class Measure, class SendClear, class SendMeasure>
void StartMeasurement(SendClear&& sendClear, SendMeasure&& sendMeasure, const char* unit, const char* function) {
    LogPrint("SDK", LOG_DEBUG, unit, __LINE__, function, "measurement %d.", 1);
    ClearTrigger clearTrigger;
    sendClear(clearTrigger);
    Measure start;
    start.MeasControl->value = 1;
    sendMeasure(start);
}

// A running measurement stopped.
template <class Measure, class SendMeasure>
void StopMeasurement(SendMeasure&& sendMeasure) {
    Measure cancel;
    cancel.MeasControl->value = 0;
    sendMeasure(cancel);
}

// The measurement status: 0 done, 1 running; any other code is -9952
// (unexpected value), nothing stored.
template <class Status, class Send>
void PollMeasurementStatus(std::int32_t* outStatus, Send&& send, const char* unit, const char* function) {
    ThrowInvalidArgumentIf(outStatus == nullptr);
    Status status;
    send(status);
    const std::int32_t value = status.MeasStatus->value;
    if (value != 0 && value != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    *outStatus = value;
    LogPrint("SDK", LOG_DEBUG, unit, __LINE__, function, "polling %d.", *outStatus);
}
