#include "Instrument/Quibra/QorCameraSupportQuibra.h"

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"

template class QorCameraSupportDevice<QuibraDevice>;
