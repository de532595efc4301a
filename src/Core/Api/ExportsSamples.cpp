// Sample functions: the instrument's stored samples, the host-side sample
// cache that Load and Save move, and the active groups and group names.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

EXPORT_GET_INT(GetSavedSampleCount, outCount)
EXPORT_SET_INT(DeleteSampleData, inNum)
VELTO_EXPORT(DeleteAllSampleData, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
EXPORT_SET_INT(LoadSampleInfo, inNum)
// The load mask is not part of the entry line.
VELTO_EXPORT_FULL(LoadSampleInfoForWexo, (int32_t inInstrumentNo, int32_t inNum, int32_t inLoadMask), FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum=%d", inInstrumentNo, inNum),
                  VELTO_CALL(LoadSampleInfoForWexo, (inNum, inLoadMask)), VELTO_NO_OUT)
VELTO_EXPORT(ClearSampleInfo, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
EXPORT_SET_INT(SaveSampleInfo, inNum)

VELTO_EXPORT(GetSampleProperty, (int32_t inInstrumentNo, VeltoSampleProperty* outProperty), (outProperty),
             VELTO_OUT_WITH(SamplePropertyLine(o, "out", outProperty)))
VELTO_EXPORT(SetSampleProperty, (int32_t inInstrumentNo, const VeltoSampleProperty* inProperty), (inProperty),
             VELTO_OUT_WITH(SamplePropertyLine(o, "in", inProperty)))
VELTO_EXPORT(SetSamplePropertyAll, (int32_t inInstrumentNo, const VeltoSamplePropertyAll* inProperty), (inProperty),
             VELTO_OUT_WITH(SamplePropertyLine(o, "in", inProperty)))
VELTO_EXPORT(GetSamplePropertyAll, (int32_t inInstrumentNo, VeltoSamplePropertyAll* outProperty), (outProperty),
             VELTO_OUT_WITH(SamplePropertyLine(o, "out", outProperty)))

// The data lines print the first value (floats widened to double).
VELTO_EXPORT(GetSampleData, (int32_t inInstrumentNo, int32_t inDataType, double* outData), (inDataType, outData),
             VELTO_OUT("   outData=%lf", First(outData)))
// The cache keeps all 39 values of a setter's array on every model.
VELTO_EXPORT_EX(SetSampleData, (int32_t inInstrumentNo, int32_t inDataType, const double* inData),
                (inDataType, inData), FRAME_KEEPS_INPUT_ARRAYS, VELTO_OUT("   inData=%lf", First(inData)))
VELTO_EXPORT_EX(SetSampleData32, (int32_t inInstrumentNo, int32_t inDataType, const float* inData),
                (inDataType, inData), FRAME_KEEPS_INPUT_ARRAYS, VELTO_OUT("   inData=%lf", First(inData)))
VELTO_EXPORT(GetSampleData32, (int32_t inInstrumentNo, int32_t inDataType, float* outData), (inDataType, outData),
             VELTO_OUT("   outData=%lf", First(outData)))

VELTO_EXPORT(SetActiveGroup, (int32_t inInstrumentNo, const VeltoGroup* inGroup), (inGroup),
             VELTO_OUT_WITH(o.Text("   inGroup.group=").Ints(Rec(inGroup).group, 5)))
VELTO_EXPORT(GetActiveGroup, (int32_t inInstrumentNo, VeltoGroup* outGroup), (outGroup),
             VELTO_OUT_WITH(o.Text("   outGroup.group=").Ints(Rec(outGroup).group, 5)))
// Names print to at most 32 characters, also when a name fills its field.
VELTO_EXPORT(SetGroupName, (int32_t inInstrumentNo, int32_t inGroup, const VeltoGroupName* inName), (inGroup, inName),
             VELTO_OUT_WITH(o.Text("   inName.name=").Field(Rec(inName).name, 32)))
VELTO_EXPORT(GetGroupName, (int32_t inInstrumentNo, int32_t inGroup, VeltoGroupName* outName), (inGroup, outName),
             VELTO_OUT_WITH(o.Text("   outName.name=").Field(Rec(outName).name, 32)))
// Fifty names; the line shows the first five.
VELTO_EXPORT(SetMultipleGroupName, (int32_t inInstrumentNo, const VeltoGroupName* inName), (inName),
             VELTO_OUT_WITH(GroupNamesLine(o, "in", inName)))
VELTO_EXPORT(GetMultipleGroupName, (int32_t inInstrumentNo, VeltoGroupName* outName), (outName),
             VELTO_OUT_WITH(GroupNamesLine(o, "out", outName)))
