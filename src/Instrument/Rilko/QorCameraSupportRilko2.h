// The camera support over the Rilko device class of every protocol version
// but 1.
#pragma once

#include "Instrument/CameraSupport/QorCameraSupportDevice.h"
#include "Instrument/Rilko/RilkoDevice2.h"

template <>
struct CameraSupportInstanceName<RilkoDevice2> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class RilkoDevice2>";
};

extern template class QorCameraSupportDevice<RilkoDevice2>;
