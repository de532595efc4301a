#include "Instrument/Pavor/QorCameraSupportPavor.h"

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"

template class QorCameraSupportDevice<PavorDevice>;
template class QorCameraSupportDevice<PavorDevice2>;
