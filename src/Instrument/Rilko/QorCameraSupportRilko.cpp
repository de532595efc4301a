#include "Instrument/CameraSupport/QorCameraSupportRilko.h"

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"

template class QorCameraSupportDevice<RilkoDevice>;
