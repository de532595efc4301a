// Operations a camera or trigger class refuses with -9956 at once, before
// any guard: the model lacks them.  Used inside a class body:
//
//     VELTO_SEVEN_MISSING_OPERATIONS(VELTO_REFUSE_AT_ONCE)
#pragma once

#include "Errors/VeltoException.h"
#include "Instrument/VeltoDevice.h"

// The seven operations the Brask and Tavik models lack: X(Name, Params, Args).
#define VELTO_SEVEN_MISSING_OPERATIONS(X)                                   \
    X(PerformGlossCalibration, (), ())                                      \
    X(PerformUvAdjust, (int inCond), (inCond))                              \
    X(SetMeasurementArea, (int32_t inArea), (inArea))                       \
    X(SetMeasurementType, (int32_t inType), (inType))                       \
    X(SetUv, (int32_t inUv), (inUv))                                        \
    X(SetUvFilter, (int32_t inUv), (inUv))                                  \
    X(CheckLampIntensity, (int* outRatio1, int* outRatio2, int* outRatio3), \
      (outRatio1, outRatio2, outRatio3))

#define VELTO_REFUSE_AT_ONCE(Name, Params, Args) \
    void Name Params override {                  \
        IgnoreArguments Args;                    \
        ThrowNotSupported();                     \
    }
