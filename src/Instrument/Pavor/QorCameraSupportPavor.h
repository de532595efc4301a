// The camera support over the Pavor device classes of protocol version 1
// and of every other version.
#pragma once

#include "Instrument/CameraSupport/QorCameraSupportDevice.h"
#include "Instrument/Pavor/PavorDevice.h"
#include "Instrument/Pavor/PavorDevice2.h"

template <>
struct CameraSupportInstanceName<PavorDevice> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class PavorDevice>";
};
template <>
struct CameraSupportInstanceName<PavorDevice2> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class PavorDevice2>";
};

extern template class QorCameraSupportDevice<PavorDevice>;
extern template class QorCameraSupportDevice<PavorDevice2>;
