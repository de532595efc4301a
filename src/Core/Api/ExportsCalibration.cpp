// Calibration functions: state, the four calibrations, the stored
// calibration data with their identifiers, user calibration on/off and the
// calibration dates.
#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using namespace velto::api::lines;

// Defines the exported calibration calls, each built by a macro from a name, a parameter list, the
// arguments passed on and the text of its out line. The argument list leaves out inInstrumentNo,
// and out expressions refer to parameters by name, so renaming a parameter means changing every
// list that uses it. White and user data travel as arrays printed through Doubles, while gloss
// data is a single value: identifier 3 with 92.5 prints as "outCalId=3, outCalData=92.500000".
// User identifiers are text, and a null one is replaced by an empty string before Field gets it.
// The date getters share DateLine, and only the zero date also takes a type.
EXPORT_GET_INT(GetCalibrationStatus, outCalStatus)
VELTO_EXPORT(PerformZeroCalibration, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(PerformWhiteCalibration, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(PerformGlossCalibration, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(PerformUserCalibration, (int32_t inInstrumentNo), (), VELTO_NO_OUT)

VELTO_EXPORT(SetWhiteCalibrationData,
             (int32_t inInstrumentNo, int32_t inDataType, int32_t inCalId, const double* inCalData),
             (inDataType, inCalId, inCalData), VELTO_OUT_WITH(Doubles(o.Text("   inCalData="), inCalData)))
VELTO_EXPORT(GetWhiteCalibrationData,
             (int32_t inInstrumentNo, int32_t inDataType, int32_t* outCalId, double* outCalData),
             (inDataType, outCalId, outCalData),
             VELTO_OUT_WITH(Doubles(o.Format("   outCalId=%d, outCalData=", Val(outCalId)), outCalData)))
VELTO_EXPORT(SetGlossCalibrationData, (int32_t inInstrumentNo, int32_t inArea, int32_t inCalId, double inCalData),
             (inArea, inCalId, inCalData), VELTO_NO_OUT)
VELTO_EXPORT(GetGlossCalibrationData, (int32_t inInstrumentNo, int32_t inArea, int32_t* outCalId, double* outCalData),
             (inArea, outCalId, outCalData),
             VELTO_OUT("   outCalId=%d, outCalData=%lf", Val(outCalId), Val(outCalData)))

// The identifier is a 16-byte character field: printed to at most 16 characters.
VELTO_EXPORT(SetUserCalibrationData,
             (int32_t inInstrumentNo, int32_t inDataType, const char* inCalId, const double* inCalData),
             (inDataType, inCalId, inCalData),
             VELTO_OUT_WITH(Doubles(o.Text("   inCalId=").Field(inCalId != nullptr ? inCalId : "", 16)
                                        .Text(", inCalData="),
                                    inCalData)))
VELTO_EXPORT(GetUserCalibrationData, (int32_t inInstrumentNo, int32_t inDataType, char* outCalId, double* outCalData),
             (inDataType, outCalId, outCalData),
             VELTO_OUT_WITH(Doubles(o.Text("   outCalId=").Field(outCalId != nullptr ? outCalId : "", 16)
                                        .Text(", outCalData="),
                                    outCalData)))
EXPORT_SET_INT(SetUserCalibrationEnable, inCalEnable)
EXPORT_GET_INT(GetUserCalibrationEnable, outCalEnable)

VELTO_EXPORT(GetZeroCalibrationDate, (int32_t inInstrumentNo, int32_t inType, VeltoDateTime* outDate),
             (inType, outDate), VELTO_OUT_WITH(DateLine(o, "outDate", outDate)))
VELTO_EXPORT(GetWhiteCalibrationDate, (int32_t inInstrumentNo, VeltoDateTime* outDate), (outDate),
             VELTO_OUT_WITH(DateLine(o, "outDate", outDate)))
VELTO_EXPORT(GetGlossCalibrationDate, (int32_t inInstrumentNo, VeltoDateTime* outDate), (outDate),
             VELTO_OUT_WITH(DateLine(o, "outDate", outDate)))
VELTO_EXPORT(GetUserCalibrationDate, (int32_t inInstrumentNo, VeltoDateTime* outDate), (outDate),
             VELTO_OUT_WITH(DateLine(o, "outDate", outDate)))
