// The Ulvex device class (one protocol version): RilkoDevice2 without
// gloss, UV adjustment, measurement mode or UV setting, with a UV filter,
// two measurement types, the sample temperature, the environment values of
// the latest measurement and a camera white balance.  What it changes is
// data or one unit each:
//   - capabilities: kUlvexCapabilityRows, applied after RilkoDevice2's;
//   - senders: one line each in ULVEX1_SENDERS over
//     HalvoDevice::PerformUntraced (no Ulvex command reaches a trace
//     printer), whose offline work is the HalvoOffline(context, Ulvex_1_X&)
//     overload of ULVEX1_OFFLINE_WORK (Offline/Ulvex/Ulvex1OfflineWork.h);
//     the flash-count write and the function-count read go through the
//     shared VeltoDevice senders, the function-count write is RilkoDevice's
//     (the same layout);
//   - the connect step, the calibration status and the warnings
//     (UlvexDevice.cpp), the latest data (UlvexDeviceLatest.cpp), the
//     conditions, lamp check and white balance (UlvexDeviceConditions.cpp)
//     and the counters (UlvexDeviceCounters.cpp).
// A sender named here hides the Rilko sender of the same code; the
// inherited Rilko bodies keep theirs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Rilko/RilkoDevice2.h"
#include "Instrument/Operations/ValueMap.h"
#include "Offline/Ulvex/Ulvex1OfflineWork.h"
#include "Sensor/Ulvex/UlvexCommands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define ULVEX1_SENDERS(X)                                                        \
    /* start-up, calibration status, the zero-calibration date */                \
    X(DEVG_26, -1) X(STSG_4, -1) X(CLSG_6, -1) X(STSS_6, -1) X(STSS_13, -1)      \
    /* latest data */                                                            \
    X(MSCG_100, -1) X(MSCG_12, -1)                                               \
    /* conditions, target mask, white balance */                                 \
    X(MCNS_1, 50000) X(MCNS_3, -1) X(MCNG_19, -1) X(MCNS_19, -1) X(STSG_11, -1)  \
    X(CAIG_14, -1) X(CAIS_14, -1)                                                \
    /* lamp check, counters */                                                   \
    X(cget_9, -1) X(cmes_0, -1) X(MTRG_4, -1) X(MTRS_4, -1) X(MTRG_5, -1)        \
    X(MTRS_5, -1) X(MTRG_6, -1)                                                  \
    /* the humidity limits (upper first) */                                      \
    X(TLMS_2, -1)                                                                \
    /* one line per group of senders, above this one */

// The virtual operations the Ulvex line adds after RilkoDevice2's, in slot
// order (OPEN: VELTO_ERROR_NOT_SUPPORTED until a unit gives it a body).
#define ULVEX_OPERATIONS(OPEN, OWN)                                                                           \
    OWN(void, SaveUserCalMetrics, (std::uint16_t calType, std::uint16_t number, const VeltoCalCountProp* record), \
         (calType, number, record))                                                                          \
    OWN(void, LoadUserCalMetrics, (std::uint16_t calType, std::uint16_t number, VeltoCalCountProp* record),  \
         (calType, number, record))                                                                          \
    OWN(void, GetIsTriggerFlag, (std::uint16_t* flag), (flag))                                                \
    OWN(void, ReadCalibrationStatus, (std::int32_t* status), (status))                                        \
    OWN(bool, IsSupportedFunctionCode, (int code), (code))

class UlvexDevice : public RilkoDevice2 {
public:
    UlvexDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------------------ class frame
    void BuildOfflineMap() override;
    void PostConnect() override;


#define ULVEX_OPEN_OPERATION(Ret, Name, Params, Args) \
    virtual Ret Name Params {                         \
        IgnoreArguments Args;                         \
        ThrowNotSupported();                          \
    }
#define ULVEX_OWN_OPERATION(Ret, Name, Params, Args) virtual Ret Name Params;
    ULVEX_OPERATIONS(ULVEX_OPEN_OPERATION, ULVEX_OWN_OPERATION)
#undef ULVEX_OPEN_OPERATION
#undef ULVEX_OWN_OPERATION

    // ------------------------------ connect, calibration status, warnings
    // (UlvexDevice.cpp.)
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) override;
    void WriteZeroCalibrationDate() override;
    void UpdateAnnualCalibrationWarning() override;
    void ClearCalibrationStatus(bool clearingAllowed) override;
    // Polls the module start-up status after connecting (at most 31 reads,
    // 200 ms apart while it reads 1; 2 or 3, or 1 after the last read:
    // -9937).
    void WaitForModuleStartup();

    // ---------------------------------------------------------- latest data
    // (UlvexDeviceLatest.cpp.)
    bool IsDataTypeUnavailable(std::int32_t dataType) override;
    void ConvertDataType(std::int32_t dataType, std::uint16_t* condition, std::uint16_t* ignored,
                         std::uint16_t* trigger) override;
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void ReadLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void GetLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) override;
    // The five blocks of one latest-data record (data types 1, 2, 16, 17,
    // 18, 39 values each) into the host copy.
    void StoreLatestData(const double (&record)[5][39]);

    // ------------- conditions, masks, lamp check, white balance
    // (UlvexDeviceConditions.cpp.)
    void SetMeasurementType(int32_t inType) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    void SetUvFilter(int32_t inUv) override;
    void GetUvFilter(int32_t* outUv) override;
    void GetDetectedMask(int32_t* outArea) override;
    void GetTargetMask(int* outMask) override;
    void FillAreaRadiusTable(RadiusTable& table) override;
    void FillMarkerRadiusTable(RadiusTable& table) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    void SetCameraWhiteBalance(int32_t inParam) override;
    void GetCameraWhiteBalance(int32_t* outParam) override;
    // Interface area -> the instrument's area code of the lamp check.
    static const ValueMap<std::int32_t, std::uint16_t>& LampCheckAreaCodeMap();

    // ------------------------------------------------------------ counters
    // (UlvexDeviceCounters.cpp.)
    void GetMetrics(int inId, int* outValue) override;
    bool ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) override;
    bool SetMeasTimes(int code, int value) override;
    bool GetMeasTimes(int code, int* value) override;
    bool SetPartUseTimes(int code, int value) override;
    bool GetPartUseTimes(int code, int* value) override;
    bool SetFlashTimes(int code, int value) override;
    bool GetFlashTimes(int code, int* value) override;

    // ---------- environment of the calibrations, judgement, sample
    // temperature, count and diagnosis records, traceability of a
    // measurement (UlvexDeviceEnvironment.cpp.)
    void GetEnvironmentalDataForZeroCal(VeltoEnvData* outData) override;
    void GetEnvironmentalDataForWhiteCal(VeltoEnvData* outData) override;
    void GetEnvironmentalDataForUserCal(VeltoEnvData* outData) override;
    void SetWarningForTemperature(int inEnable) override;
    void GetWarningForTemperature(int* outEnable) override;
    void SetWarningRangeForTemperature(int inLower, int inUpper) override;
    void GetWarningRangeForTemperature(int* outLower, int* outUpper) override;
    void SetWarningForHumidity(int inEnable) override;
    void GetWarningForHumidity(int* outEnable) override;
    void SetWarningRangeForHumidity(int inLower, int inUpper) override;
    void GetWarningRangeForHumidity(int* outLower, int* outUpper) override;
    void SetSampleTemperatureEnable(int32_t inEnable) override;
    void GetSampleTemperatureEnable(int32_t* outEnable) override;
    void SetTraceabilityForZeroCalCount(int inNum) override;
    void GetTraceabilityForZeroCalCount(int* outNum) override;
    void SetTraceabilityForZeroCalCountProp(int inNum, const VeltoCalCountProp* inProp) override;
    void GetTraceabilityForZeroCalCountProp(int inNum, VeltoCalCountProp* outProp) override;
    void SetTraceabilityForWhiteCalCount(int inNum) override;
    void GetTraceabilityForWhiteCalCount(int* outNum) override;
    void SetTraceabilityForWhiteCalCountProp(int inNum, const VeltoCalCountProp* inProp) override;
    void GetTraceabilityForWhiteCalCountProp(int inNum, VeltoCalCountProp* outProp) override;
    void SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                         const VeltoWaveDiagnosis* inWaveDiag) override;
    void GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                         VeltoWaveDiagnosis* outWaveDiag) override;
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;

    // --------------------------------------------------------------- senders
#define ULVEX1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Ulvex_1_##CODE& command);
    ULVEX1_SENDERS(ULVEX1_DECLARE_SENDER)
#undef ULVEX1_DECLARE_SENDER
    // Through the shared senders of VeltoDevice.
    void Perform_MTRS_6(Ulvex_1_MTRS_6& command);
    void Perform_MTRG_7(Ulvex_1_MTRG_7& command);

protected:
    // Any Ulvex_1_ command through the untraced send path, for the shared
    // operation bodies that take a sender.
    auto UlvexSender() {
        return [this](auto& command) { PerformUntraced(command, -1); };
    }
    // The binding of the measurement traceability.
    struct MeasurementTraceability;

    // One latest-spectrum request of data type 1, 2 or 16 (its checks
    // first).
    Ulvex_1_MSCG_100 RequestUlvexSpectra(std::int32_t dataType);
    // The environment read of the latest measurement (an MSCG_12 class
    // sent with the trigger flag) through a sender of this class or a
    // derived one.
    template <class Device, class Environment>
    Environment RequestEnvironment(void (Device::*send)(Environment&)) {
        std::uint16_t trigger = 0;
        GetIsTriggerFlag(&trigger);
        Environment environment;
        environment.SetParam0_0To1(trigger);
        (static_cast<Device*>(this)->*send)(environment);
        return environment;
    }
    // A condition command sent through a sender of this class or a derived
    // one, then the motor wait and the interval warning.
    template <class Device, class Command>
    void SendCondition(Command& command, void (Device::*send)(Command&), const MotorWaitLimits& limits) {
        (static_cast<Device*>(this)->*send)(command);
        WaitForMotor([this] { return ReadConditionMotor() != 0; }, limits);
        UpdateCalibrationIntervalWarning(false);
    }
    // The opening of the colour lamp check: the check's area (the detected
    // mask when detection is on: -99 busy, -1 failed; else the set area),
    // the specular component and UV filter to put back afterwards, and the
    // stored reference counts (a cget_9 class) of the area's code, which is
    // checked against 0 .. maxAreaCode.
    template <class Device, class Reference>
    Reference ReadLampCheckReference(void (Device::*send)(Reference&), std::uint16_t maxAreaCode,
                                     std::int32_t* specular, std::int32_t* uvFilter) {
        const std::int32_t area = this->LampCheckArea(GetDetectMask(), true);
        GetSpecularComponent(specular);
        GetUvFilter(uvFilter);
        std::uint16_t areaCode = 0;
        if (!Device::LampCheckAreaCodeMap().FindCode(area, &areaCode)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
        Reference reference;
        reference.MeasCondType->value = 0;
        reference.SetCheckedScalar(1, areaCode, 0, maxAreaCode);
        reference.DataType->value = 0;
        (static_cast<Device*>(this)->*send)(reference);
        return reference;
    }
    // A counter group's part of SetMetrics: false (the group read, nothing
    // written) when the id names none of its counters.
    bool SetUlvexGroupCounter(device_counters::CounterGroup group, int id, int value);
    bool GetUlvexGroupCounter(device_counters::CounterGroup group, int id, int* value);
};

// The environment values of the interface from the instrument's: the
// temperature in tenths of a degree, the humidity in whole percent, each
// rounded half away from zero; -200 or less (no value) stays -200.
std::int32_t EnvironmentTemperature(double degrees);
std::int32_t EnvironmentHumidity(double percent);

// The records the constructor changes after RilkoDevice2's, in this order.
extern const std::span<const CapabilityRow> kUlvexCapabilityRows;
