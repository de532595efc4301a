/*
 * Instantiates the camera-support template over RilkoDevice, as the header's extern declaration
 * requires.
 */
#include "Instrument/Rilko/QorCameraSupportRilko.h"

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"

template class QorCameraSupportDevice<RilkoDevice>;
