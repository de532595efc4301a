// The Rilko device class of protocol version 1 (also the Sultor product):
// NerroDevice with the finder camera, and the base of every camera-equipped
// family (Quibra, Pavor, and through RilkoDevice2 Ulvex and Vardix).  What
// it changes is data or one unit each:
//   - capabilities: kRilkoCapabilityRows, applied after NerroDevice's rows;
//   - senders: one line each in RILKO1_SENDERS over
//     HalvoDevice::PerformUntraced (no Rilko command reaches a trace
//     printer), whose offline work is the HalvoOffline(context, Rilko_1_X&)
//     overload of RILKO1_OFFLINE_WORK (Offline/Rilko/Rilko1OfflineWork.h);
//   - the conditions (RilkoDeviceConditions.cpp), the connect-time
//     warnings (RilkoDeviceWarnings.cpp), the camera identity, positions and
//     camera-support answers (RilkoDeviceCamera.cpp).
// A sender named here hides the base classes' sender of the same code; the
// shared VeltoDevice::Perform_MCNS_19 and VeltoDevice::Perform_CALB_0 are
// hidden by NerroDevice's and are called by their qualified names.
//
// Warning bits of the line (interface form), always set and cleared in both
// WarningWord and HeldWarningWord so that they outlive the next exchange:
// kRilkoWarnCalibrationInterval, kRilkoWarnAnnualDueSoon,
// kRilkoWarnAnnualOverdue.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/CameraSupport/ICameraSupportDevice.h"
#include "Instrument/Records/CounterGroups.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/UvAdjust/UvAdjustOperationList.h"
#include "Offline/Rilko/Rilko1OfflineWork.h"
#include "Offline/Rilko/Rilko2OfflineWork.h"
#include "Sensor/Rilko/RilkoCommands.h"

inline constexpr std::int32_t kRilkoWarnCalibrationInterval = 0x2;
inline constexpr std::int32_t kRilkoWarnAnnualDueSoon = 0x4;
inline constexpr std::int32_t kRilkoWarnAnnualOverdue = 0x8;

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define RILKO1_SENDERS(X)                                                   \
    /* measurement conditions */                                            \
    X(MCNG_1, -1) X(MCNS_1, 50000) X(MCNG_2, -1) X(MCNS_2, -1) X(MCNS_3, -1) \
    X(MCNG_4, -1) X(MCNS_4, -1) X(MCNG_19, -1) X(MCNG_24, -1)               \
    X(MCNG_25, -1) X(MCNS_25, -1)                                           \
    /* finder camera */                                                     \
    X(CAIS_3, -1) X(CAIS_4, -1) X(CAIS_8, -1) X(CAIG_5, -1)                 \
    X(CAIG_6, -1) X(CAIS_6, -1) X(CAIG_7, -1) X(CAIS_7, -1)                 \
    /* trigger */                                                           \
    X(COMS_4, -1)                                                           \
    /* gloss calibration data, calibration traceability */                 \
    X(CDTG_3, -1) X(CDTG_13, -1) X(CDTS_13, -1) X(CDTG_23, -1) X(CDTS_23, -1) \
    X(UDTG_13, -1) X(UDTS_13, -1)                                           \
    /* first power-on, key counters */                                      \
    X(MTRG_1, -1) X(MTRS_1, -1) X(MTRS_2, -1) X(MTRS_8, -1)                 \
    /* latest data */                                                       \
    X(MSCG_100, -1)                                                         \
    /* calibration dates */                                                 \
    X(STSS_6, -1) X(STSS_7, -1) X(STSS_8, -1) X(STSS_9, -1)                 \
    /* calibration references */                                            \
    X(CDTG_0, -1) X(CDTS_0, -1) X(CDTG_1, -1) X(CDTS_1, -1) X(CDTG_2, -1)    \
    X(CDTS_2, -1) X(CDTS_3, -1) X(UDTS_2, -1) X(UDTG_3, -1) X(UDTS_3, -1)    \
    /* flash counts, lamp checks */                                         \
    X(MTRG_6, -1) X(cget_9, -1) X(cmes_0, -1) X(gget_14, -1)                \
    /* counters */                                                          \
    X(MTRG_3, -1) X(MTRS_3, -1) X(MTRG_4, -1) X(MTRS_4, -1) X(MTRG_5, -1)    \
    X(MTRS_5, -1) X(MTRS_6, -1) X(MTRG_7, -1) X(MTRS_7, -1) X(MTRG_8, -1)    \
    /* UV-adjustment coefficient sets, the adjustment measurement */          \
    X(FLOG_0, -1) X(FLOS_0, -1) X(FLOG_1, -1) X(FLOS_1, -1) X(FLOG_2, -1)    \
    X(FLOS_2, -1) X(FLOS_3, -1) X(FLOS_4, -1)                               \
    /* wavelength correction, its diagnosis records */                      \
    X(WLCG_0, -1) X(WLCS_0, -1) X(WLCG_1, -1) X(WLCS_1, -1) X(WLCG_2, -1)    \
    X(WLCS_2, -1)                                                           \
    /* UV-calibration tables, the current UV-adjustment condition */        \
    X(FLOG_10, -1) X(FLOG_13, -1) X(FLOS_13, -1) X(FLOG_5, -1) X(FLOS_5, -1) \
    X(FLOS_6, -1)                                                           \
    /* the traceability of the latest measurement */                        \
    X(MSCG_15, -1)                                                          \
    /* one line per group of senders, above this one */

// The senders of the protocol-2 commands (the classes RilkoDevice2 sends
// in place of, or beside, the protocol-1 ones), one line each, all with the
// link's default time-out; their offline work is RILKO2_OFFLINE_WORK's.
#define RILKO2_SENDERS(X)                                                   \
    X(CAIG_9) X(CAIS_9) X(CLSG_12) X(CLSS_12) X(MSCG_100) X(STSS_13)

// The virtual operations the Rilko line adds, in slot order, one line each
// (every later camera-model class keeps this order):
//   OPEN(type, name, (parameters), (arguments))  throws VELTO_ERROR_NOT_SUPPORTED
//                                                until a unit gives it a body;
//   OWN(type, name, (parameters), (arguments))   has its body in a unit of this class.
#define RILKO_OPERATIONS(OPEN, OWN)                                                                       \
    OWN(void, ConvertDataType,                                                                           \
         (std::int32_t dataType, std::uint16_t* measCondType, std::uint16_t* dataTypeCode, std::uint16_t* trigger), \
         (dataType, measCondType, dataTypeCode, trigger))                                                \
    OWN(void, WriteZeroCalibrationDate, (), ())                                                          \
    OWN(void, CheckFirstPowerOn, (), ())                                                                  \
    OWN(void, UpdateAnnualCalibrationWarning, (), ())                                                     \
    OWN(void, UpdateCalibrationIntervalWarning, (bool atConnect), (atConnect))                           \
    OWN(void, SaveUvAdjustCoef,                                                                           \
         (int cond, int area, int scie, int uv, const VeltoUvAdjustCoef* sci, const VeltoUvAdjustCoef* sce), \
         (cond, area, scie, uv, sci, sce))                                                                \
    OWN(void, LoadUvAdjustCoef, (int area, int type, int uv, int* cond, VeltoUvAdjustCoef* coef),       \
         (area, type, uv, cond, coef))                                                                    \
    OWN(bool, IsDataTypeUnavailable, (std::int32_t dataType), (dataType))                                \
    OWN(bool, SetPowerOnTimes, (int code, int value), (code, value))                                     \
    OWN(bool, GetPowerOnTimes, (int code, int* value), (code, value))                                    \
    OWN(bool, SetMeasTimes, (int code, int value), (code, value))                                        \
    OWN(bool, GetMeasTimes, (int code, int* value), (code, value))                                       \
    OWN(bool, SetPartUseTimes, (int code, int value), (code, value))                                     \
    OWN(bool, GetPartUseTimes, (int code, int* value), (code, value))                                    \
    OWN(bool, SetFlashTimes, (int code, int value), (code, value))                                       \
    OWN(bool, GetFlashTimes, (int code, int* value), (code, value))                                      \
    OWN(bool, SetKeyTimes, (int code, int value), (code, value))                                         \
    OWN(bool, GetKeyTimes, (int code, int* value), (code, value))                                        \
    OWN(bool, ConvertFunctionCodeToFuncId, (int code, std::uint16_t* funcNum), (code, funcNum))

class RilkoDevice : public NerroDevice, public ICameraSupportDevice {
public:
    RilkoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------------------ class frame
    void BuildOfflineMap() override;
    void PostConnect() override;
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void ResetSetting() override;
    void GetMeasurementImage(VeltoFinderImage* outImage) override;


    // ------------------------------------------------ Rilko virtual operations
#define RILKO_OPEN_OPERATION(Ret, Name, Params, Args) \
    virtual Ret Name Params {                         \
        IgnoreArguments Args;                         \
        ThrowNotSupported();                          \
    }
#define RILKO_OWN_OPERATION(Ret, Name, Params, Args) virtual Ret Name Params;
    RILKO_OPERATIONS(RILKO_OPEN_OPERATION, RILKO_OWN_OPERATION)
#undef RILKO_OPEN_OPERATION
#undef RILKO_OWN_OPERATION

    // ------------------------------------ measurement conditions, finder power
    // (RilkoDeviceConditions.cpp.)  Every rule check reads the current
    // conditions from the instrument before anything is sent.
    void SetMeasurementArea(int32_t inArea) override;
    void GetMeasurementArea(int32_t* outArea) override;
    void SetMeasurementType(int32_t inType) override;
    void GetMeasurementType(int32_t* outType) override;
    void SetMeasurementMode(int32_t inMode) override;
    void GetMeasurementMode(int32_t* outMode) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void SetFinderEnable(int32_t inEnable) override;
    void GetFinderImage(VeltoFinderImage* outImage) override;
    void GetDetectedMask(int32_t* outArea) override;

    // ------------------- measurement, calibration dates, latest data
    // (RilkoDeviceLatest.cpp.)
    void PerformMeasurement() override;
    void SetCalibrationInterval(int inInterval) override;
    void GetWhiteCalibrationDate(VeltoDateTime* outDate) override;
    void GetUserCalibrationDate(VeltoDateTime* outDate) override;
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;

    // ---------------------------- calibrations and their dates
    // (RilkoDeviceCalibration.cpp.)  The date writers are the Quibra and
    // Pavor classes' too.
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void PerformGlossCalibration() override;
    void PerformUserCalibration() override;
    void GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) override;
    // The zero-calibration date of a camera model without a type-1 date
    // (the Quibra, Pavor, Ulvex and Vardix classes): -9953 for type 1, else
    // this class's read in local time with the device's interval warning
    // re-evaluated.
    void GetZeroCalibrationDateWithoutType1(int32_t inType, VeltoDateTime* outDate);
    void GetGlossCalibrationDate(VeltoDateTime* outDate) override;
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) override;
    void GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;
    void WriteWhiteCalibrationDate();
    void WriteGlossCalibrationDate();
    void WriteUserCalibrationDate();

    // ------------------------------------ flash counts, lamp checks
    // (RilkoDeviceLamp.cpp.)
    void GetFlashCount(int* outCount1, int* outCount2, int* outCount3) override;
    void CheckLampIntensity(int* outRatio1, int* outRatio2, int* outRatio3) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    void CheckLampIntensityForGloss(float* outRatio) override;
    // A restorer of this device's conditions whose write-backs first wait
    // out the condition motor (WaitForConditionMotor: 500 ms steps, -9980
    // after 50 s), so that the setters' busy check can stand aside.  Every
    // camera model's operation that changes conditions for its own work
    // puts them back through one.
    ConditionRestorer ConditionPutBack();

    // -------------------------- UV adjustment, wavelength correction
    // (RilkoDeviceUvAdjust.cpp.)  Every area read here is
    // RilkoDevice::GetMeasurementArea's, whatever a derived class makes of
    // the operation.
    VELTO_UV_ADJUST_TARGET_OPERATIONS(VELTO_UV_ADJUST_DECLARE_REFERENCE)
    void SetDataForUvAdjust(int inType, int inNum, const double* inFull, const double* inCut) override;
    void GetDataForUvAdjust(int inType, int inNum, double* outFull, double* outCut) override;
    void PerformUvAdjust(int inCond) override;
    void PerformUvAdjustUsingData(int inCond) override;
    void ClearCoefForUvAdjust() override;
    void SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) override;
    // Through the LoadUvAdjustCoef of the object's class.
    void GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* outCoef) override;
    void GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond, VeltoUvAdjustCoef* outCoef) override;
    void SetWavelengthCorrection(int32_t inEnable) override;
    void GetWavelengthCorrection(int32_t* outEnable) override;
    // The adjustment measurement: both geometries' UV-included (Ref1) and
    // UV-cut (Ref2) spectra.
    void MeasureUvAdjustSpectra(double* sciFull, double* sciCut, double* sceFull, double* sceCut);

    // Coefficient sets of a given UV setting (1, 2, 13, 14), the clear of
    // one set, the current UV-adjustment condition.
    void SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond, const VeltoUvAdjustCoef* inCoef) override;
    void ClearEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond) override;
    void SetCondForUvAdjust(int inCond) override;
    void GetCondForUvAdjust(int* outCond) override;

    // --------------------------------------------------------- traceability
    // (RilkoDeviceTraceability.cpp.)  One record per calibration kind
    // (record number 0 only), one per UV-calibration table (1..96) and per
    // diagnosis record (1..1000).
    void SetTraceabilityForWhiteCalProp(int inNum, const VeltoTraceabilityProp* inProp) override;
    void GetTraceabilityForWhiteCalProp(int inNum, VeltoTraceabilityProp* outProp) override;
    void SetTraceabilityForGlossCalProp(int inNum, const VeltoTraceabilityProp* inProp) override;
    void GetTraceabilityForGlossCalProp(int inNum, VeltoTraceabilityProp* outProp) override;
    void SetTraceabilityForUserCalProp(int inNum, const VeltoTraceabilityProp* inProp) override;
    void GetTraceabilityForUserCalProp(int inNum, VeltoTraceabilityProp* outProp) override;
    void GetTraceabilityForUvAdjust(int* outNum) override;
    void SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                        const VeltoUvAdjustTraceability* inUvAdjust) override;
    void GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                        VeltoUvAdjustTraceability* outUvAdjust) override;
    void SetTraceabilityForDiagnosis(int inNum) override;
    void GetTraceabilityForDiagnosis(int* outNum) override;
    void SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                         const VeltoWaveDiagnosis* inWaveDiag) override;
    void GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                         VeltoWaveDiagnosis* outWaveDiag) override;
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    struct Traceability;

    // ------------------------------------------------ counters
    // (RilkoDeviceCounters.cpp.)
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;
    void MeasureCount(int uvc, int scie, VeltoMeasureCount* outUpper) override;

    // ---------------------------------------- camera identity and positions
    // (RilkoDeviceCamera.cpp.)
    void SetCameraId(const char* inId) override;
    void GetCameraId(char* outId) override;
    void SetCameraIdEx(const char* inId) override;
    void GetCameraIdEx(char* outId) override;
    void SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) override;
    void GetFinderCenterPosition(int32_t* outPosX, int32_t* outPosY) override;
    void SetMarkingStartPosition(const VeltoGroup* inPosX, const VeltoGroup* inPosY) override;
    void GetMarkingStartPosition(VeltoGroup* outPosX, VeltoGroup* outPosY) override;
    void SetCorrectionCornerPosition(const VeltoGroup* inPosX, const VeltoGroup* inPosY) override;
    void GetCorrectionCornerPosition(VeltoGroup* outPosX, VeltoGroup* outPosY) override;
    void SetOutputMinus(int inEnable) override;
    void GetOutputMinus(int* outEnable) override;

    // ------------------------------------------- camera-support answers
    VELTO_CAMERA_SUPPORT_OVERRIDES

    // --------------------------------------------------------------- senders
#define RILKO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Rilko_1_##CODE& command);
    RILKO1_SENDERS(RILKO1_DECLARE_SENDER)
#undef RILKO1_DECLARE_SENDER
#define RILKO2_DECLARE_SENDER(CODE) void Perform_##CODE(Rilko_2_##CODE& command);
    RILKO2_SENDERS(RILKO2_DECLARE_SENDER)
#undef RILKO2_DECLARE_SENDER

protected:
    // The white and user calibration references of the camera models (an
    // identifier and 39 values per calibration-data type), one body each
    // for every class over its binding R (R::Select, R::kDataField and the
    // command classes; Instrument/Rilko/CameraCalibrationReferences.h),
    // sent through the device's own senders.
    template <class R, class Device>
    static void SetWhiteReference(Device& device, std::int32_t dataType, std::int32_t calId, const double* values);
    template <class R, class Device>
    static void GetWhiteReference(Device& device, std::int32_t dataType, std::int32_t* outCalId, double* outValues);
    template <class R, class Device>
    static void SetUserReference(Device& device, std::int32_t dataType, const char* calId, const double* values);
    template <class R, class Device>
    static void GetUserReference(Device& device, std::int32_t dataType, char* outCalId, double* outValues);
    // A group's read, and the counter of an id in it (true when it names
    // one); the group's read-modify-write of one counter.
    bool GetGroupCounter(device_counters::CounterGroup group, int id, int* out);
    bool SetGroupCounter(device_counters::CounterGroup group, int id, int value);
    // Lamp checks: the channels the colour lamp checks of Rilko and the
    // classes derived from it compare (counted from 1: 10, 21 and 35;
    // LampCheckRatio, CalcLampIntensityForColor), the area of the check,
    // each lamp's reference counts under an area code, the lamp selection
    // and one check measurement.
    static const std::vector<std::uint16_t>& LampCheckChannels();
    std::int32_t LampCheckArea(bool detect, bool refuseUndetected);
    std::vector<std::vector<std::uint32_t>> ReadLampReferences(std::uint16_t areaCode);
    void SelectLamp(int lamp);
    std::vector<std::uint32_t> MeasureLamp();
    // One calibration command of a type (0 zero, 1 white, 2 user, 3 gloss);
    // a class whose instruments take another calibration class sends that.
    virtual void Calibrate(std::uint16_t type);
    // The latest-data operations over the latest-data command class of a
    // version (Rilko_1_MSCG_100 or Rilko_2_MSCG_100, the same layout).
    // One request of a data type (ConvertDataType's codes): the gloss into
    // out[0] (empty answer) or the data type's list.
    template <class Latest>
    std::vector<float> RequestLatest(std::int32_t dataType, double* out);
    template <class Latest>
    void ReadLatestSpec(std::int32_t dataType, double* out);
    template <class Latest>
    void ReadLatestColor(std::int32_t dataType, const VeltoColorCond* condition, double* out);
    template <class Latest>
    void LoadLatest();
    // The host copy of a data type into out, with its data test.
    void CopyLatest(std::int32_t dataType, double* out);
    // A camera id sent (then kept in `stored`) or read through a sender.
    template <class Command>
    void SendCameraId(const char* inId, char (&stored)[24], void (RilkoDevice::*send)(Command&));
    template <class Reply>
    void ReadCameraId(char* outId, void (VeltoDevice::*send)(InstrumentCommand&));
    // The annual-calibration check of UpdateAnnualCalibrationWarning with
    // the date taken as today (the local date for this class).
    void UpdateAnnualCalibrationWarningOn(VeltoDateTime today);
    // Sets or clears warning bits in WarningWord and HeldWarningWord.
    void HoldWarning(std::int32_t bits, bool set);
    // Runs an evaluation of the calibration-interval warning: a failure
    // that names no calibration date (return code 130) clears the warning,
    // a link or encoding failure (10, 100) reaches the caller, any other
    // failure is dropped.
    template <class Evaluation>
    void GuardIntervalWarning(Evaluation&& evaluation) {
        try {
            evaluation();
        } catch (const VeltoException& e) {
            IntervalWarningFailed(e);
        }
    }
    // GuardIntervalWarning's handler (rethrows the exception being handled).
    void IntervalWarningFailed(const VeltoException& e);
    // A read of the calibration state (status, a calibration date) that the
    // interval evaluation precedes: a null output is refused first (-9992,
    // nothing sent), then UpdateCalibrationIntervalWarning(false), then the
    // read into *out.
    template <class Out, class Read>
    void ReadAfterIntervalCheck(Out* out, Read&& read) {
        ThrowInvalidArgumentIf(out == nullptr);
        UpdateCalibrationIntervalWarning(false);
        read(out);
    }
    // The date the interval warning counts from for the colour
    // calibrations: the user-calibration date while user calibration is on,
    // else the white one, both as the instrument keeps them.
    VeltoDateTime ColourCalibrationReference();
    // The interval warning against a reference date: interval 0 clears it;
    // now (UTC) after the reference plus the interval in hours sets it,
    // otherwise (equal to the second included) it is cleared.
    void HoldIntervalWarningFrom(const VeltoDateTime& reference);
    // The condition motor's state (STSG_10 through the shared sender: 1
    // while it moves).
    std::uint16_t ReadConditionMotor();
    // The detected mask over a class's detection command: -1 without the
    // instrument's mask detection (whatever the motor does), -99 while the
    // mask moves, else the area of the instrument's current code (read by
    // the class's own GetMeasurementArea).
    template <class Detection, class Device>
    static void ReadDetectedMask(Device& device, std::int32_t* outArea) {
        ThrowInvalidArgumentIf(outArea == nullptr);
        Detection detection;
        device.Perform_MCNG_24(detection);
        if (detection.MeasCondDetectMask->value == 0) {
            *outArea = -1;
            return;
        }
        if (device.ReadConditionMotor() == 1) {
            *outArea = -99;
            return;
        }
        device.Device::GetMeasurementArea(outArea);
    }
    // The motor wait after an area or type change (STSG_10 through the
    // shared sender, 500 ms steps, -9980 after 50 s).
    void WaitForConditionMotor();
    // Reads the measurement type; -9964 when it is 1 and `allowed` (what
    // type 1 accepts of the change) is false: the rule every condition
    // setter checks before it sends.
    void RefuseUnderTypeOne(bool allowed);
};

// The Rilko code tables (interface value <-> instrument code).
const halvo_codes::CodeTable& RilkoAreaTable();      // 0, 1, 2, 3 <-> 2, 3, 0, 1
const halvo_codes::CodeTable& RilkoTypeTable();      // 0, 1
const halvo_codes::CodeTable& RilkoModeTable();      // 0, 1
const halvo_codes::CodeTable& RilkoSpecularTable();  // 0, 1, 2
const halvo_codes::CodeTable& RilkoUvTable();        // 0, 7, 8, 15, 16, 9..12 <-> 0, 3..10
const halvo_codes::CodeTable& RilkoFinderPowerTable();  // 0, 1

// The records the constructor fills after NerroDevice's, in this order.
extern const std::span<const CapabilityRow> kRilkoCapabilityRows;
