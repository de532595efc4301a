// The Lodrix device class of protocol version 1: NerroDevice without gloss,
// with the Lodrix calibration, measurement-mode, latest-data and counter
// commands.  What it changes against NerroDevice:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (LodrixDevice.cpp), applied after NerroDevice's;
//   - the gloss operations: the model has none (the offered table leaves it
//     out of their rows, and the export frame refuses them);
//   - the operations below, each over the Lodrix_1_ commands;
//   - senders: one line each in LODRIX1_SENDERS over the traced send path
//     (HalvoDevice::Perform), whose offline work is the
//     HalvoOffline(context, Lodrix_1_X&) overload of the Lodrix work table
//     (Offline/Lodrix/LodrixOfflineHandlers.h).  A sender named here hides
//     the base classes' sender of the same code.
// The latest-data getters (GetLatestDataSpec, GetLatestDataColor) are the
// free functions of LatestDataTypes.h, which the families built on this
// class share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"

// The device unit's DEBUG lines name "Instrument/LodrixDevice".
inline constexpr const char* kLodrixDeviceUnit = "Instrument/LodrixDevice";
#define LODRIX_LOG(level, function, ...) LogPrint("SDK", (level), kLodrixDeviceUnit, __LINE__, (function), __VA_ARGS__)
#define LODRIX_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kLodrixDeviceUnit, __LINE__, (function), (title), (double*)(values), (count))

// The senders of the target, sample and custom-index transfers.
#define LODRIX1_RECORD_SENDERS(X)                                                          \
    X(STVG_2, -1) X(STVS_2, -1) X(STVS_8, -1) X(STVG_100, -1) X(STVS_100, -1) X(STVS_4, -1) \
    X(CDPG_0, -1) X(CDPS_0, -1) X(VALG_10, -1) X(VALS_10, -1) X(VALG_12, -1) X(VALS_12, -1) \
    X(VALG_100, -1) X(VALS_100, -1)

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define LODRIX1_SENDERS(X)                                  \
    X(MCNG_4, -1)       /* measurement mode */              \
    X(CALB_0, 20000)    /* calibrations */                  \
    X(CLSG_6, -1)       /* user-calibration flag */         \
    X(MSCG_100, -1)     /* latest data */                   \
    X(MTRG_8, -1)       /* metrics: key presses */          \
    X(MTRS_8, -1)                                           \
    X(MTRS_7, -1)       /* metrics: functions */            \
    X(MTRG_3, -1)       /* metrics: power-on */             \
    X(STVG_8, -1)       /* target warning level */          \
    X(STVG_4, -1)       /* target colour input */           \
    /* the commands the operations send without a sender of their own */ \
    X(STSG_4, -1)                                           \
    X(STSG_6, -1)                                           \
    X(MCNS_4, -1)                                           \
    X(VALG_1, -1)                                           \
    X(MTRS_3, -1)                                           \
    X(MTRG_4, -1)                                           \
    X(MTRS_4, -1)                                           \
    X(MTRG_5, -1)                                           \
    X(MTRS_5, -1)                                           \
    X(MTRG_6, -1)                                           \
    X(MTRS_6, -1)                                           \
    X(MTRG_7, -1)                                           \
    LODRIX1_RECORD_SENDERS(X)                               \
    /* one line per sender, above this one */

class LodrixDevice : public NerroDevice {
public:
    LodrixDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------ calibration, modes, map
    // (LodrixDeviceCalibration.cpp.)
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void PerformUserCalibration() override;
    void GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) override;
    void SetMeasurementMode(int32_t inMode) override;
    void GetMeasurementMode(int32_t* outMode) override;
    void BuildOfflineMap() override;

    // ------------------------------------------------ latest data (LodrixDeviceLatest.cpp)
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void GetSavedSampleCount(int32_t* outCount) override;

    // ------------------------------------------------ metrics (LodrixDeviceMetrics.cpp)
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;
    // The function table: true and the FuncNum for the first row of the
    // code, false (output untouched) when no row holds it.
    static bool ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum);

    // ------------------------------------------------ samples (LodrixDeviceSamples.cpp)
    // One stored sample between the instrument and the sample cache, over
    // the header fillers of the Lodrix classes; the sample counter and
    // deletion are NerroDevice's (the same commands).
    void LoadSampleInfo(int32_t inNum) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void ConvertSampleMeasCondModeToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) override;
    void ConvertSampleMeasCondModeToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) override;
    // The sample-header filler of protocol 1: the shared filler over
    // Lodrix_1_VALS_10, whose declared bounds are this class's row
    // (samples 1..5100, mode code 0..1, UV code 0..1, linked target 1..1000).
    void SamplePropertyAllToVALS10(Lodrix_1_VALS_10& command, int32_t inNum, const VeltoSamplePropertyAll& record,
                                   bool uuidGiven);
    // The load and save of one sample over a version's header, spectra and
    // job-link classes, each command sent through the given sender; the
    // header filler is the version's, the spectra filler the family's row
    // (SampleCache.h).
    template <class Header, class Data, class JobLink>
    void LoadSampleCacheWith(int32_t inNum, const std::function<void(Header&)>& sendHeader,
                             const std::function<void(Data&)>& sendData, const std::function<void(JobLink&)>& sendLink);
    template <class Header, class JobLink, class Data>
    void SaveSampleCacheWith(int32_t inNum, const std::function<void(Header&, const VeltoSamplePropertyAll&)>& fillHeader,
                             const std::function<void(Header&)>& sendHeader,
                             const std::function<void(JobLink&)>& sendLink, const std::function<void(Data&)>& sendData,
                             SampleSpectraFiller<Data> fillData = LodrixSampleCacheToVALS100<Data>);

    // ------------------------------------------------ targets (LodrixDeviceTargets.cpp)
    // The header, spectral and colour-input transfers over the Lodrix
    // classes; the whole-target sequences, the data checks and the
    // parametric factors are NerroDevice's (the same commands and checks).
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void SetTargetData(int32_t inDataType, const double* inData) override;
    void SetTargetData32(int32_t inDataType, const float* inData) override;
    void GetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                            double* outData) override;
    void GetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                              float* outData) override;
    void LoadTargetHeader(int32_t n) override;
    void SaveTargetHeader(int32_t n) override;
    void CheckTargetHeaderSave(int32_t n) override;
    void LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) override;
    void SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) override;
    // The spectral transfers over the STVG_100 / STVS_100 class of any family
    // of these layouts without gloss (as many values as the class's lists
    // hold), each command sent through the given sender.
    template <class Reply>
    void LoadTargetSpectraWith(std::int32_t targetNo, std::int32_t measMode, const std::function<void(Reply&)>& send);
    template <class Command>
    void SaveTargetSpectraWith(std::int32_t targetNo, std::int32_t measMode, const std::function<void(Command&)>& send);
    void LoadTargetColorData(int32_t n) override;
    void SaveTargetColorData(int32_t n) override;
    void ConvertTargetMeasCondModeToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) override;
    void ConvertTargetMeasCondModeToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) override;
    // The target-header filler of protocol 1: the shared filler over
    // Lodrix_1_STVS_2 (targets 1..1000, mode code 0..1, UV code 0..1,
    // input attribute 0..3).
    void TargetPropertyAllToSTVS2(Lodrix_1_STVS_2& command, std::uint32_t number, const VeltoTargetPropertyAll& record,
                                  bool uuidGiven);

    // ------------------------------------------------ custom index (LodrixDeviceTargets.cpp)
    // The fourteen slots through the version's index-item table: every id
    // translated before the command is built (-9953 for one without a
    // code), every code read back translated (-9952).
    void LoadCustomIndex(int32_t* out) override;
    void SaveCustomIndex(const int32_t* list) override;

    // --------------------------------------------------------------- senders
#define LODRIX1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Lodrix_1_##CODE& command);
    LODRIX1_SENDERS(LODRIX1_DECLARE_SENDER)
#undef LODRIX1_DECLARE_SENDER
#include "Instrument/Lodrix/LodrixDeviceJobs.inc"
#include "Instrument/Lodrix/LodrixDeviceTolerances.inc"

protected:
    // The trigger flag and UV code of a latest-data request, from the
    // device's own IsTriggerData and GetUv through their tables (-9952 for
    // a value outside them); uvTable maps the UV setting to its code.
    std::pair<std::uint16_t, std::uint16_t> LatestRequestCodes(const UvCodeMap& uvTable);
};

// The Lodrix protocol-1 tables: the constructor's capability rows and the
// two tolerance-item views.
extern const std::span<const CapabilityRow> kLodrixCapabilityRows;
extern const std::span<const std::int32_t> kLodrixToleranceItemsSet0;
extern const std::span<const std::int32_t> kLodrixToleranceItemsSet1;
