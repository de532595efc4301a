// The operations the Brask device class does not offer: its bases' bodies
// (or the device base's) set back to the stub that throws
// VELTO_ERROR_NOT_SUPPORTED, whatever the arguments (Instrument/Operations/NotOffered.h).
// SetWireless and GetWireless are JekraDevice4's, switched off again;
// BraskDevice::IsWirelessEnabled still reads the setting through
// JekraDevice4::GetWireless.  A macro only, so that the interface tests can
// walk it too.
#pragma once

#include "../Operations/OperationGroups.h"

#define BRASK1_NOT_OFFERED(X)                 \
    X(PerformGlossCalibration)                \
    X(ReadLatestDataEnv)                      \
    X(GetLatestDataEnv)                       \
    X(SetGlossCalibrationData)                \
    X(GetGlossCalibrationData)                \
    X(GetGlossCalibrationDate)                \
    VELTO_UV_ADJUST_OPERATIONS(X)             \
    X(SetMeasurementArea)                     \
    X(SetMeasurementType)                     \
    X(GetMeasurementType)                     \
    X(SetMeasurementAngle)                    \
    X(GetMeasurementAngle)                    \
    X(SetTiltDetection)                       \
    X(GetTiltDetection)                       \
    X(SetUv)                                  \
    X(GetUv)                                  \
    X(SetUvFilter)                            \
    X(GetUvFilter)                            \
    X(SetSampleTemperatureEnable)             \
    X(GetSampleTemperatureEnable)             \
    X(SetDirection)                           \
    X(GetDirection)                           \
    X(GetDetectedMask)                        \
    X(SetPointerEnable)                       \
    X(GetFlashCount)                          \
    X(CheckLampIntensity)                     \
    X(CheckLampIntensityForGloss)             \
    VELTO_ENVIRONMENT_OPERATIONS(X)           \
    X(MeasureCount)                           \
    X(LoadSampleInfoForWexo)                  \
    X(SetTraceabilityForGlossCal)             \
    X(GetTraceabilityForGlossCal)             \
    X(SetTraceabilityForGlossCalProp)         \
    X(GetTraceabilityForGlossCalProp)         \
    X(CheckTraceabilityGlossCal)              \
    X(SetTraceabilityForUvAdjust)             \
    X(GetTraceabilityForUvAdjust)             \
    X(SetTraceabilityForUvAdjustProp)         \
    X(GetTraceabilityForUvAdjustProp)         \
    X(CheckTraceabilityUvAdjust)              \
    X(SetWireless)                            \
    X(GetWireless)                            \
    X(SetMarkingStartPosition)                \
    X(GetMarkingStartPosition)                \
    X(SetCorrectionCornerPosition)            \
    X(GetCorrectionCornerPosition)            \
    X(ExtractCorrectionCornerPosition)        \
    X(GetFinderImageDependingOnParam)         \
    X(SetPointerCenterPosition)               \
    X(GetPointerCenterPosition)               \
    X(AdjustPointerCenterPosition)            \
    X(SetCameraWhiteBalance)                  \
    X(GetCameraWhiteBalance)                  \
    X(DiagnoseLightSource)                    \
    /* one name a line, above this one */
