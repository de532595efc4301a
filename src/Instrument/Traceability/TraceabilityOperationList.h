// The traceability operations of one table kind, with the macros that
// declare them in a device class and bind them to the shared bodies of
// Instrument/Traceability/TraceabilityOperations.h (calibration kinds) and
// Instrument/UvAdjust/UvAdjustTraceability.h (the UV adjustment).  Macros only, so
// that a class body can use them:
//
//   class NerroDevice3 ... {
//       VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, NerroDevice3, WhiteCal)
//       VELTO_UV_ADJUST_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, NerroDevice3, UvAdjust)
//   };
//
// and, in the source file where the kinds (VELTO_TRACEABILITY_KIND rows of
// the same names) and the class's binding type Traceability are defined:
//
//   VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, NerroDevice3, WhiteCal)
#pragma once

#include "Instrument/Protocols/Protocol4OperationList.h"  // VELTO_AFTER_DEVICE_

// X(class, kind, operation, parameters, shared body, arguments) of each
// operation of a calibration kind (WhiteCal, GlossCal, UserCal).
#define VELTO_TRACEABILITY_OPERATIONS(X, CLASS, KIND)                                                         \
    X(CLASS, KIND, SetTraceabilityFor##KIND, (int inNum), traceability::SetTable, (inNum))                    \
    X(CLASS, KIND, GetTraceabilityFor##KIND, (int* outNum), traceability::GetTable, (outNum))                 \
    X(CLASS, KIND, SetTraceabilityFor##KIND##Prop, (int inNum, const VeltoTraceabilityProp* inProp),          \
      traceability::SetProp, (inNum, inProp))                                                                 \
    X(CLASS, KIND, GetTraceabilityFor##KIND##Prop, (int inNum, VeltoTraceabilityProp* outProp),               \
      traceability::GetProp, (inNum, outProp))                                                                \
    X(CLASS, KIND, CheckTraceability##KIND, (int inType, int inNum), traceability::Check, (inType, inNum))

// The same for the UV adjustment, whose properties carry the area, the
// condition and the coefficient sets.
#define VELTO_UV_ADJUST_TRACEABILITY_OPERATIONS(X, CLASS, KIND)                                               \
    X(CLASS, KIND, SetTraceabilityFor##KIND, (int inNum), uv_adjust_traceability::SetTable, (inNum))          \
    X(CLASS, KIND, GetTraceabilityFor##KIND, (int* outNum), uv_adjust_traceability::GetTable, (outNum))       \
    X(CLASS, KIND, SetTraceabilityFor##KIND##Prop,                                                            \
      (int inNum, const VeltoTraceabilityProp* inProp, const VeltoUvAdjustTraceability* inUvAdjust),          \
      uv_adjust_traceability::SetProp, (inNum, inProp, inUvAdjust))                                           \
    X(CLASS, KIND, GetTraceabilityFor##KIND##Prop,                                                            \
      (int inNum, VeltoTraceabilityProp* outProp, VeltoUvAdjustTraceability* outUvAdjust),                    \
      uv_adjust_traceability::GetProp, (inNum, outProp, outUvAdjust))                                         \
    X(CLASS, KIND, CheckTraceability##KIND, (int inType, int inNum), uv_adjust_traceability::Check, (inType, inNum))

// In a class body: the override of one operation.
#define VELTO_DECLARE_TRACEABILITY_OPERATION(CLASS, KIND, Name, Params, Body, Args) void Name Params override;
// In the class's source file: the override calls the shared body over the
// class's binding type and the kind.
#define VELTO_DEFINE_TRACEABILITY_OPERATION(CLASS, KIND, Name, Params, Body, Args) \
    void CLASS::Name Params { Body<CLASS::Traceability, ::KIND>(*this VELTO_AFTER_DEVICE_ Args); }

// The binding type of a class whose traceability commands go through its
// untraced send path, with its log unit; the arguments after the unit are
// the binding's table flags (kGlossTables, kUvAdjustTables of
// Instrument/Traceability/TraceabilityOperations.h), e.g.
//   VELTO_TRACEABILITY_BINDING(LodrixDevice3, kLodrix3Unit,
//                              static constexpr bool kGlossTables = false;)
#define VELTO_TRACEABILITY_BINDING(CLASS, UNIT, ...)                       \
    struct CLASS::Traceability {                                           \
        using Device = CLASS;                                              \
        static constexpr const char* kUnit = UNIT;                         \
        __VA_ARGS__                                                        \
        template <class Command>                                           \
        static void Send(CLASS& device, Command& command) {                \
            device.PerformUntraced(command);                               \
        }                                                                  \
    };
