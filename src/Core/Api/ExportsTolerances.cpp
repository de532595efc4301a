// Default tolerance settings: the host-side copy of the instrument's default
// tolerances, selected items and parametric factors (loaded and saved as a
// whole), and the warning level, read and written at once.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

VELTO_EXPORT(LoadDefaultInfo, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(SaveDefaultInfo, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(SetTolerance,
             (int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance),
             (inType, inObsIll, inId, inTolerance), VELTO_OUT_WITH(ToleranceLine(o, "in", inTolerance)))
VELTO_EXPORT(GetTolerance,
             (int32_t inInstrumentNo, int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance),
             (inType, inObsIll, inId, outTolerance), VELTO_OUT_WITH(ToleranceLine(o, "out", outTolerance)))
VELTO_EXPORT(SetSelectedTolerance, (int32_t inInstrumentNo, const VeltoSelectedToleranceList* inList), (inList),
             VELTO_OUT_WITH(SelectedListLine(o, "in", inList)))
VELTO_EXPORT(GetSelectedTolerance, (int32_t inInstrumentNo, VeltoSelectedToleranceList* outList), (outList),
             VELTO_OUT_WITH(SelectedListLine(o, "out", outList)))
VELTO_EXPORT(SetParametric, (int32_t inInstrumentNo, int32_t inType, int32_t inId, const VeltoParametric* inParametric),
             (inType, inId, inParametric), VELTO_OUT_WITH(ParametricLine(o, "in", inParametric)))
VELTO_EXPORT(GetParametric, (int32_t inInstrumentNo, int32_t inType, int32_t inId, VeltoParametric* outParametric),
             (inType, inId, outParametric), VELTO_OUT_WITH(ParametricLine(o, "out", outParametric)))
EXPORT_SET_INT(SetWarningLevel, inLevel)
EXPORT_GET_INT(GetWarningLevel, outLevel)
