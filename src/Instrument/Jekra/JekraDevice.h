// The Jekra device class of protocol version 1: LodrixDevice with the Jekra
// capabilities (no measurement area, UV setting or UV adjustment; 31
// spectral values, 400 to 700 nm) and the Jekra protocol-1 commands.  It is
// the base of the later Jekra versions and of the Dorvo, Brask and Tavik
// classes; its operations stay reachable by qualified name.  What it changes
// against LodrixDevice:
//   - capabilities: the constructor's rows (JekraDevice.cpp), applied after
//     LodrixDevice's;
//   - the measurement area and the UV setting: the model has none (the
//     offered table leaves it out of their rows, and the export frame
//     refuses them);
//   - the operations below, each over the Jekra_1_ commands;
//   - senders: one line each in JEKRA1_SENDERS over the traced send path
//     (HalvoDevice::Perform), whose offline work is the
//     HalvoOffline(context, Jekra_1_X&) overload of the Jekra work table
//     (Offline/Jekra/JekraOfflineHandlers.h).  A sender named here hides the
//     base classes' sender of the same code.
// Inherited unchanged: GetLatestDataSpec and GetLatestDataColor (the
// LodrixDevice cache getters) and GetZeroCalibrationDate (LodrixDevice:
// STSG_6 of the same fields, the same offline date and the same checks).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Sensor/Jekra/JekraCommands.h"

// The device unit's DEBUG lines name "Instrument/JekraDevice".
inline constexpr const char* kJekraDeviceUnit = "Instrument/JekraDevice";
#define JEKRA_LOG(level, function, ...) LogPrint("SDK", (level), kJekraDeviceUnit, __LINE__, (function), __VA_ARGS__)
#define JEKRA_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kJekraDeviceUnit, __LINE__, (function), (title), (double*)(values), (count))

// Named senders, one line each, all with the link's default time-out.
#define JEKRA1_SENDERS(X)                                                  \
    X(MSCG_100)         /* latest data */                                  \
    X(CDTG_0)           /* calibration data */                             \
    X(UDTS_2)                                                              \
    X(UDTG_2)                                                              \
    X(STVG_8)           /* target warning level */                         \
    X(MTRS_5)           /* counters */                                     \
    X(MTRG_8)                                                              \
    X(MTRS_8)                                                              \
    X(MTRS_7)                                                              \
    X(MTRG_3)                                                              \
    /* the commands the operations send without a sender of their own */  \
    X(INIG_0) X(INIG_4) X(GEOG_1)                                          \
    X(CDTS_0) X(CDTS_1) X(CDTG_1) X(UDTS_3) X(UDTG_3)                      \
    X(cget_9) X(cmes_0)                                                    \
    X(MTRS_3) X(MTRG_4) X(MTRS_4) X(MTRG_5) X(MTRG_6) X(MTRS_6) X(MTRG_7)  \
    /* targets, samples, job steps and tolerance tables */                 \
    X(STVG_2) X(STVS_2) X(STVS_8) X(STVG_100) X(STVS_100)                  \
    X(VALG_10) X(VALS_10) X(VALG_12) X(VALS_12) X(VALG_100) X(VALS_100)    \
    X(JOBG_2) X(JOBS_2) X(JOBG_3) X(JOBS_3) X(JOBG_5) X(JOBS_5)            \
    X(LMTG_102) X(LMTS_102) X(STVG_102) X(STVS_102)                        \
    /* one line per sender, above this one */

class JekraDevice : public LodrixDevice {
public:
    JekraDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // --------------------------------------- information, map (JekraDevice.cpp)
    void GetInstrumentInfo(VeltoInstrumentInfo* outInfo) override;
    void BuildOfflineMap() override;
    // 31 wavelengths, 400 to 700 nm: the first 31 values of an input array are sent.
    std::size_t InputArrayValues() const override { return 31; }

    // ------------------------------------------------ latest data (JekraDeviceLatest.cpp)
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;

    // ------------------------------------------------ calibration data (JekraDeviceCalibration.cpp)
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;

    // ------------------------------------------------ lamp check (JekraDeviceLamp.cpp)
    // outRatio2 receives the ratio of the one flash set, outRatio1 and
    // outRatio3 0.
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    // One stored reference and three fresh lamp measurements reduced to the
    // ratio of the one flash set over channels 17, 24 and 31; result is
    // replaced by that one value.  The lamp checks of the derived classes
    // call it too.
    void MeasureLampIntensityForColor(std::vector<double>* result);

    // ------------------------------------------------ metrics (JekraDeviceMetrics.cpp)
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // ------------------------------------------------ samples (JekraDeviceSamples.cpp)
    // One stored sample between the instrument and the sample cache over the
    // Jekra_1_ sample classes (31 values a spectrum); the routines are
    // LodrixDevice's.
    void LoadSampleInfo(int32_t inNum) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;

    // ------------------------------------------------ targets (JekraDeviceTargets.cpp)
    // The header cache and data checks on scratch Jekra_1_ commands, and the
    // header and spectral transfers, which the inherited target sequences
    // (LoadTargetInfo, LoadTargetPropData, SaveTargetInfo) reach virtually.
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void SetTargetData(int32_t inDataType, const double* inData) override;
    void SetTargetData32(int32_t inDataType, const float* inData) override;
    // The two setters over a family's STVS_100 class (31 values a
    // spectrum), whose declared range the values are checked on.
    template <class Check> void SetTargetDataWith(int32_t inDataType, const double* inData);
    template <class Check> void SetTargetData32With(int32_t inDataType, const float* inData);
    void LoadTargetHeader(int32_t n) override;
    void SaveTargetHeader(int32_t n) override;
    void CheckTargetHeaderSave(int32_t n) override;
    void LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) override;
    void SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) override;

    // ------------------------------------------------ tolerances (JekraDeviceTolerances.cpp)
    // The 102 tables of both data types over the Jekra_1_ table classes; the
    // Get operations and the default item Set are LodrixDevice's.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                               const VeltoTolerance* inTolerance) override;
    void LoadTargetToleranceEx(std::uint16_t targetNo) override;
    void SaveTargetToleranceEx(std::uint16_t targetNo) override;
    void LoadDefaultToleranceEx() override;
    void SaveDefaultToleranceEx() override;
    void CheckTargetToleranceSave(std::uint16_t targetNo) const override;
    void CheckDefaultToleranceSave() override;

    // ------------------------------------------------ job steps (JekraDeviceJobs.cpp)
    void SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) override;
    void GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) override;
    void SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) override;
    void GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) override;

    // --------------------------------------------------------------- senders
#define JEKRA1_DECLARE_SENDER(CODE) void Perform_##CODE(Jekra_1_##CODE& command);
    JEKRA1_SENDERS(JEKRA1_DECLARE_SENDER)
#undef JEKRA1_DECLARE_SENDER
};

// The function table of the counters: function code -> the instrument's
// function index; true and the index of the code's row, false (index
// untouched) when no row holds it.
bool JekraFunctionCodeToIndex(int code, std::uint16_t* index);

// The Jekra protocol-1 capability rows the constructor applies.
extern const std::span<const CapabilityRow> kJekraCapabilityRows;

// The 61 index items of a result step (interface item -> instrument code):
// the Lodrix protocol-1 index-item table.
inline const ValueMap<std::int32_t, std::int16_t>& JekraJobIndexTable() { return Lodrix1IndexItemTable(); }

// The first 31 values of a 39-value spectrum as the list of a Jekra
// spectral command.
std::vector<float> FloatArrayToVector31(const float* values);
std::vector<float> DoubleArrayToFloatVector31(const double* values);

