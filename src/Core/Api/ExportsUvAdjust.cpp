// UV-adjustment functions: references and measured spectra kept by the
// device's adjustment manager, the adjustment itself, and the coefficients
// the instrument keeps.  None prints the contents of its records.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;

// Each entry defines one C function that hands its arguments, without the instrument number, to
// the operation of the same name. VELTO_UV_REFERENCE writes four functions per quantity: Wi gives
// SetWiForUvAdjust, GetWiForUvAdjust, SetEachWiForUvAdjust and GetEachWiForUvAdjust. The const in
// a pointer type matters: the finite-value check reads records and arrays behind pointers to const
// and skips the others. GetDataForUvAdjust, GetCoefForUvAdjust and GetCondForUvAdjust therefore
// have parameters named "in" that count as output. An input profile is checked as an array of 39
// values, while a Ganz record is checked only as far as its count, at most five entries.
VELTO_EXPORT(ClearUvAdjustInfo, (int inInstrumentNo), (), VELTO_NO_OUT)

// Set<What>ForUvAdjust / Get<What>ForUvAdjust for every geometry, and the
// SetEach / GetEach forms for one geometry.
#define VELTO_UV_REFERENCE(What, InType, OutType)                                                                 \
    VELTO_EXPORT(Set##What##ForUvAdjust, (int inInstrumentNo, InType inData), (inData), VELTO_NO_OUT)              \
    VELTO_EXPORT(Get##What##ForUvAdjust, (int inInstrumentNo, OutType outData), (outData), VELTO_NO_OUT)           \
    VELTO_EXPORT(SetEach##What##ForUvAdjust, (int inInstrumentNo, int inType, InType inData), (inType, inData),    \
                 VELTO_NO_OUT)                                                                                     \
    VELTO_EXPORT(GetEach##What##ForUvAdjust, (int inInstrumentNo, int inType, OutType outData), (inType, outData), \
                 VELTO_NO_OUT)

VELTO_UV_REFERENCE(Profile, const double*, double*)
VELTO_UV_REFERENCE(Wi, const VeltoUvAdjustIndex*, VeltoUvAdjustIndex*)
VELTO_UV_REFERENCE(Tint, const VeltoUvAdjustIndex*, VeltoUvAdjustIndex*)
VELTO_UV_REFERENCE(IsoBrightness, const VeltoUvAdjustIndex*, VeltoUvAdjustIndex*)
VELTO_UV_REFERENCE(Ganz, const VeltoUvAdjustGanz*, VeltoUvAdjustGanz*)

// These entry lines keep their own spacing ("inNum = %d"; no comma before inCond).
VELTO_EXPORT_FULL(SetDataForUvAdjust,
                  (int inInstrumentNo, int inType, int inNum, const double* inFull, const double* inCut), FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inType=%d, inNum = %d, inFull=%p, inCut=%p", inInstrumentNo,
                              inType, inNum, static_cast<const void*>(inFull), static_cast<const void*>(inCut)),
                  VELTO_CALL(SetDataForUvAdjust, (inType, inNum, inFull, inCut)), VELTO_NO_OUT)
VELTO_EXPORT_FULL(GetDataForUvAdjust, (int inInstrumentNo, int inType, int inNum, double* inFull, double* inCut),
                  FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inType=%d, inNum = %d, inFull=%p, inCut=%p", inInstrumentNo,
                              inType, inNum, static_cast<const void*>(inFull), static_cast<const void*>(inCut)),
                  VELTO_CALL(GetDataForUvAdjust, (inType, inNum, inFull, inCut)), VELTO_NO_OUT)
VELTO_EXPORT_FULL(PerformUvAdjust, (int inInstrumentNo, int inCond), FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d inCond=%d", inInstrumentNo, inCond),
                  VELTO_CALL(PerformUvAdjust, (inCond)), VELTO_NO_OUT)
VELTO_EXPORT_FULL(PerformUvAdjustUsingData, (int inInstrumentNo, int inCond), FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d inCond=%d", inInstrumentNo, inCond),
                  VELTO_CALL(PerformUvAdjustUsingData, (inCond)), VELTO_NO_OUT)

VELTO_EXPORT(ClearCoefForUvAdjust, (int inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(SetCoefForUvAdjust, (int inInstrumentNo, int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef),
             (inArea, inType, inCond, inCoef), VELTO_NO_OUT)
VELTO_EXPORT(GetCoefForUvAdjust, (int inInstrumentNo, int inArea, int inType, int* outCond, VeltoUvAdjustCoef* inCoef),
             (inArea, inType, outCond, inCoef), VELTO_NO_OUT)
VELTO_EXPORT(SetEachCoefForUvAdjust,
             (int inInstrumentNo, int inArea, int inType, int inUv, int inCond, const VeltoUvAdjustCoef* inCoef),
             (inArea, inType, inUv, inCond, inCoef), VELTO_NO_OUT)
VELTO_EXPORT(GetEachCoefForUvAdjust,
             (int inInstrumentNo, int inArea, int inType, int inUv, int* outCond, VeltoUvAdjustCoef* outCoef),
             (inArea, inType, inUv, outCond, outCoef), VELTO_NO_OUT)
EXPORT_SET_INT(SetCondForUvAdjust, inCond)
VELTO_EXPORT(GetCondForUvAdjust, (int inInstrumentNo, int* inCond), (inCond), VELTO_NO_OUT)
VELTO_EXPORT(ClearEachCoefForUvAdjust, (int inInstrumentNo, int inArea, int inType, int inUv, int inCond),
             (inArea, inType, inUv, inCond), VELTO_NO_OUT)
