// The operations the Tavik device class switches off beyond the Brask list
// (Instrument/Brask/BraskNotOffered.h): the measurement-area read and the
// camera operations.  A macro only, so that the interface tests can walk it
// too.
#pragma once

#define TAVIK1_NOT_OFFERED(X)             \
    X(GetMeasurementArea)                 \
    X(SetFinderEnable)                    \
    X(GetFinderImage)                     \
    X(GetMeasurementImage)                \
    X(SetCameraId)                        \
    X(GetCameraId)                        \
    X(SetCameraIdEx)                      \
    X(GetCameraIdEx)                      \
    X(SetFinderCenterPosition)            \
    X(GetFinderCenterPosition)            \
    X(SetCameraExposureTime)              \
    X(GetCameraExposureTime)              \
    X(SetCameraGain)                      \
    X(GetCameraGain)                      \
    /* one name a line, above this one */
