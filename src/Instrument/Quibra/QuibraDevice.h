// The Quibra device class of protocol version 1: RilkoDevice without gloss,
// UV setting, UV adjustment, measurement type or mode, three measurement
// areas (interface 0, 1, 2 are the instrument's codes 1, 2, 0) and a
// specular-component switch.  What it changes is data or one unit each:
//   - capabilities: kQuibraCapabilityRows, applied after RilkoDevice's rows;
//   - senders: one line each in QUIBRA1_SENDERS over
//     HalvoDevice::PerformUntraced (no Quibra command reaches a trace
//     printer), whose offline work is the HalvoOffline(context, Quibra_1_X&)
//     overload of QUIBRA1_OFFLINE_WORK (Offline/Quibra/Quibra1OfflineWork.h);
//   - the calibrations, the calibration status, the interval warning and
//     the traceability of the latest measurement
//     (QuibraDeviceCalibration.cpp), the latest data and the calibration
//     references (QuibraDeviceData.cpp), the conditions, lamp checks,
//     counters and marking positions (QuibraDeviceConditions.cpp,
//     QuibraDeviceLamp.cpp).
// A sender named here hides the Rilko sender of the same code; the
// inherited Rilko bodies keep theirs.  The calibrations go out through the
// shared VeltoDevice::Perform_CALB_0.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/Operations/ValueMap.h"
#include "Offline/Quibra/Quibra1OfflineWork.h"
#include "Sensor/Quibra/QuibraCommands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define QUIBRA1_SENDERS(X)                                                       \
    /* calibrations, their dates, status */                                      \
    X(STSS_6, -1) X(STSG_4, -1) X(CLSG_6, -1)                                    \
    /* calibration references */                                                 \
    X(CDTG_0, -1) X(CDTS_0, -1) X(CDTG_1, -1) X(CDTS_1, -1) X(UDTS_2, -1)         \
    X(UDTG_3, -1) X(UDTS_3, -1)                                                  \
    /* latest data */                                                            \
    X(MSCG_100, -1)                                                              \
    /* measurement area, mask detection, marking positions */                    \
    X(MCNG_2, -1) X(MCNS_2, -1) X(MCNG_24, -1) X(CAIG_6, -1) X(CAIS_6, -1)        \
    /* lamp checks, counters */                                                  \
    X(cget_9, -1) X(cmes_0, -1) X(MTRG_4, -1) X(MTRS_4, -1) X(MTRG_5, -1)        \
    X(MTRS_5, -1) X(MTRG_6, -1) X(MTRS_6, -1)                                    \
    /* one line per group of senders, above this one */

class QuibraDevice : public RilkoDevice {
public:
    QuibraDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------------------ class frame
    void BuildOfflineMap() override;


    // ---------------------- calibrations, status, interval warning, dates
    // (QuibraDeviceCalibration.cpp.)
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) override;
    void WriteZeroCalibrationDate() override;
    void UpdateCalibrationIntervalWarning(bool atConnect) override;

    // ------------------------------ latest data, calibration references
    // (QuibraDeviceData.cpp.)
    void ConvertDataType(std::int32_t dataType, std::uint16_t* measCondType, std::uint16_t* dataTypeCode,
                         std::uint16_t* trigger) override;
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;

    // ------------------------------ traceability of the latest measurement
    // (QuibraDeviceCalibration.cpp.)  The white or user record and the
    // diagnosis record the measurement names, through the inherited
    // property reads; the model keeps no gloss and no UV-calibration
    // records, so a gloss or UV-calibration table the reply names is none.
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    struct Traceability;

    // ------------- measurement area, specular component, mask detection,
    // marking positions (QuibraDeviceConditions.cpp.)
    void SetMeasurementArea(int32_t inArea) override;
    void GetMeasurementArea(int32_t* outArea) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    void GetDetectedMask(int32_t* outArea) override;
    void SetDetectMask(int inEnable) override;
    void SetMarkingStartPosition(const VeltoGroup* inPosX, const VeltoGroup* inPosY) override;
    void GetMarkingStartPosition(VeltoGroup* outPosX, VeltoGroup* outPosY) override;

    // ------------------- flash count, lamp checks, count measurement,
    // counters (QuibraDeviceLamp.cpp.)
    void GetFlashCount(int* outCount1, int* outCount2, int* outCount3) override;
    void CheckLampIntensity(int* outRatio1, int* outRatio2, int* outRatio3) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    void MeasureCount(int uvc, int scie, VeltoMeasureCount* outUpper) override;
    bool SetMeasTimes(int code, int value) override;
    bool GetMeasTimes(int code, int* value) override;
    bool SetPartUseTimes(int code, int value) override;
    bool GetPartUseTimes(int code, int* value) override;
    bool SetFlashTimes(int code, int value) override;
    bool GetFlashTimes(int code, int* value) override;
    bool ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) override;

    // --------------------------------------------------------------- senders
#define QUIBRA1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Quibra_1_##CODE& command);
    QUIBRA1_SENDERS(QUIBRA1_DECLARE_SENDER)
#undef QUIBRA1_DECLARE_SENDER

protected:
    // One calibration command of a type (0 zero, 1 white, 2 user), the
    // Quibra class, for RilkoDevice's calibration bodies.
    void Calibrate(std::uint16_t type) override;
    // The latest-data operations over the latest-data command class of a
    // version (Quibra_1_MSCG_100 or Quibra_2_MSCG_100, the same layout),
    // sent through the device's own sender of that class.
    // One request of data type 1 or 2 (its checks first).
    template <class Latest, class Device>
    static Latest RequestQuibraLatest(Device& device, std::int32_t dataType);
    template <class Latest, class Device>
    static void ReadQuibraLatestSpec(Device& device, std::int32_t dataType, double* out);
    template <class Latest, class Device>
    static void ReadQuibraLatestColor(Device& device, std::int32_t dataType, const VeltoColorCond* condition,
                                      double* out);
    template <class Latest, class Device>
    static void LoadQuibraLatest(Device& device);
    // The area of a lamp check (the detected mask while the instrument
    // detects it: -99 gives -9946, -1 with refuseUndetected -9941; else the
    // measurement area) and the specular setting to put back.
    std::int32_t QuibraLampCheckArea(bool refuseUndetected, std::int32_t* specular);
    // The reference counts of an area code.
    std::vector<std::uint32_t> ReadQuibraReference(std::uint16_t areaCode);
    // One check flash's reference counts.
    std::vector<std::uint32_t> MeasureQuibraFlash();
    // Records the specular setting with `restore`, then sets it to 0.
    void SwitchSpecularForCheck(ConditionRestorer& restore, std::int32_t specular);
};

// Interface area 0, 1, 2 -> the instrument's code 1, 2, 0.
const halvo_codes::CodeTable& QuibraAreaTable();
// The same pairs for the colour lamp check.
const ValueMap<std::int32_t, std::uint16_t>& LampCheckAreaCodeMap();

// The records the constructor changes after RilkoDevice's, in this order.
extern const std::span<const CapabilityRow> kQuibraCapabilityRows;
