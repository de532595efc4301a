// Measurement and latest-data functions.  The two measurement functions run
// the warning test with `measuring` set; the cancel waits 50 ms once the
// device is found, so that a measurement just started is under way.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

VELTO_EXPORT_EX(PerformMeasurement, (int32_t inInstrumentNo), (), FRAME_MEASURING, VELTO_NO_OUT)
VELTO_EXPORT_EX(PollingMeasurement, (int32_t inInstrumentNo, int32_t* outStatus), (outStatus), FRAME_MEASURING,
                VELTO_OUT("   outStatus=%d", Val(outStatus)))
VELTO_EXPORT_EX(CancelMeasurement, (int32_t inInstrumentNo), (), FRAME_PAUSE_50MS, VELTO_NO_OUT)

// The latest reading, read from the instrument (Read) or from the cache that
// LoadLatestData filled (Get).  The array lines print all 39 elements of the
// caller's array, written or not.  A colour condition is checked on the
// host before the operation reads anything (a null one is left to the
// operation).
#define LATEST_DATA(Source)                                                                                       \
    VELTO_EXPORT(Source##LatestDataSpec, (int32_t inInstrumentNo, int32_t inDataType, double* outData),           \
                 (inDataType, outData), VELTO_OUT_WITH(Doubles(o.Text("   outData="), outData)))                  \
    VELTO_EXPORT_FULL(Source##LatestDataColor,                                                                    \
                      (int32_t inInstrumentNo, int32_t inDataType, const VeltoColorCond* inColorCond,             \
                       double* outData),                                                                          \
                      FRAME_NONE, VELTO_AUTO_ENTRY(inInstrumentNo, inDataType, inColorCond, outData),             \
                      VELTO_BODY(if (inColorCond != nullptr) d.ValidateColorCondition(inColorCond);               \
                                 d.Source##LatestDataColor(inDataType, inColorCond, outData);),                   \
                      VELTO_OUT_WITH(Doubles(o.Text("   outData="), outData)))                                    \
    VELTO_EXPORT(Source##LatestDataEnv, (int32_t inInstrumentNo, int32_t inDataType, VeltoEnvData* outData),      \
                 (inDataType, outData),                                                                           \
                 VELTO_OUT("     outData temperature=%d humidity=%d", Rec(outData).temperature, Rec(outData).humidity))
LATEST_DATA(Read)
VELTO_EXPORT(LoadLatestData, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
LATEST_DATA(Get)

EXPORT_SET_INT(SetTriggerMode, inTrigger)
EXPORT_GET_INT(GetTriggerMode, outTrigger)
VELTO_EXPORT(ClearTriggerData, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
EXPORT_GET_INT(IsTriggerData, outData)
