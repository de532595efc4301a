// Measurement-condition functions: pairs of a setter taking an int32 and a
// getter writing one; the SMC condition travels as a record.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

// Set<Name>(inInstrumentNo, <in>) and Get<Name>(inInstrumentNo, <out>),
// the getter logging "   <out>=%d".
#define VELTO_SETTING(Name, InValue, OutValue) \
    EXPORT_SET_INT(Set##Name, InValue)         \
    EXPORT_GET_INT(Get##Name, OutValue)

VELTO_SETTING(WavelengthCorrection, inEnable, outEnable)
VELTO_SETTING(MeasurementArea, inArea, outArea)
VELTO_SETTING(MeasurementType, inType, outType)
VELTO_SETTING(MeasurementAngle, inAngle, outAngle)
VELTO_SETTING(TiltDetection, inDetection, outDetection)
VELTO_SETTING(MeasurementMode, inMode, outMode)
VELTO_SETTING(SpecularComponent, inSpecularComponent, outSpecularComponent)
VELTO_SETTING(Uv, inUv, outUv)
VELTO_SETTING(UvFilter, inUv, outUv)
VELTO_SETTING(AutoAverageTimes, inTimes, outTimes)
VELTO_SETTING(ManualAverageTimes, inTimes, outTimes)
VELTO_SETTING(ManualAverageSaveMode, inMode, outMode)
VELTO_SETTING(SampleTemperatureEnable, inEnable, outEnable)
VELTO_SETTING(DisplayType, inDisplayType, outDisplayType)

// One blank after the bracket; the averaging count is not printed.  The
// setter prints the record after the call.
VELTO_EXPORT(SetCondSMC, (int32_t inInstrumentNo, const VeltoSmcCond* inCond), (inCond),
             VELTO_OUT(" inCond.enable=%d, inCond.threshold=%f", Rec(inCond).enable, Rec(inCond).threshold))
VELTO_EXPORT(GetCondSMC, (int32_t inInstrumentNo, VeltoSmcCond* outCond), (outCond),
             VELTO_OUT(" outCond.enable=%d, outCond.threshold=%f", Rec(outCond).enable, Rec(outCond).threshold))
