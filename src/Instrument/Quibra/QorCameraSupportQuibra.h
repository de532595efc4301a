// The camera support over the Quibra device class of protocol version 1.
#pragma once

#include "Instrument/CameraSupport/QorCameraSupportDevice.h"
#include "Instrument/Quibra/QuibraDevice.h"

template <>
struct CameraSupportInstanceName<QuibraDevice> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class QuibraDevice>";
};

extern template class QorCameraSupportDevice<QuibraDevice>;
