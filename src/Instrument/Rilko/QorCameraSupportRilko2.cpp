/*
 * Supplies the single RilkoDevice2 instantiation of the camera support that including files link
 * against.
 */
#include "Instrument/Rilko/QorCameraSupportRilko2.h"

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"

template class QorCameraSupportDevice<RilkoDevice2>;
