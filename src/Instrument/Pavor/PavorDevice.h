// The Pavor device class of protocol version 1: QuibraDevice with two
// measurement areas (interface 0 and 2, the instrument's codes 1 and 0),
// nine UV settings, three spectra per measurement chosen by data type and
// UV setting, its own counters and function codes, the lamp check for
// colour per UV code, a notice (WADM_0) before the link closes, and the
// single-geometry UV adjustment of PavorUvAdjust.h.  What it changes is
// data or one unit each:
//   - capabilities: kPavorCapabilityRows, applied after QuibraDevice's;
//   - senders: one line each in PAVOR1_SENDERS over
//     HalvoDevice::PerformUntraced (nothing is traced), whose offline work
//     is the HalvoOffline(context, Pavor_1_X&) overload of
//     PAVOR1_OFFLINE_WORK (Offline/Pavor/Pavor1OfflineWork.h);
//   - the calibration, measurement, latest data and references
//     (PavorDeviceData.cpp), the conditions, lamp check, counters, finder
//     centre and camera answers (PavorDeviceConditions.cpp), the UV
//     adjustment (PavorDeviceUvAdjust.cpp).
// A sender named here hides the Quibra and Rilko senders of the same code;
// the shared VeltoDevice senders (CALB_0, CAIS_5, UDTG_2, STSG_10, MCNS_19) are
// called by their qualified names.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/Pavor/PavorUvAdjust.h"
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/UvAdjust/UvAdjustOperationList.h"
#include "Offline/Pavor/Pavor1OfflineWork.h"
#include "Sensor/Pavor/Pavor1Commands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define PAVOR1_SENDERS(X)                                                        \
    /* measurement conditions, measurement, latest data */                       \
    X(MCNG_2, -1) X(MCNS_2, -1) X(MCNG_19, -1) X(MEAS_0, -1) X(MSCG_100, -1)     \
    /* finder centre, leaving remote mode */                  \
    X(CAIG_5, -1) X(WADM_0, -1)                                                  \
    /* calibration references */                                                 \
    X(CDTG_0, -1) X(CDTS_0, -1) X(CDTG_1, -1) X(CDTS_1, -1) X(UDTS_2, -1)         \
    X(UDTG_3, -1) X(UDTS_3, -1)                                                  \
    /* lamp checks, counters */                                                  \
    X(cget_9, -1) X(cmes_0, -1) X(MTRG_4, -1) X(MTRS_4, -1) X(MTRG_5, -1)        \
    X(MTRS_5, -1) X(MTRG_6, -1) X(MTRS_6, -1) X(MTRG_8, -1) X(MTRS_8, -1)        \
    /* UV adjustment, fluorescence mode, traceability */                         \
    X(FLOG_0, -1) X(FLOS_0, -1) X(FLOG_1, -1) X(FLOS_1, -1) X(FLOG_2, -1)         \
    X(FLOS_2, -1) X(FLOS_3, -1) X(FLOS_4, -1) X(FLOG_5, -1) X(FLOS_5, -1)         \
    X(FLOG_10, -1) X(FLOG_13, -1) X(FLOS_13, -1) X(MSCG_15, -1)                   \
    /* one line per group of senders, above this one */

class PavorDevice : public QuibraDevice {
public:
    PavorDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------------------ class frame
    void BuildOfflineMap() override;


    // ------------- calibration, measurement, latest data, references
    // (PavorDeviceData.cpp.)
    void PerformWhiteCalibration() override;
    void PerformMeasurement() override;
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;

    // ---------- conditions, lamp check, counters, finder centre, camera
    // answers (PavorDeviceConditions.cpp.)
    void SetMeasurementArea(int32_t inArea) override;
    void GetMeasurementArea(int32_t* outArea) override;
    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    bool SetMeasTimes(int code, int value) override;
    bool GetMeasTimes(int code, int* value) override;
    bool SetPartUseTimes(int code, int value) override;
    bool GetPartUseTimes(int code, int* value) override;
    bool SetFlashTimes(int code, int value) override;
    bool GetFlashTimes(int code, int* value) override;
    bool SetKeyTimes(int code, int value) override;
    bool GetKeyTimes(int code, int* value) override;
    bool ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) override;
    void SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) override;
    void GetFinderCenterPosition(int32_t* outPosX, int32_t* outPosY) override;
    bool IsTriggerSupported() override;
    void ResetTriggerRequest() override;
    bool IsTriggerRequested() override;
    int GetMaskDetectionMode() override;
    bool GetDetectMask() override;
    void SetDetectMask(int inEnable) override;
    void GetEdgeScanLength(std::uint16_t* outLength) override;
    void GetEdgeRunLimits(std::uint16_t* outMinimum, std::uint16_t* outMaximum) override;
    void GetEdgeInsets(std::int16_t* outAscending, std::int16_t* outDescending) override;
    bool IsCorrectionSupported() override;
    void FillAreaRadiusTable(RadiusTable& table) override;
    void FillMarkerRadiusTable(RadiusTable& table) override;
    void BeforeDisconnect() override;

    // ------------------------------- UV adjustment (PavorDeviceUvAdjust.cpp.)
    VELTO_UV_ADJUST_REFERENCE_OPERATIONS(VELTO_UV_ADJUST_DECLARE_REFERENCE)
    void PerformUvAdjust(int inCond) override;
    void PerformUvAdjustUsingData(int inCond) override;
    void ClearCoefForUvAdjust() override;
    void SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) override;
    void GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* outCoef) override;
    void SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond, const VeltoUvAdjustCoef* inCoef) override;
    void GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond, VeltoUvAdjustCoef* outCoef) override;
    void SetCondForUvAdjust(int inCond) override;
    void GetCondForUvAdjust(int* outCond) override;
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    void GetTraceabilityForUvAdjust(int* outNum) override;
    void SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                        const VeltoUvAdjustTraceability* inUvAdjust) override;
    void GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                        VeltoUvAdjustTraceability* outUvAdjust) override;
    void LoadUvAdjustCoef(int area, int type, int uv, int* cond, VeltoUvAdjustCoef* coef) override;
    // Writes a coefficient set (UTC date) for an interface area, condition
    // and UV setting; every value checked before the first command.
    virtual void SaveUvAdjustCoef2(int cond, int area, int uv, const VeltoUvAdjustCoef* coef);

    // --------------------------------------------------------------- senders
#define PAVOR1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Pavor_1_##CODE& command);
    PAVOR1_SENDERS(PAVOR1_DECLARE_SENDER)
#undef PAVOR1_DECLARE_SENDER

protected:
    // The three reply lists of one latest-data read and the list each data
    // type (1, 10, 12, 14) reads under the UV setting read after it (null
    // where the setting delivers none).
    struct LatestSpectra {
        std::vector<float> lists[3];
        const std::vector<float>* byType[4] = {};
    };
    // Reads and sorts; false for a UV setting that delivers no spectrum.
    bool ReadLatestSpectra(LatestSpectra& out);
    const std::vector<float>& LatestList(LatestSpectra& spectra, std::size_t slot);
    // Stores the four latest-data entries (types 1, 10, 12, 14), present.
    void StoreLatestData(const double (&spectra)[4][39]);
    // The reply lists of one MSCG_100 and the current UV setting; the
    // protocol-2 class reads its own command.
    virtual void RequestSpectra(std::vector<float> (&lists)[3], std::int32_t* uv);
    template <class Latest, class Device>
    static void RequestSpectraWith(Device& device, std::vector<float> (&lists)[3], std::int32_t* uv) {
        Latest latest;
        latest.IsTrigger->value = 0;
        device.Perform_MSCG_100(latest);
        device.GetUv(uv);
        lists[0] = latest.Ref1->values;
        lists[1] = latest.Ref2->values;
        lists[2] = latest.Ref3->values;
    }
};

// Interface area 0 / 2 <-> the instrument's code 1 / 0; UV setting <->
// MeasCondUV.
const halvo_codes::CodeTable& PavorAreaTable();
const halvo_codes::CodeTable& PavorUvTable();
// The same area pairs for the colour lamp check.
const ValueMap<std::int32_t, std::uint16_t>& PavorLampCheckAreaCodeMap();

// The records the constructor changes after QuibraDevice's, in this order.
extern const std::span<const CapabilityRow> kPavorCapabilityRows;
