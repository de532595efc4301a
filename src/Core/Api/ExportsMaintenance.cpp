// Service side: support memos, diagnosis, lamp counters and checks, metrics,
// operation mode, remote keys, the screen capture, function switches, the
// annual calibration, environment warnings, raw counts and the error log.
#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

namespace {
constexpr int kDateWidth = 8;
constexpr int kPlaceWidth = 8;
constexpr int kMemoWidth = 64;
}  // namespace

#define OUT_ENVIRONMENT(Data) \
    VELTO_OUT("   temperature=%d humidity=%d", Rec(Data).temperature, Rec(Data).humidity)

// The memo fields need not be terminated: each is printed within its width
// (a null record prints empty fields).
VELTO_EXPORT_FULL(SetSupportMemo, (int inInstrumentNo, int inNum, const VeltoSupportMemo* inMemo),
                  ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum=%d, inMemo.date=%.*s, inMemo.place=%.*s, inMemo.memo=%.*s",
                              inInstrumentNo, inNum, kDateWidth, Rec(inMemo).date, kPlaceWidth, Rec(inMemo).place,
                              kMemoWidth, Rec(inMemo).memo),
                  VELTO_CALL(SetSupportMemo, (inNum, inMemo)), VELTO_NO_OUT)
VELTO_EXPORT(GetSupportMemo, (int inInstrumentNo, int inNum, VeltoSupportMemo* inMemo), (inNum, inMemo),
             VELTO_OUT("   outMemo.date=%.*s, outMemo.place=%.*s, outMemo.memo=%.*s", kDateWidth, Rec(inMemo).date,
                       kPlaceWidth, Rec(inMemo).place, kMemoWidth, Rec(inMemo).memo))
// A date is logged field by field only after the device accepted it.
VELTO_EXPORT(SetDiagnosisDate, (int inInstrumentNo, const VeltoDateTime* inDate), (inDate), OUT_DATE("inDate", inDate))
VELTO_EXPORT(GetDiagnosisDate, (int inInstrumentNo, VeltoDateTime* outDate), (outDate), OUT_DATE("outDate", outDate))
VELTO_EXPORT(SetDiagnosisInfo, (int inInstrumentNo, int inId, int inInfo), (inId, inInfo), VELTO_NO_OUT)
VELTO_EXPORT(GetDiagnosisInfo, (int inInstrumentNo, int inId, int* outInfo), (inId, outInfo),
             VELTO_OUT("   outInfo=%d", Val(outInfo)))
VELTO_EXPORT(GetFlashCount, (int inInstrumentNo, int* outCount1, int* outCount2, int* outCount3),
             (outCount1, outCount2, outCount3),
             VELTO_OUT("   outCount1=%d, outCount2=%d, outCount3=%d", Val(outCount1), Val(outCount2), Val(outCount3)))
VELTO_EXPORT(CheckLampIntensity, (int inInstrumentNo, int* outRatio1, int* outRatio2, int* outRatio3),
             (outRatio1, outRatio2, outRatio3),
             VELTO_OUT("   outRatio1=%d, outRatio2=%d, outRatio3=%d", Val(outRatio1), Val(outRatio2), Val(outRatio3)))
VELTO_EXPORT(CheckLampIntensityForColor, (int inInstrumentNo, float* outRatio1, float* outRatio2, float* outRatio3),
             (outRatio1, outRatio2, outRatio3),
             VELTO_OUT("   outRatio1=%f, outRatio2=%f, outRatio3=%f", static_cast<double>(Val(outRatio1)),
                       static_cast<double>(Val(outRatio2)), static_cast<double>(Val(outRatio3))))
VELTO_EXPORT(CheckLampIntensityForGloss, (int inInstrumentNo, float* outRatio), (outRatio),
             VELTO_OUT("   outRatio=%f", static_cast<double>(Val(outRatio))))
VELTO_EXPORT(SetMetrics, (int inInstrumentNo, int inId, int inValue), (inId, inValue), VELTO_NO_OUT)
VELTO_EXPORT(GetMetrics, (int inInstrumentNo, int inId, int* outValue), (inId, outValue),
             VELTO_OUT("   outValue=%d", Val(outValue)))
EXPORT_SET_INT(SetOperationMode, inMode)
EXPORT_SET_INT(PressKey, inKey)
// The device fills a zeroed host-side capture in its 16-bit colour; the
// application gets the converted copy.
VELTO_EXPORT_RECORD(GetScreenImage, (int inInstrumentNo, VeltoScreenImage* outImage),
                    VELTO_AUTO_ENTRY(inInstrumentNo, outImage), outImage,
                    VELTO_BODY(auto image = ZeroedRecord<VeltoScreenImage>(); d.GetScreenImage(image.get());
                               ConvertScreenImageToSdk(*image, *outImage);),
                    VELTO_OUT_WITH(ImageText(o.Text("   "), "outImage.", *outImage)))
VELTO_EXPORT(SetFunctionEnable, (int inInstrumentNo, int inId, int inEnable), (inId, inEnable), VELTO_NO_OUT)
VELTO_EXPORT(GetFunctionEnable, (int inInstrumentNo, int inId, int* outEnable), (inId, outEnable),
             VELTO_OUT("   outEnable=%d", Val(outEnable)))
VELTO_EXPORT(SetAnnualCalibrationDate, (int inInstrumentNo, const VeltoDateTime* inDate), (inDate),
             OUT_DATE("inDate", inDate))
VELTO_EXPORT(GetAnnualCalibrationDate, (int inInstrumentNo, VeltoDateTime* outDate), (outDate),
             OUT_DATE("outDate", outDate))
EXPORT_SET_INT(SetAnnualCalibrationInterval, inInterval)
EXPORT_GET_INT(GetAnnualCalibrationInterval, outInterval)
EXPORT_SET_INT(SetEnableClearUsingCalibrationInterval, inEnable)
EXPORT_GET_INT(GetEnableClearUsingCalibrationInterval, outEnable)
VELTO_EXPORT(GetEnvironmentalDataForZeroCal, (int inInstrumentNo, VeltoEnvData* outData), (outData),
             OUT_ENVIRONMENT(outData))
VELTO_EXPORT(GetEnvironmentalDataForWhiteCal, (int inInstrumentNo, VeltoEnvData* outData), (outData),
             OUT_ENVIRONMENT(outData))
VELTO_EXPORT(GetEnvironmentalDataForUserCal, (int inInstrumentNo, VeltoEnvData* outData), (outData),
             OUT_ENVIRONMENT(outData))
// The warning switch and range of one environment value.
#define ENVIRONMENT_WARNING(Value)                                                                                 \
    EXPORT_SET_INT(SetWarningFor##Value, inEnable)                                                               \
    EXPORT_GET_INT(GetWarningFor##Value, outEnable)                                                              \
    VELTO_EXPORT(SetWarningRangeFor##Value, (int inInstrumentNo, int inLower, int inUpper), (inLower, inUpper),  \
                 VELTO_NO_OUT)                                                                                   \
    VELTO_EXPORT(GetWarningRangeFor##Value, (int inInstrumentNo, int* outLower, int* outUpper), (outLower, outUpper), \
                 VELTO_OUT("   outLower=%d, outUpper=%d", Val(outLower), Val(outUpper)))
ENVIRONMENT_WARNING(Temperature)
ENVIRONMENT_WARNING(Humidity)
// Its out line starts with a blank and a tab after the bracket.
VELTO_EXPORT(MeasureCount, (int inInstrumentNo, int uvc, int scie, VeltoMeasureCount* outUpper), (uvc, scie, outUpper),
             VELTO_OUT_WITH(o.Text(" \tsample ")
                                .Ints(Rec(outUpper).sample, 40)
                                .Text(", refere ")
                                .Ints(Rec(outUpper).refere, 40)))
VELTO_EXPORT(ClearErrorLog, (int inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(GetErrorLog, (int inInstrumentNo, VeltoErrorLog* outLog), (outLog),
             VELTO_OUT_WITH(o.Format("   outLog.current_num=%d, outLog.list=", Rec(outLog).current_num)
                                .Ints(Rec(outLog).list, 10)
                                .Text("...")))
