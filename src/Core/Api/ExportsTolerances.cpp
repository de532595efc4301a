// Default tolerance settings: the host-side copy of the instrument's default
// tolerances, selected items and parametric factors (loaded and saved as a
// whole), and the warning level, read and written at once.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

VELTO_EXPORT(LoadDefaultInfo, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(SaveDefaultInfo, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
EXPORT_TOLERANCE_SET()  // the default set: no suffix
EXPORT_SET_INT(SetWarningLevel, inLevel)
EXPORT_GET_INT(GetWarningLevel, outLevel)
