// Display conditions: observer and illuminant of the two conditions, user
// illuminants, colour space, equation, custom indices, direction and the
// user colour-difference formulas.
#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

namespace {
constexpr int kIlluminantValues = 85;
constexpr int kFormulaWidth = 200;
}  // namespace

VELTO_EXPORT(SetObserverAndIlluminant, (int inInstrumentNo, int inNum, int inObs, int inIll), (inNum, inObs, inIll),
             VELTO_NO_OUT)
VELTO_EXPORT(GetObserverAndIlluminant, (int inInstrumentNo, int inNum, int* outObs, int* outIll),
             (inNum, outObs, outIll), VELTO_OUT("   outObs=%d, outIll=%d", Val(outObs), Val(outIll)))
VELTO_EXPORT(SetUserIlluminant, (int inInstrumentNo, const VeltoUserIlluminant* inIllData), (inIllData),
             VELTO_OUT_WITH(o.Text("   inIllData=").Doubles(Rec(inIllData).data, kIlluminantValues)))
VELTO_EXPORT(GetUserIlluminant, (int inInstrumentNo, VeltoUserIlluminant* outIllData), (outIllData),
             VELTO_OUT_WITH(o.Text("   outIllData=").Doubles(Rec(outIllData).data, kIlluminantValues)))
VELTO_EXPORT(SetUserIlluminantMulti, (int inInstrumentNo, int inNum, const VeltoUserIlluminant* inIllData),
             (inNum, inIllData),
             VELTO_OUT_WITH(o.Format("   inNum=%d inIllData=", inNum).Doubles(Rec(inIllData).data, kIlluminantValues)))
// Its entry line has no comma before outIllData.
VELTO_EXPORT_FULL(GetUserIlluminantMulti, (int inInstrumentNo, int inNum, VeltoUserIlluminant* outIllData),
                  ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum=%d outIllData=%p", inInstrumentNo, inNum,
                              static_cast<void*>(outIllData)),
                  VELTO_CALL(GetUserIlluminantMulti, (inNum, outIllData)),
                  VELTO_OUT_WITH(o.Format("   inNum=%d outIllData=", inNum)
                                     .Doubles(Rec(outIllData).data, kIlluminantValues)))
EXPORT_SET_INT(SetColorSpace, inColorSpace)
EXPORT_GET_INT(GetColorSpace, outColorSpace)
EXPORT_SET_INT(SetEquation, inEquation)
EXPORT_GET_INT(GetEquation, outEquation)
VELTO_EXPORT(SetCustomIndex, (int inInstrumentNo, int inCustomNum, int inCustomIndex), (inCustomNum, inCustomIndex),
             VELTO_NO_OUT)
VELTO_EXPORT(GetCustomIndex, (int inInstrumentNo, int inCustomNum, int* outCustomIndex),
             (inCustomNum, outCustomIndex), VELTO_OUT("   outCustomIndex=%d", Val(outCustomIndex)))
EXPORT_SET_INT(SetDirection, inDirection)
EXPORT_GET_INT(GetDirection, outDirection)
// Formula and class may fill their 200 bytes without a terminator; the
// short index and class names are not logged.
VELTO_EXPORT(SetUserEquation, (int inInstrumentNo, int inNum, const VeltoUserEquation* inEquation), (inNum, inEquation),
             VELTO_OUT("   inEquation.formula=%.*s, inEquation.user_class=%.*s", kFormulaWidth,
                       Rec(inEquation).formula, kFormulaWidth, Rec(inEquation).user_class))
VELTO_EXPORT(GetUserEquation, (int inInstrumentNo, int inNum, VeltoUserEquation* outEquation), (inNum, outEquation),
             VELTO_OUT("   outEquation.formula=%.*s, outEquation.user_class=%.*s", kFormulaWidth,
                       Rec(outEquation).formula, kFormulaWidth, Rec(outEquation).user_class))
