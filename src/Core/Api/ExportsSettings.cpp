// Instrument settings: mode, user type, administrator password, printing,
// screen, sound, calibration reminders, clock, formats, power, reset, the
// shutdown flag, variation code, stored dates and negative-value output.
#include "Core/Api/ExportsRecords.h"

EXPORT_SET_INT(SetInstrumentMode, inMode)
EXPORT_GET_INT(GetInstrumentMode, outMode)
EXPORT_SET_INT(SetUserType, inType)
EXPORT_GET_INT(GetUserType, outType)
// The password itself is never logged: the entry shows the record's address,
// and the getter has no out-values line.
VELTO_EXPORT_FULL(SetAdminPassword, (int inInstrumentNo, const VeltoPassword* inPass), ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inPass.password=%p", inInstrumentNo,
                              static_cast<const void*>(inPass)),
                  VELTO_CALL(SetAdminPassword, (inPass)), VELTO_NO_OUT)
VELTO_EXPORT(GetAdminPassword, (int inInstrumentNo, VeltoPassword* outPass), (outPass), VELTO_NO_OUT)
EXPORT_SET_INT(SetAutoPrint, inPrint)
EXPORT_GET_INT(GetAutoPrint, outPrint)
EXPORT_SET_INT(SetBrightness, inBrightness)
EXPORT_GET_INT(GetBrightness, outBrightness)
EXPORT_SET_INT(SetScreenDirection, inScreenDirection)
EXPORT_GET_INT(GetScreenDirection, outScreenDirection)
EXPORT_SET_INT(SetSound, inSound)
EXPORT_GET_INT(GetSound, outSound)
EXPORT_SET_INT(SetCalibrationInterval, inInterval)
EXPORT_GET_INT(GetCalibrationInterval, outInterval)
EXPORT_SET_INT(SetAnnualCalibration, inCal)
EXPORT_GET_INT(GetAnnualCalibration, outCal)
EXPORT_SET_INT(SetZeroCalibrationSkip, inSkip)
EXPORT_GET_INT(GetZeroCalibrationSkip, outSkip)
VELTO_EXPORT(SetDateTime, (int inInstrumentNo, const VeltoDateTime* inDate), (inDate), OUT_DATE("inDate", inDate))
EXPORT_SET_INT(SetDateFormat, inFormat)
EXPORT_GET_INT(GetDateFormat, outFormat)
EXPORT_SET_INT(SetLanguage, inLanguage)
EXPORT_GET_INT(GetLanguage, outLanguage)
EXPORT_SET_INT(SetPowerSaving, inPowerSaving)
EXPORT_GET_INT(GetPowerSaving, outPowerSaving)
VELTO_EXPORT(ResetSetting, (int inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(ResetSettingAndData, (int inInstrumentNo), (), VELTO_NO_OUT)
EXPORT_SET_INT(SetWakeOnCommunication, inEnable)
EXPORT_GET_INT(GetWakeOnCommunication, outEnable)
EXPORT_SET_INT(SetShutdownEnable, inEnable)
EXPORT_GET_INT(GetShutdownEnable, outEnable)
EXPORT_SET_INT(SetVariationCode, inVariationCode)
VELTO_EXPORT(GetOptionalDate, (int inInstrumentNo, int inType, VeltoDateTime* outDate), (inType, outDate),
             OUT_DATE("outDate", outDate))
EXPORT_SET_INT(SetOutputMinus, inEnable)
EXPORT_GET_INT(GetOutputMinus, outEnable)
EXPORT_GET_INT(DiagnoseLightSource, outRatio)
