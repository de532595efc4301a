// The camera support over the Rilko device class of protocol version 1.
#pragma once

#include "Instrument/CameraSupport/QorCameraSupportDevice.h"
#include "Instrument/Rilko/RilkoDevice.h"

template <>
struct CameraSupportInstanceName<RilkoDevice> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class RilkoDevice>";
};

extern template class QorCameraSupportDevice<RilkoDevice>;
