// The Dorvo device class of protocol version 1: JekraDevice2 with the Dorvo
// capabilities and codes, and the base of the later Dorvo versions.  What it
// changes against JekraDevice2:
//   - capabilities: the constructor's rows (DorvoDevice.cpp) and the 18
//     tolerance items of the Dorvo tables (17 in condition set 1, no MI);
//   - calibration status, display illuminants, colour space, equation,
//     custom index and the usage counters of the Dorvo functions
//     (DorvoDeviceSettings.cpp), over the code tables of DorvoValueMaps.h;
//   - stored samples (header and spectra, no job link) and the UV code of
//     stored samples and targets (DorvoDeviceSamples.cpp);
//   - tolerances: the Dorvo 102 tables (DorvoDeviceTolerances.cpp).
// Every command it adds goes out untraced: senders are one line each in
// DORVO1_SENDERS over HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Dorvo_1_X&) overload of the Dorvo work table
// (Offline/Dorvo/DorvoOfflineHandlers.h).  The observers are read by
// HalvoDevice::GetDispCondObs and written, with the illuminants, through
// VeltoDevice::Perform_OCNS_3 / Perform_OCNS_4.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Jekra/JekraDevice2.h"
#include "Offline/Dorvo/DorvoOfflineHandlers.h"
#include "Sensor/Dorvo/DorvoCommands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define DORVO1_SENDERS(X)                                                     \
    X(STSG_4, -1)                                                             \
    X(OCNG_4, -1) X(OCNG_5, -1) X(OCNS_5, -1) X(OCNG_6, -1) X(OCNS_6, -1)     \
    X(CDPG_0, -1) X(CDPS_0, -1) X(MTRG_7, -1) X(MTRS_7, -1)                   \
    X(VALG_10, -1) X(VALS_10, -1) X(VALG_100, -1) X(VALS_100, -1)             \
    X(LMTG_102, -1) X(LMTS_102, -1) X(STVG_102, -1) X(STVS_102, -1)           \
    /* one line per sender, above this one */
#define DORVO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Dorvo_1_##CODE& command);

class DorvoDevice : public JekraDevice2 {
public:
    DorvoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;

    // ------------------------------------------------ settings (DorvoDeviceSettings.cpp)
    // Offline the status is the simulator's (white missing 1, done 3, any
    // other state 0), online STSG_4's; either through the status table.
    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void SetObserverAndIlluminant(int inNum, int inObs, int inIll) override;
    void GetDispCondIll(int32_t* out) override;
    void SetColorSpace(int inColorSpace) override;
    void GetColorSpace(int* outColorSpace) override;
    void SetEquation(int inEquation) override;
    void GetEquation(int* outEquation) override;
    void SaveCustomIndex(const int32_t* list) override;
    void LoadCustomIndex(int32_t* out) override;
    // The counters of JekraDevice2 (DorvoPassedOnMetric) through it, every
    // other id a function of the Dorvo function table.
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // ------------------------------------------------ samples (DorvoDeviceSamples.cpp)
    // The saved count as LodrixDevice reads it (Lodrix_1_VALG_1); offline
    // the store's limit must read the Dorvo capacity of 1700 samples.
    void GetSavedSampleCount(int32_t* outCount) override;
    void LoadSampleInfo(int32_t inNum) override;
    void SaveSampleInfo(int32_t inNum) override;
    void GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) override;
    void ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) override;
    void ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) override;
    void ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) override;
    void ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) override;

    // ------------------------------------------------ tolerances (DorvoDeviceTolerances.cpp)
    // The item Set operations check on a scratch table of the Dorvo layout;
    // the transfers are LodrixDevice's over the Dorvo tables.  GetTolerance
    // is NerroDevice's.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                               const VeltoTolerance* inTolerance) override;
    void GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    void LoadTargetToleranceEx(std::uint16_t targetNo) override;
    void SaveTargetToleranceEx(std::uint16_t targetNo) override;
    void LoadDefaultToleranceEx() override;
    void SaveDefaultToleranceEx() override;
    void CheckTargetToleranceSave(std::uint16_t targetNo) const override;
    void CheckDefaultToleranceSave() override;

    // --------------------------------------------------------------- senders
    DORVO1_SENDERS(DORVO1_DECLARE_SENDER)
};

// The unit of the Dorvo device classes' log lines.
inline constexpr const char* kDorvoDeviceUnit = "Instrument/DorvoDevice";
// The counter ids the Dorvo classes pass on to JekraDevice2; every other
// id is a function code.
bool DorvoPassedOnMetric(int id);

// The capability rows the constructor applies after JekraDevice2's.
extern const std::span<const CapabilityRow> kDorvoCapabilityRows;

// The table routines of the Dorvo 102 tables (Instrument/Tolerances/ToleranceTableBindings.h):
// both condition sets of a reply into the caller's maps, the maps into a
// command's item fields, one item into its fields of a command.
#define DORVO_TOLERANCE_TABLES(READER, WRITER, ITEM, CHECK)                  \
    READER(DorvoSTVG102ToToleranceMaps, InstrumentCommand, kDorvo102TargetTable)  \
    READER(DorvoLMTG102ToToleranceMaps, InstrumentCommand, kDorvo102DefaultTable) \
    WRITER(DorvoToleranceMapsToSTVS102, InstrumentCommand, kDorvo102TargetTable)  \
    WRITER(DorvoToleranceMapsToLMTS102, InstrumentCommand, kDorvo102DefaultTable) \
    ITEM(DorvoToleranceItemToSTVS102, InstrumentCommand, kDorvo102TargetTable)    \
    ITEM(DorvoToleranceItemToLMTS102, InstrumentCommand, kDorvo102DefaultTable)
VELTO_DECLARE_TOLERANCE_BINDINGS(DORVO_TOLERANCE_TABLES)
