// The Vardix device class (one protocol version): UlvexDevice with one
// measurement type, two measurement areas (interface 1 and 4, the
// instrument's codes 0 and 1; 10 the camera template's automatic choice),
// latest data of types 1, 2 and 18, one white and user calibration data
// pair (interface data types 2 and 3), a pointer (LED spot and projected
// mark with its centre in finder pixels), its own counters and function
// codes, and metrics and diagnosis records of area 1 only.  What it changes
// is data or one unit each:
//   - capabilities: kVardixCapabilityRows, applied after UlvexDevice's;
//   - senders: one line each in VARDIX1_SENDERS over
//     HalvoDevice::PerformUntraced (no Vardix command reaches a trace
//     printer), whose offline work is the HalvoOffline(context, Vardix_1_X&)
//     overload of VARDIX1_OFFLINE_WORK (Offline/Vardix/Vardix1OfflineWork.h);
//     the flash-count write, the user calibration identifier read and the
//     mask detection go through the shared VeltoDevice senders;
//   - the latest data and calibration references (VardixDeviceData.cpp),
//     the conditions, lamp check, pointer and camera answers
//     (VardixDeviceConditions.cpp), the counters and the records
//     (VardixDeviceRecords.cpp).
// A sender named here hides the Ulvex sender of the same code; the
// inherited Ulvex bodies keep theirs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/Records/MetricsRecords.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "Instrument/Operations/ValueMap.h"
#include "Offline/Vardix/Vardix1OfflineWork.h"
#include "Sensor/Vardix/VardixCommands.h"

// Named senders, one line each, all with the link's default time-out.
#define VARDIX1_SENDERS(X)                                                                     \
    /* pointer, the exposure of its adjustment */                                               \
    X(CAIG_13) X(DEVG_20) X(DEVG_21) X(DEVG_22) X(DEVS_20) X(DEVS_21) X(DEVS_22)               \
    /* calibration references */                                                                \
    X(CDTG_0) X(CDTS_0) X(CDTG_1) X(CDTS_1) X(UDTS_2) X(UDTG_3) X(UDTS_3)                      \
    /* conditions, target mask */                                                               \
    X(MCNG_2) X(MCNS_2) X(MCNS_3) X(MCNS_19) X(STSG_11)                                        \
    /* latest data */                                                                           \
    X(MSCG_12) X(MSCG_100)                                                                      \
    /* counters, metrics and diagnosis records */                                               \
    X(MTRG_4) X(MTRS_4) X(MTRG_5) X(MTRS_5) X(MTRG_6) X(MTRG_12) X(MTRS_12) X(WLCG_2) X(WLCS_2) \
    /* lamp check */                                                                            \
    X(cget_9) X(cmes_0)                                                                         \
    /* one line per group of senders, above this one */

class VardixDevice : public UlvexDevice {
public:
    VardixDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------------------ class frame
    void BuildOfflineMap() override;


    // The state of the pointer's two lights: each 1 when on, else 0.
    virtual void GetPointerStatus(int32_t* outLed, int32_t* outMark);

    // ------------------------------ latest data, calibration references
    // (VardixDeviceData.cpp.)
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void ReadLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) override;
    // The three blocks of one latest-data record (data types 1, 2 and 18)
    // into the host copy.
    void StoreLatestData(const double (&record)[3][39]);
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;

    // ------ conditions, lamp check, pointer, camera support answers
    // (VardixDeviceConditions.cpp.)
    void SetMeasurementArea(int32_t inArea) override;
    void GetMeasurementArea(int32_t* outArea) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    void SetUvFilter(int32_t inUv) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    void SetPointerEnable(int32_t inEnable, int32_t inFrameEnable) override;
    void SetPointerCenterPosition(int32_t inPosX, int32_t inPosY) override;
    void GetPointerCenterPosition(int32_t* outPosX, int32_t* outPosY) override;
    void GetTargetMask(int* outMask) override;
    void SetDetectMask(int inEnable) override;
    void FillAreaRadiusTable(RadiusTable& table) override;
    void FillMarkerRadiusTable(RadiusTable& table) override;
    void GetExposureTimeForAdjustment(int* outExposure) override;
    // Interface area -> the instrument's area code of the lamp check.
    static const ValueMap<std::int32_t, std::uint16_t>& LampCheckAreaCodeMap();

    // ---------------------------------------- counters, records
    // (VardixDeviceRecords.cpp.)
    bool SetMeasTimes(int code, int value) override;
    bool GetMeasTimes(int code, int* value) override;
    bool SetPartUseTimes(int code, int value) override;
    bool GetPartUseTimes(int code, int* value) override;
    bool SetFlashTimes(int code, int value) override;
    bool GetFlashTimes(int code, int* value) override;
    bool IsSupportedFunctionCode(int code) override;
    bool ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) override;
    void SaveUserCalMetrics(std::uint16_t calType, std::uint16_t number, const VeltoCalCountProp* record) override;
    void LoadUserCalMetrics(std::uint16_t calType, std::uint16_t number, VeltoCalCountProp* record) override;
    void SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                         const VeltoWaveDiagnosis* inWaveDiag) override;
    void GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                         VeltoWaveDiagnosis* outWaveDiag) override;

    // --------------------------------------------------------------- senders
#define VARDIX1_DECLARE_SENDER(CODE) void Perform_##CODE(Vardix_1_##CODE& command);
    VARDIX1_SENDERS(VARDIX1_DECLARE_SENDER)
#undef VARDIX1_DECLARE_SENDER
    // Through the shared sender of VeltoDevice.
    void Perform_MTRS_6(Vardix_1_MTRS_6& command);

protected:
    // One latest-spectra request (MeasCondUV 0, the trigger flag).
    Vardix_1_MSCG_100 RequestVardixSpectra();
};

// The records the constructor changes after UlvexDevice's, in this order.
extern const std::span<const CapabilityRow> kVardixCapabilityRows;
