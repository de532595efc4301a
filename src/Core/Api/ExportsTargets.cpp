// Target functions: the instrument's stored targets, active target, filter,
// protection and automatic selection, and the host-side target cache
// (header, data, tolerances, parametric factors) that Load and Save move.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

EXPORT_SET_INT(SetActiveTarget, inNum)
EXPORT_GET_INT(GetActiveTarget, outNum)
VELTO_EXPORT(SetAutoTarget, (int32_t inInstrumentNo, int32_t inAuto, float inThreshold), (inAuto, inThreshold),
             VELTO_NO_OUT)
// Two out-values lines: the switch, then the threshold.
VELTO_EXPORT(GetAutoTarget, (int32_t inInstrumentNo, int32_t* outAuto, float* outThreshold), (outAuto, outThreshold),
             [&] {
                 VELTO_OUT("   outAuto=%d", Val(outAuto))();
                 VELTO_OUT("   outThreshold=%f", static_cast<double>(Val(outThreshold)))();
             })
VELTO_EXPORT(GetSavedTargetList, (int32_t inInstrumentNo, VeltoTargetList* outList), (outList),
             VELTO_OUT_WITH(TargetListLine(o, outList)))
VELTO_EXPORT(GetTargetListInFilter, (int32_t inInstrumentNo, VeltoTargetList* outList), (outList),
             VELTO_OUT_WITH(TargetListLine(o, outList)))
EXPORT_SET_INT(DeleteTargetData, inNum)
VELTO_EXPORT(DeleteAllTargetData, (int32_t inInstrumentNo), (), VELTO_NO_OUT)

// The emptied cache starts from the instrument's current defaults; when
// they cannot be read the cache keeps the target it held.
VELTO_EXPORT_FULL(ClearTargetInfo, (int32_t inInstrumentNo), FRAME_NONE, VELTO_AUTO_ENTRY(inInstrumentNo),
                  VELTO_BODY(d.LoadDefaultInfo(); d.ClearTargetInfo();), VELTO_NO_OUT)
EXPORT_SET_INT(LoadTargetInfo, inNum)
EXPORT_SET_INT(SaveTargetInfo, inNum)
// Header and data only.
VELTO_EXPORT_FULL(LoadTargetData, (int32_t inInstrumentNo, int32_t inNum), FRAME_NONE,
                  VELTO_AUTO_ENTRY(inInstrumentNo, inNum), VELTO_CALL(LoadTargetPropData, (inNum)), VELTO_NO_OUT)

VELTO_EXPORT(SetTargetProperty, (int32_t inInstrumentNo, const VeltoTargetProperty* inProperty), (inProperty),
             VELTO_OUT_WITH(TargetPropertyLine(o, "in", inProperty)))
VELTO_EXPORT(GetTargetProperty, (int32_t inInstrumentNo, VeltoTargetProperty* outProperty), (outProperty),
             VELTO_OUT_WITH(TargetPropertyLine(o, "out", outProperty)))
VELTO_EXPORT(SetTargetPropertyAll, (int32_t inInstrumentNo, const VeltoTargetPropertyAll* inProperty), (inProperty),
             VELTO_OUT_WITH(TargetPropertyLine(o, "in", inProperty)))
VELTO_EXPORT(GetTargetPropertyAll, (int32_t inInstrumentNo, VeltoTargetPropertyAll* outProperty), (outProperty),
             VELTO_OUT_WITH(TargetPropertyLine(o, "out", outProperty)))

// The data lines print the first value (floats widened to double).  The
// cache keeps all 39 values of a setter's array on every model.
VELTO_EXPORT_EX(SetTargetData, (int32_t inInstrumentNo, int32_t inDataType, const double* inData),
                (inDataType, inData), FRAME_KEEPS_INPUT_ARRAYS, VELTO_OUT("   inData=%lf", First(inData)))
VELTO_EXPORT(GetTargetData, (int32_t inInstrumentNo, int32_t inDataType, double* outData), (inDataType, outData),
             VELTO_OUT("   outData=%lf", First(outData)))
VELTO_EXPORT_EX(SetTargetData32, (int32_t inInstrumentNo, int32_t inDataType, const float* inData),
                (inDataType, inData), FRAME_KEEPS_INPUT_ARRAYS, VELTO_OUT("   inData=%lf", First(inData)))
VELTO_EXPORT(GetTargetData32, (int32_t inInstrumentNo, int32_t inDataType, float* outData), (inDataType, outData),
             VELTO_OUT("   outData=%lf", First(outData)))

// Colour data: the entry lines leave out inObsIll; the out lines print the
// condition and all 39 values (the setters' arrays kept whole).
#define VELTO_TARGET_COLOR(Name, Cond, Data, io, cond, data, flags)                                           \
    VELTO_EXPORT_FULL(Name, (int32_t inInstrumentNo, int32_t inDataType, int32_t inObsIll, Cond cond, Data data), \
                      flags,                                                                                 \
                      VELTO_ENTRY(" inInstrumentNo=%d, inDataType=%d, " #cond "=%p, " #data "=%p",            \
                                  inInstrumentNo, inDataType, static_cast<const void*>(cond),                \
                                  static_cast<const void*>(data)),                                           \
                      VELTO_CALL(Name, (inDataType, inObsIll, cond, data)),                                  \
                      VELTO_OUT_WITH(ColorLine(o, io, cond, data)))

VELTO_TARGET_COLOR(SetTargetDataColor, const VeltoColorCond*, const double*, "in", inCond, inData,
                   FRAME_KEEPS_INPUT_ARRAYS)
VELTO_TARGET_COLOR(SetTargetDataColor32, const VeltoColorCond*, const float*, "in", inCond, inData,
                   FRAME_KEEPS_INPUT_ARRAYS)
VELTO_TARGET_COLOR(GetTargetDataColor, VeltoColorCond*, double*, "out", outCond, outData, FRAME_NONE)
VELTO_TARGET_COLOR(GetTargetDataColor32, VeltoColorCond*, float*, "out", outCond, outData, FRAME_NONE)

EXPORT_TOLERANCE_SET(ForTarget)

VELTO_EXPORT(SetTargetFilter, (int32_t inInstrumentNo, int32_t inIndex, const VeltoGroup* inGroup), (inIndex, inGroup),
             VELTO_NO_OUT)
VELTO_EXPORT(GetTargetFilter, (int32_t inInstrumentNo, int32_t* outIndex, VeltoGroup* outGroup), (outIndex, outGroup),
             VELTO_OUT("   outIndex=%d, outGroup=%d", Val(outIndex), Rec(outGroup).group[0]))
EXPORT_SET_INT(SetTargetProtect, inProtect)
EXPORT_GET_INT(GetTargetProtect, outProtect)

VELTO_EXPORT(CheckTargetDuplication, (int32_t inInstrumentNo, int32_t inNum, const uint8_t* inUuid), (inNum, inUuid),
             VELTO_NO_OUT)
