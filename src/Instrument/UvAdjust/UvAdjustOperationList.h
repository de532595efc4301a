// The list of the UV-adjustment reference-data operations and the macros
// that bind them to a device class.  Macros only, so that a device class's
// .inc file may include it inside the class body; the shared bodies are
// declared in Instrument/UvAdjust/UvAdjustReferenceData.h.
#pragma once

// (operation, parameters, arguments) of every reference-data operation:
// the reference targets, then the measured spectra (a class that reads its
// area otherwise binds the targets alone and writes the two data operations).
#define VELTO_UV_ADJUST_REFERENCE_OPERATIONS(X) VELTO_UV_ADJUST_TARGET_OPERATIONS(X) VELTO_UV_ADJUST_DATA_OPERATIONS(X)
#define VELTO_UV_ADJUST_TARGET_OPERATIONS(X)                                                                  \
    X(ClearUvAdjustInfo, (), ())                                                                              \
    X(SetProfileForUvAdjust, (const double* inData), (inData))                                                \
    X(GetProfileForUvAdjust, (double* outData), (outData))                                                    \
    X(SetWiForUvAdjust, (const VeltoUvAdjustIndex* inData), (inData))                                         \
    X(GetWiForUvAdjust, (VeltoUvAdjustIndex* outData), (outData))                                             \
    X(SetTintForUvAdjust, (const VeltoUvAdjustIndex* inData), (inData))                                       \
    X(GetTintForUvAdjust, (VeltoUvAdjustIndex* outData), (outData))                                           \
    X(SetIsoBrightnessForUvAdjust, (const VeltoUvAdjustIndex* inData), (inData))                              \
    X(GetIsoBrightnessForUvAdjust, (VeltoUvAdjustIndex* outData), (outData))                                  \
    X(SetGanzForUvAdjust, (const VeltoUvAdjustGanz* inData), (inData))                                        \
    X(GetGanzForUvAdjust, (VeltoUvAdjustGanz* outData), (outData))                                            \
    X(SetEachProfileForUvAdjust, (int inType, const double* inData), (inType, inData))                        \
    X(GetEachProfileForUvAdjust, (int inType, double* outData), (inType, outData))                            \
    X(SetEachWiForUvAdjust, (int inType, const VeltoUvAdjustIndex* inData), (inType, inData))                 \
    X(GetEachWiForUvAdjust, (int inType, VeltoUvAdjustIndex* outData), (inType, outData))                     \
    X(SetEachTintForUvAdjust, (int inType, const VeltoUvAdjustIndex* inData), (inType, inData))               \
    X(GetEachTintForUvAdjust, (int inType, VeltoUvAdjustIndex* outData), (inType, outData))                   \
    X(SetEachIsoBrightnessForUvAdjust, (int inType, const VeltoUvAdjustIndex* inData), (inType, inData))      \
    X(GetEachIsoBrightnessForUvAdjust, (int inType, VeltoUvAdjustIndex* outData), (inType, outData))          \
    X(SetEachGanzForUvAdjust, (int inType, const VeltoUvAdjustGanz* inData), (inType, inData))                \
    X(GetEachGanzForUvAdjust, (int inType, VeltoUvAdjustGanz* outData), (inType, outData))
#define VELTO_UV_ADJUST_DATA_OPERATIONS(X)                                                                    \
    X(SetDataForUvAdjust, (int inType, int inNum, const double* inFull, const double* inCut),                 \
      (inType, inNum, inFull, inCut))                                                                         \
    X(GetDataForUvAdjust, (int inType, int inNum, double* inFull, double* inCut), (inType, inNum, inFull, inCut))

// In a class body: the overrides.
#define VELTO_UV_ADJUST_DECLARE_REFERENCE(Name, Params, Args) void Name Params override;
// A parameter or argument list after the device's (nothing for an empty one).
#define VELTO_UV_ADJUST_AFTER_DEVICE_(...) __VA_OPT__(, ) __VA_ARGS__
// In the class's source file: each override calls the shared body, with
// the geometries the class accepts (uv_adjust::kTwoGeometries, SCI and
// SCE, or uv_adjust::kOneGeometry, the single geometry).
#define VELTO_UV_ADJUST_DEFINE_REFERENCE(Class, Name, Params, Args) \
    VELTO_UV_ADJUST_DEFINE_REFERENCE_OVER(Class, uv_adjust::kTwoGeometries, Name, Params, Args)
#define VELTO_UV_ADJUST_DEFINE_REFERENCE_OVER(Class, Accepted, Name, Params, Args) \
    void Class::Name Params { uv_adjust::Name(*this, Accepted VELTO_UV_ADJUST_AFTER_DEVICE_ Args); }

