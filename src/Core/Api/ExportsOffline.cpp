// Offline mode: the process-wide switch, the injectors of warnings and
// errors into the next simulated command, the simulator's output mode, and
// entry-by-entry access to the simulated instrument's map.  The map
// functions and the output mode log only their exit lines.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;

// Governs the instruments connected after it; the number is not used.
VELTO_EXPORT_PLAIN(SetOfflineMode, (int inInstrumentNo, int inOfflineMode), (inInstrumentNo, inOfflineMode),
                   VeltoCollection::Instance().SetOfflineMode(inOfflineMode == 1);
                   return VELTO_RET_OK;)

EXPORT_SET_INT(SetWarning, warning)

// The next simulated command of the device throws this code once.
VELTO_EXPORT_FULL(SetErrorCode, (int inInstrumentNo, int code), FRAME_NONE, VELTO_AUTO_ENTRY(inInstrumentNo, code),
                  VELTO_BODY(d.OfflineErrorCode.Set(code);), VELTO_NO_OUT)

VELTO_EXPORT_EX(GetOfflineMapCount, (int inInstrumentNo, int* outCount), (outCount), FRAME_NO_ENTRY, VELTO_NO_OUT)
VELTO_EXPORT_EX(BeginOfflineMap, (int inInstrumentNo), (), FRAME_NO_ENTRY, VELTO_NO_OUT)
VELTO_EXPORT_EX(GetOfflineMapEach, (int inInstrumentNo, VeltoOfflineMapEntry* outEntry), (outEntry), FRAME_NO_ENTRY,
                VELTO_NO_OUT)
VELTO_EXPORT_EX(SetOfflineMapEach, (int inInstrumentNo, const VeltoOfflineMapEntry* inEntry), (inEntry),
                FRAME_NO_ENTRY, VELTO_NO_OUT)

// Both values are checked before either is stored; the simulator may be
// measuring on a camera model's worker meanwhile.
VELTO_EXPORT_FULL(SetOfflineOutputMode, (int inInstrumentNo, unsigned int inOutputMode, unsigned int inVariation),
                  FRAME_NO_ENTRY, VELTO_NO_ENTRY, VELTO_BODY({
                      ThrowUnsupportedValueIf(inOutputMode > 1 || inVariation > 1);
                      const auto lock = d.LockOfflineState();
                      d.Simulator.OutputMode = inOutputMode;
                      d.Simulator.RandomVariation = inVariation == 1;
                  }),
                  VELTO_NO_OUT)
