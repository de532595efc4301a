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
// shared VeltoDevice::Perform_MCNS_19 is hidden by NerroDevice's and is
// called by its qualified name.
//
// Warning bits of the line (interface form), always set and cleared in both
// WarningWord and HeldWarningWord so that they outlive the next exchange:
// kRilkoWarnCalibrationInterval, kRilkoWarnAnnualDueSoon,
// kRilkoWarnAnnualOverdue.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/CameraSupport/ICameraSupportDevice.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Offline/Rilko/Rilko1OfflineWork.h"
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
    /* one line per group of senders, above this one */

// The virtual operations the Rilko line adds, in slot order, one line each
// (every later camera-model class keeps this order):
//   OPEN(type, name, (parameters), (arguments))  throws VELTO_ERROR_NOT_SUPPORTED
//                                                until a unit gives it a body;
//   OWN(type, name, (parameters), (arguments))   has its body in a unit of this class.
#define RILKO_OPERATIONS(OPEN, OWN)                                                                       \
    OPEN(void, ConvertDataType,                                                                           \
         (std::int32_t dataType, std::uint16_t* measCondType, std::uint16_t* dataTypeCode, std::uint16_t* trigger), \
         (dataType, measCondType, dataTypeCode, trigger))                                                \
    OPEN(void, WriteZeroCalibrationDate, (), ())                                                          \
    OWN(void, CheckFirstPowerOn, (), ())                                                                  \
    OWN(void, UpdateAnnualCalibrationWarning, (), ())                                                     \
    OWN(void, UpdateCalibrationIntervalWarning, (bool atConnect), (atConnect))                           \
    OPEN(void, SaveUvAdjustCoef,                                                                          \
         (int cond, int area, int scie, int uv, const VeltoUvAdjustCoef* sci, const VeltoUvAdjustCoef* sce), \
         (cond, area, scie, uv, sci, sce))                                                                \
    OPEN(void, LoadUvAdjustCoef, (int area, int type, int uv, int* cond, VeltoUvAdjustCoef* coef),       \
         (area, type, uv, cond, coef))                                                                    \
    OPEN(bool, IsDataTypeUnavailable, (std::int32_t dataType), (dataType))                                \
    OPEN(bool, SetPowerOnTimes, (int code, int value), (code, value))                                     \
    OPEN(bool, GetPowerOnTimes, (int code, int* value), (code, value))                                    \
    OPEN(bool, SetMeasTimes, (int code, int value), (code, value))                                        \
    OPEN(bool, GetMeasTimes, (int code, int* value), (code, value))                                       \
    OPEN(bool, SetPartUseTimes, (int code, int value), (code, value))                                     \
    OPEN(bool, GetPartUseTimes, (int code, int* value), (code, value))                                    \
    OPEN(bool, SetFlashTimes, (int code, int value), (code, value))                                       \
    OPEN(bool, GetFlashTimes, (int code, int* value), (code, value))                                      \
    OPEN(bool, SetKeyTimes, (int code, int value), (code, value))                                         \
    OPEN(bool, GetKeyTimes, (int code, int* value), (code, value))                                        \
    OPEN(bool, ConvertFunctionCodeToFuncId, (int code, std::uint16_t* funcNum), (code, funcNum))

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
    bool IsTriggerSupported() override;
    void ResetTriggerRequest() override;
    bool IsTriggerRequested() override;
    int GetMaskDetectionMode() override;
    bool GetDetectMask() override;
    void GetTargetMask(int* outMask) override;
    void SetDetectMask(int inEnable) override;
    void GetEdgeScanLength(std::uint16_t* outLength) override;
    void GetEdgeRunLimits(std::uint16_t* outMinimum, std::uint16_t* outMaximum) override;
    void GetEdgeInsets(std::int16_t* outAscending, std::int16_t* outDescending) override;
    bool IsAreaMaskSupported() override;
    void FillAreaRadiusTable(RadiusTable& table) override;
    bool IsAreaMarkerSupported() override;
    void FillMarkerRadiusTable(RadiusTable& table) override;
    bool IsCorrectionSupported() override;
    void BeforeDisconnect() override;
    bool IsMotorBusy() override;
    int GetCameraOrientation() override;
    bool GetImageGeometry(int* outRawWidth, int* outRawHeight, int* outCropX, int* outCropY, int* outWidth,
                          int* outHeight) override;
    void GetExposureTimeForAdjustment(int* outExposure) override;

    // --------------------------------------------------------------- senders
#define RILKO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Rilko_1_##CODE& command);
    RILKO1_SENDERS(RILKO1_DECLARE_SENDER)
#undef RILKO1_DECLARE_SENDER

protected:
    // Sets or clears warning bits in WarningWord and HeldWarningWord.
    void HoldWarning(std::int32_t bits, bool set);
    // The condition motor's state (STSG_10 through the shared sender: 1
    // while it moves).
    std::uint16_t ReadConditionMotor();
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
