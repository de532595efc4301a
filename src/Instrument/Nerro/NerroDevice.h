// The Nerro device class of protocol version 1: HalvoDevice2 with gloss
// beside the two spectral components (SCI and SCE), the specular-component,
// UV, SMC and four-mode measurement conditions, and the Nerro protocol-1
// vocabulary.  It is the base of the later Nerro versions and of most other
// families; what those change is data:
//   - capabilities: the constructor applies kNerroCapabilityRows (one row a
//     record); a derived constructor applies its own rows after it;
//   - tolerance items: SupportedToleranceItems, two views over constant
//     tables; a derived class points them at its own tables;
//   - senders: one line each in NERRO1_SENDERS over HalvoDevice::Perform,
//     whose offline work is the HalvoOffline(context, Nerro_1_X&) overload
//     of the Nerro work table (Offline/Nerro/NerroOfflineHandlers.h).
// A sender named here hides the base classes' sender of the same code: in
// this class and below it, Perform_<code> takes the Nerro_1_ class.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "Instrument/Connection/CommandTrace.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/Dates/RecordDate.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Logging/Logger.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Sensor/Nerro/Nerro1Commands.h"
#include "Sensor/Nerro/Nerro3Tolerances.h"

// The device unit's DEBUG lines name "Instrument/NerroDevice".
inline constexpr const char* kNerroDeviceUnit = "Instrument/NerroDevice";
#define NERRO_LOG(level, function, ...) LogPrint("SDK", (level), kNerroDeviceUnit, __LINE__, (function), __VA_ARGS__)
#define NERRO_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kNerroDeviceUnit, __LINE__, (function), (title), (double*)(values), (count))

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define NERRO1_SENDERS(X)                                                  \
    X(CALB_0, 20000)    /* calibrations */                                 \
    X(MCNG_3, -1)       /* specular component */                           \
    X(MCNS_19, -1)      /* UV setting */                                   \
    X(MCNG_19, -1)                                                         \
    X(MCNG_20, -1)      /* SMC condition */                                \
    X(MCNG_21, -1)                                                         \
    X(MCNG_22, -1)                                                         \
    X(MCNG_4, -1)       /* measurement mode */                             \
    X(MSCG_100, -1)     /* latest data */                                  \
    X(DEVG_19, -1)      /* instrument mode */                              \
    X(CDTG_0, -1)       /* calibration data */                             \
    X(CDTG_2, -1)                                                          \
    X(CDTG_3, -1)                                                          \
    X(UDTS_2, -1)                                                          \
    X(MEAS_0, -1)       /* lamp-intensity checks */                        \
    X(gget_14, -1)                                                         \
    X(MTRG_8, -1)       /* metrics */                                      \
    X(MTRS_8, -1)                                                          \
    X(MTRS_7, -1)                                                          \
    X(MTRG_3, -1)                                                          \
    X(DEVG_9, -1)       /* screen direction */                             \
    X(CLSG_7, -1)       /* zero-calibration skip */                        \
    X(DEVG_13, -1)      /* function enable */                              \
    X(STVG_8, -1)       /* target warning level */                         \
    /* the commands the operations send without a sender of their own */  \
    X(MCNS_3, -1)                                                          \
    X(MCNS_4, -1)                                                          \
    X(MCNS_20, -1)                                                         \
    X(MCNS_21, -1)                                                         \
    X(MCNS_22, -1)                                                         \
    X(DEVS_19, -1)                                                         \
    X(CDTG_1, -1)                                                          \
    X(CDTS_1, -1)                                                          \
    X(CDPG_0, -1)                                                          \
    /* targets: list, delete, duplicates, header and reference data */    \
    X(CDPS_0, -1)                                                          \
    X(OCNS_1, -1)                                                          \
    X(D1DE_2, -1)                                                          \
    X(STVG_1, -1)                                                          \
    X(STVG_9, -1)                                                          \
    X(STVG_105, -1)                                                        \
    X(STVS_104, -1)                                                        \
    X(STVG_2, -1)                                                          \
    X(STVS_2, -1)                                                          \
    X(STVS_8, -1)                                                          \
    X(STVG_4, -1)                                                          \
    X(STVS_4, -1)                                                          \
    X(STVG_100, -1)                                                        \
    X(STVS_100, -1)                                                        \
    /* tolerance tables and parametric factors */                         \
    X(STVG_101, -1)                                                        \
    X(LMTG_101, -1)                                                        \
    X(STVG_102, -1)                                                        \
    X(STVS_102, -1)                                                        \
    X(LMTG_102, -1)                                                        \
    X(LMTS_102, -1)                                                        \
    /* one line per sender, above this one */

// Senders traced only before the exchange (the factor writes).
#define NERRO1_SENDERS_TRACED_BEFORE(X) \
    X(STVS_101, -1)                     \
    X(LMTS_101, -1)

// Senders of the calibration-data, settings, lamp-check and metrics
// operations (NerroDeviceCalibration.cpp .. NerroDeviceMetrics.cpp).
#define NERRO1_MAINTENANCE_SENDERS(X)                                      \
    X(CDTS_0, -1) X(CDTS_2, -1) X(CDTS_3, -1)                              \
    X(UDTG_2, -1) X(UDTS_3, -1) X(UDTG_3, -1)                              \
    X(DEVS_9, -1) X(CLSS_7, -1) X(DEVS_13, -1) X(DEVS_18, -1) X(DEVG_18, -1) \
    X(cget_9, -1) X(cmes_0, -1) X(cmdr_2, -1) X(STSG_1, -1)                \
    X(MTRS_3, -1) X(MTRG_4, -1) X(MTRS_4, -1) X(MTRG_5, -1) X(MTRS_5, -1)  \
    X(MTRG_6, -1) X(MTRS_6, -1) X(MTRG_7, -1)

// The virtual operations the Nerro line adds, in slot order, one line each:
//   OPEN(name, (parameters), (arguments))  throws VELTO_ERROR_NOT_SUPPORTED
//                                          until a unit gives it a body;
//   OWN(name, (parameters), (arguments))   has its body in a unit of this class.
// A unit that gives an operation its body turns its OPEN into OWN.
#define NERRO_OPERATIONS(OPEN, OWN) \
    OWN(LoadTargetParametricEx, (std::uint16_t targetNo), (targetNo)) \
    OWN(LoadTargetToleranceEx, (std::uint16_t targetNo), (targetNo)) \
    OWN(SaveTargetParametricEx, (std::uint16_t targetNo), (targetNo)) \
    OWN(SaveTargetToleranceEx, (std::uint16_t targetNo), (targetNo)) \
    OWN(LoadDefaultParametricEx, (), ()) \
    OWN(SaveDefaultParametricEx, (), ()) \
    OWN(LoadDefaultToleranceEx, (), ()) \
    OWN(SaveDefaultToleranceEx, (), ()) \
    OWN(SaveTargetSpecDataEx, (std::int32_t targetNo, std::int32_t measMode), (targetNo, measMode)) \
    OWN(LoadTargetSpecDataEx, (std::int32_t targetNo, std::int32_t measMode), (targetNo, measMode)) \
    OWN(ConvertSampleMeasCondModeToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleMeasCondAreaToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleMeasCondGeometryToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleMeasCondUVToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleDataInfoToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleDiagnosisInfoToSdk, (std::uint8_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleTraceabilityAttrToSdk, (std::int32_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleTraceabilityCalToSdk, (std::int32_t code, VeltoSamplePropertyAll* record), (code, record)) \
    OWN(ConvertSampleMeasCondModeToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertSampleMeasCondAreaToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertSampleMeasCondGeometryToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertSampleMeasCondUVToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertSampleDataInfoToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertSampleDiagnosisInfoToInstrument, (const VeltoSamplePropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertSampleTraceabilityAttrToInstrument, (const VeltoSamplePropertyAll* record, std::int32_t* code), (record, code)) \
    OWN(ConvertSampleTraceabilityCalToInstrument, (const VeltoSamplePropertyAll* record, std::int32_t* code), (record, code)) \
    OWN(ConvertTargetMeasCondModeToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetMeasCondAreaToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetMeasCondGeometryToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetMeasCondUVToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetInputAttrToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetDataInfoToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetDiagnosisInfoToSdk, (std::uint8_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetTraceabilityAttrToSdk, (std::int32_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetTraceabilityCalToSdk, (std::int32_t code, VeltoTargetPropertyAll* record), (code, record)) \
    OWN(ConvertTargetMeasCondModeToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetMeasCondAreaToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetMeasCondGeometryToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetMeasCondUVToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetInputAttrToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetDataInfoToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetDiagnosisInfoToInstrument, (const VeltoTargetPropertyAll* record, std::uint8_t* code), (record, code)) \
    OWN(ConvertTargetTraceabilityAttrToInstrument, (const VeltoTargetPropertyAll* record, std::int32_t* code), (record, code)) \
    OWN(ConvertTargetTraceabilityCalToInstrument, (const VeltoTargetPropertyAll* record, std::int32_t* code), (record, code)) \
    OWN(CheckLatestDataForTarget, (std::int32_t targetNo, const VeltoTargetPropertyAll& record), (targetNo, record)) \
    OWN(ConvertJobMeasCondUVToInstrument, (std::uint8_t* code, const VeltoJobStepOperation* record), (code, record)) \
    OWN(ConvertJobMeasCondUVToSdk, (std::uint8_t code, VeltoJobStepOperation* record), (code, record)) \
    OWN(ConvertJobResultItemToInstrument, (std::uint16_t item, std::uint16_t* code, const VeltoJobStepResult* record), (item, code, record)) \
    OWN(ConvertJobResultItemToSdk, (std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record), (item, code, record))

class NerroDevice : public HalvoDevice2 {
public:
    NerroDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------------------------ class frame
    bool HasWarning(bool measuring) override;
    void BuildOfflineMap() override;
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;

    // True when the id stands in that condition set's view (sets 0 and 1).
    bool IsToleranceItemSupported(std::int32_t id, std::int32_t conditionSet) const;
    // GetToleranceForTarget without its log line: the checks and the record,
    // for a class that logs the call under its own name.
    void ReadTargetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance);

    // ------------------------------------------------ calibration and latest data
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void PerformGlossCalibration() override;
    void PerformUserCalibration() override;
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;

    // ------------------------------------------------ measurement conditions
    void SetMeasurementMode(int32_t inMode) override;
    void GetMeasurementMode(int32_t* outMode) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    void GetSpecularComponent(int32_t* outSpecularComponent) override;
    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void SetCondSMC(const VeltoSmcCond* inCond) override;
    void GetCondSMC(VeltoSmcCond* outCond) override;

    // ------------------------------------------------ targets (NerroDeviceTargets.cpp)
    void SetActiveTarget(int32_t inNum) override;
    void GetSavedTargetList(VeltoTargetList* outList) override;
    void GetTargetListInFilter(VeltoTargetList* outList) override;
    void DeleteTargetData(int32_t inNum) override;
    void CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) override;
    void LoadTargetInfo(int32_t inNum) override;
    void LoadTargetPropData(int32_t inNum) override;
    void SaveTargetInfo(int32_t inNum) override;
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void GetTargetProperty(VeltoTargetProperty* outProperty) override;
    void GetTargetPropertyAll(VeltoTargetPropertyAll* outProperty) override;
    void SetTargetData(int32_t inDataType, const double* inData) override;
    void GetTargetData(int32_t inDataType, double* outData) override;
    void SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                            const double* inData) override;
    void GetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                            double* outData) override;
    void SetTargetData32(int32_t inDataType, const float* inData) override;
    void GetTargetData32(int32_t inDataType, float* outData) override;
    void SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                              const float* inData) override;
    void GetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                              float* outData) override;

    // Which data types the cached target (or sample) header may hold, by
    // its meas_mode and meas_scie; false while no header is held.
    // A later protocol's rules replace these.
    virtual bool IsTargetDataTypeValid(std::uint32_t type) const;
    virtual bool IsSampleDataTypeValid(std::uint32_t type) const;
    // The data types an operation on the target or sample data takes at all
    // (any other: -9953 before every other check): the setters and the
    // spectral getters, and the target colour getters of either precision.
    enum class DataTypeUse : std::uint8_t { Set, Get, ColorGet, ColorGet32 };
    virtual bool IsDataTypeKnown(std::int32_t type, DataTypeUse use) const;
    // The reference-data transfers over a family's STVG_100 / STVS_100 /
    // STVG_4 / STVS_4 classes, each command sent through the given sender.
    template <class Reply>
    void LoadTargetSpecDataWith(std::int32_t targetNo, std::int32_t measMode, const std::function<void(Reply&)>& send);
    template <class Command>
    void SaveTargetSpecDataWith(std::int32_t targetNo, std::int32_t measMode, const std::function<void(Command&)>& send);
    // usedSetsOnly: a data set the target's conditions do not use is not
    // asked for (else both are).
    template <class Reply>
    void LoadTargetColorDataWith(int32_t n, const std::function<void(Reply&)>& send, bool usedSetsOnly = false);
    // The colour setters' checks on a scratch command of a family's STVS_4
    // class, then the cache update.  The class's declared illuminant bounds
    // select the display tables: codes up to 13 and 14 (illuminants 1..14,
    // 0..14) or, for protocol 5, 22 and 23 (1..23, 0..23).
    template <class Colors, class T>
    void SetTargetDataColorWith(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond, const T* inData);
    template <class Command> void SaveTargetColorDataWith(int32_t n, const std::function<void(Command&)>& send);
    // The header record as an STVS_2 (number checked from 1 to the class's
    // last target; uuidGiven: the record's uuid, else the placeholder) and
    // an STVG_2 reply as the record, both through the converters.
    // Both take the STVS_2 / STVG_2 class of any family of this header
    // layout; the bounds are those the class declares.
    template <class Command>
    void NerroTargetPropertyAllToSTVS2(Command& command, std::uint32_t number, const VeltoTargetPropertyAll& record,
                                       bool uuidGiven);
    template <class Reply> void STVG2ToTargetPropertyAll(const Reply& reply, VeltoTargetPropertyAll& record);
    // The shared target-header routine over the STVS_2 / STVS_80 class of
    // any family, with the limits of one member row (the member rows and
    // every body are in Instrument/Nerro/RecordHeaderFillers.h; the form
    // above takes the limits the class declares), and the STVG_80 reader
    // (-9991 for an empty header; traceability fields as well).
    struct TargetHeaderLimits {
        std::int64_t lastTarget;
        std::int64_t modeMax;
        std::int64_t uvMax;
        std::int64_t inputAttrMax;
    };
    template <class Command>
    void FillTargetHeader(const TargetHeaderLimits& limits, Command& command, std::uint32_t number,
                          const VeltoTargetPropertyAll& record, bool uuidGiven);
    template <class Reply> void STVG80ToTargetPropertyAll(const Reply& reply, VeltoTargetPropertyAll& record);
    // The checks of the Set operations: the header and level commands of a
    // save (classes Header, Level) filled from the record and discarded.
    template <class Header, class Level> void CheckTargetHeaderRecord(const VeltoTargetPropertyAll& record, bool uuidGiven);
    // The short record as a full one, the fields it lacks zero.
    static VeltoTargetPropertyAll LongTargetForm(const VeltoTargetProperty& property);
    // The header transfers over the header and level classes of a family,
    // each sent through the given sender.
    template <class Header, class Level>
    void LoadTargetHeaderWith(int32_t n, const std::function<void(Header&)>& sendHeader,
                              const std::function<void(Level&)>& sendLevel);
    // completeHeader, when given, sets the header fields the filler leaves
    // to the family (traceability) before anything is sent.
    template <class Header, class Level, class Spectra = Nerro_1_STVS_100, class Colors = Nerro_1_STVS_4>
    void SaveTargetHeaderWith(
        int32_t n, const std::function<void(Header&)>& sendHeader, const std::function<void(Level&)>& sendLevel,
        const std::function<void(Header&, const VeltoTargetPropertyAll&)>& completeHeader = {});

    // ------------------------------------------------ transfers between cache and instrument
    void LoadCustomIndex(int32_t* out) override;
    void SaveCustomIndex(const int32_t* list) override;
    void LoadTargetHeader(int32_t n) override;
    void SaveTargetHeader(int32_t n) override;
    void LoadTargetColorData(int32_t n) override;
    void SaveTargetColorData(int32_t n) override;

    // ------------------------------------------------ tolerances and parametric factors
    // (NerroDeviceTolerances.cpp.)  The Set and Get operations edit the
    // cache only (NerroCache: Tolerance and Parametric for the loaded target,
    // DefaultTolerance and DefaultParametric for the defaults), per data type
    // 0 or 1; the target and default loads and saves move it.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                               const VeltoTolerance* inTolerance) override;
    void GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    void GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) override;
    void GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) override;
    void SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) override;
    void GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) override;

    // -9953 unless both condition sets' maps hold every supported item
    // under data types 0 and 1 (a missing data type is added while looking:
    // callers pass copies).
    void CheckToleranceMapsComplete(NerroToleranceMap& set0, NerroToleranceMap& set1) const;
    // False when the default maps are empty or no supported entry is Dirty;
    // -9953 when a supported item is missing.
    bool HasDefaultToleranceToSave();

    // The fill steps of the saves: every check a save makes, run on
    // commands that are then sent (or, from the Check steps, discarded).
    // False from a default fill: nothing to save.  A derived class adds its
    // own tables to the Check steps.
    virtual void FillTargetParametricSave(std::uint16_t targetNo, std::array<Nerro_1_STVS_101, 2>& commands) const;
    virtual void FillTargetToleranceSave(std::uint16_t targetNo, std::array<Nerro_1_STVS_102, 2>& commands) const;
    virtual bool FillDefaultParametricSave(std::array<Nerro_1_LMTS_101, 2>& commands);
    virtual bool FillDefaultToleranceSave(std::array<Nerro_1_LMTS_102, 2>& commands);
    // The target parametric transfer over the STVG/STVS 101 classes of any
    // Nerro version (target numbers within the class's TargetNo range), data
    // type 0 then 1, each command sent through `send`; the load writes the
    // cache only after both replies (NerroDeviceTolerances.cpp).
    template <class Command>
    void FillTargetParametricSaveOf(std::uint16_t targetNo, std::array<Command, 2>& commands) const;
    template <class Command>
    void LoadTargetParametricWith(std::uint16_t targetNo, const std::function<void(Command&)>& send);
    // The same for the defaults' 101 classes (no target number).  Each of
    // these four takes the number of factor lists from the class: three, or
    // four where it carries the special DE94 form.
    template <class Command> bool FillDefaultParametricSaveOf(std::array<Command, 2>& commands);
    template <class Command> void LoadDefaultParametricWith(const std::function<void(Command&)>& send);
    // Header, parametric and tolerance fills of SaveTargetInfo, and the two
    // default fills of SaveDefaultInfo, before the first command goes out.
    virtual void CheckTargetInfoSave(int32_t inNum);
    virtual void CheckDefaultInfoSave();
    // The tolerance steps of the two: the class's tolerance fills on
    // commands that are discarded (a family with tables of its own
    // replaces them).
    virtual void CheckTargetToleranceSave(std::uint16_t targetNo) const;
    virtual void CheckDefaultToleranceSave();
    // The header, level and reference data of a target save (the family's
    // data classes Spectra and Colors), checked; the record the save is
    // made of.  Colors void: the family checks its colour values itself
    // (with its own display tables) before the header goes out.  Colors
    // DeviceColorSaveCheck: the device's own CheckTargetColorSave checks
    // them, so that a later version that sends its colour values in other
    // classes (other display tables) checks with those.
    template <class Header, class Level, class Spectra = Nerro_1_STVS_100, class Colors = Nerro_1_STVS_4>
    VeltoTargetPropertyAll FillTargetHeaderSave(int32_t n, Header& header, Level& level);
    struct DeviceColorSaveCheck {};
    // The colour values of a colour target's save (data attribute 1..3,
    // 5..7), filled with the class's display tables and discarded: what
    // SaveTargetColorData would send, checked before the header goes out.
    // This class: Nerro_1_STVS_4.
    virtual void CheckTargetColorSave(int32_t n);
    // The header step of CheckTargetInfoSave over the family's classes.
    virtual void CheckTargetHeaderSave(int32_t n);

    // ------------------------------------------------ Nerro virtual operations
#define NERRO_OPEN_OPERATION(Name, Params, Args) \
    virtual void Name Params {                   \
        IgnoreArguments Args;                    \
        ThrowNotSupported();                     \
    }
#define NERRO_OWN_OPERATION(Name, Params, Args) virtual void Name Params;
    NERRO_OPERATIONS(NERRO_OPEN_OPERATION, NERRO_OWN_OPERATION)
#undef NERRO_OPEN_OPERATION
#undef NERRO_OWN_OPERATION

    // --------------------------------------------------------------- senders
#define NERRO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_1_##CODE& command);
    NERRO1_SENDERS(NERRO1_DECLARE_SENDER)
    NERRO1_SENDERS_TRACED_BEFORE(NERRO1_DECLARE_SENDER)
#undef NERRO1_DECLARE_SENDER

    // ------------------------------------------------ calibration data, settings, lamp checks, metrics
    // (NerroDeviceCalibration.cpp, NerroDeviceSettings.cpp,
    // NerroDeviceLamp.cpp, NerroDeviceMetrics.cpp.)
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) override;
    void GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;
    void SetAdminPassword(const VeltoPassword* inPass) override;
    void GetAdminPassword(VeltoPassword* outPass) override;
    void SetInstrumentMode(int inMode) override;
    void GetInstrumentMode(int* outMode) override;
    void SetScreenDirection(int inScreenDirection) override;
    void GetScreenDirection(int* outScreenDirection) override;
    void SetZeroCalibrationSkip(int inSkip) override;
    void GetZeroCalibrationSkip(int* outSkip) override;
    void SetFunctionEnable(int inId, int inEnable) override;
    void GetFunctionEnable(int inId, int* outEnable) override;
    void CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) override;
    void CheckLampIntensityForGloss(float* outRatio) override;
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;
#define NERRO1_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_1_##CODE& command);
    NERRO1_MAINTENANCE_SENDERS(NERRO1_DECLARE_SENDER)
#undef NERRO1_DECLARE_SENDER

    // The tolerance items of condition set 0 and 1; views into constant
    // tables (the device owns nothing through them).
    std::array<std::span<const std::int32_t>, 2> SupportedToleranceItems;

    // ------------------------------------------------ samples (NerroDeviceSamples.cpp)
    // One sample in the sample cache: LoadSampleInfo reads it with its job
    // link, SaveSampleInfo writes it; the set operations check a record or
    // data against the commands a save sends before they cache it.
    void GetSavedSampleCount(int32_t* outCount) override;
    void DeleteSampleData(int32_t inNum) override;
    void LoadSampleInfo(int32_t inNum) override;
    void GetSampleProperty(VeltoSampleProperty* outProperty) override;
    void GetSampleData(int32_t inDataType, double* outData) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSampleData(int32_t inDataType, const double* inData) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) override;
    void SetSampleData32(int32_t inDataType, const float* inData) override;
    void GetSampleData32(int32_t inDataType, float* outData) override;
    // The conversions between the sample commands and the cache, through
    // the converter virtuals (a derived family's tables apply).
    // VALG10ToSamplePropertyAll takes the VALG_10 class of any family of
    // this header layout.
    template <class Reply> void VALG10ToSamplePropertyAll(const Reply& reply, VeltoSamplePropertyAll* record);
    // The others take the VALS_10 / VALG_100 / VALS_100 class of any
    // family of these layouts; the bounds are those the class declares.
    template <class Reply>
    void NerroVALG100ToSampleCache(const Reply& reply, int32_t inNum, const VeltoSamplePropertyAll& record);
    template <class Command>
    void NerroSamplePropertyAllToVALS10(Command& command, int32_t inNum, const VeltoSamplePropertyAll& record,
                                        bool uuidGiven);
    template <class Command>
    void NerroSampleCacheToVALS100(Command& command, int32_t inNum, const VeltoSamplePropertyAll& record) const;
    // The shared sample-header routine over the VALS_10 / VALS_15 class of
    // any family, with the limits of one member row (rows and bodies in
    // Instrument/Nerro/RecordHeaderFillers.h), and the VALG_15 reader.
    struct SampleHeaderLimits {
        std::int64_t lastSample;
        std::int64_t modeMax;
        std::int64_t uvMax;
        std::int64_t linkMin;
        std::int64_t linkMax;
    };
    template <class Command>
    void FillSampleHeader(const SampleHeaderLimits& limits, Command& command, int32_t inNum,
                          const VeltoSamplePropertyAll& record, bool uuidGiven);
    template <class Reply> void VALG15ToSamplePropertyAll(const Reply& reply, VeltoSamplePropertyAll* record);
    // The conditions, data info and diagnosis of a VALG_10 / VALG_15 reply
    // into the record through the sample converters.
    template <class Reply> void ReadSampleConditions(const Reply& reply, VeltoSamplePropertyAll& record);
    // The sample operations over a family's header, data and job-link
    // classes, each command sent through the given sender.
    template <class Header, class Data, class JobLink>
    void LoadSampleInfoWith(int32_t inNum, const std::function<void(Header&)>& sendHeader,
                            const std::function<void(Data&)>& sendData, const std::function<void(JobLink&)>& sendLink);
    template <class Header, class JobLink, class Data>
    void SaveSampleInfoWith(int32_t inNum, const std::function<void(Header&)>& sendHeader,
                            const std::function<void(JobLink&)>& sendLink, const std::function<void(Data&)>& sendData);
    template <class Header, class JobLink> void SetSamplePropertyWith(const VeltoSampleProperty* inProperty);
    // The data setters over a family's VALS_11 class, whose spectrum list
    // (and gloss, where it has one) the values are checked on.
    template <class Check> void SetSampleDataWith(int32_t inDataType, const double* inData);
    template <class Check> void SetSampleData32With(int32_t inDataType, const float* inData);
    template <class Header, class JobLink> void SetSamplePropertyAllWith(const VeltoSamplePropertyAll* inProperty);

    // ------------------------------------------------ jobs (NerroDeviceJobs.cpp)
    // Direct to the instrument: jobs 0..4, steps 0..19, images 0..9.
    void ClearJobInfo(int inJobNum) override;
    void SetJobInfo(int inJobNum, const VeltoJobInfo* inInfo) override;
    void GetJobInfo(int inJobNum, VeltoJobInfo* outInfo) override;
    void GetJobStepType(int inJobNum, int inStepNum, int* outType) override;
    void SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) override;
    void GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) override;
    void SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) override;
    void GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) override;
    void SetJobImage(int inJobNum, int inImageNum, const VeltoJobImage* inImage) override;
    void GetJobImage(int inJobNum, int inImageNum, VeltoJobImage* outImage) override;
    void JobStepOperationToJOBS2(Nerro_1_JOBS_2& command, int inJobNum, int inStepNum,
                                 const VeltoJobStepOperation& operation);
    void JobStepResultToJOBS3(Nerro_1_JOBS_3& command, int inJobNum, int inStepNum, const VeltoJobStepResult& result);
    // The shared job-step routines over the JOBS_2 / JOBS_3 class of any
    // family of these layouts, with the limits of one member row
    // (Instrument/Nerro/JobStepFillers.h holds the bodies and rows),
    // and the readers of the JOBG_2 / JOBG_3 replies.
    struct JobOperationLimits {
        std::int64_t uvMax;
        std::int64_t targetMin;
        std::int64_t targetMax;
    };
    // The display illuminants of a result step: the two code tables and
    // the highest code of each.  Protocols 1 to 4 show 1..14 and 0..14
    // (codes 0..13 and 0..14), the set a null pointer stands for; protocol 5
    // shows 1..23 and 0..23 (codes 0..22 and 0..23); a family with display
    // tables of its own names its set in its own unit.
    struct JobDisplayIlluminants {
        const ValueMap<std::int32_t, std::uint16_t>& first;
        const ValueMap<std::int32_t, std::uint16_t>& second;
        std::int64_t firstMax;
        std::int64_t secondMax;
    };
    static const JobDisplayIlluminants& Protocol5JobIlluminants();
    // A setter of one result item of a step command (entry i sets the item
    // field Custom<i+1>); a row with such a table stores the items through
    // it, on a copy of the command, after the fields' own checks.
    using JobResultItemSetter = void (InstrumentCommand::*)(std::int64_t);
    struct JobResultLimits {
        std::int64_t customMin;
        std::int64_t customMax;
        const JobDisplayIlluminants* illuminants = nullptr;
        std::span<const JobResultItemSetter> itemSetters = {};
    };
    template <class Command>
    void FillJobOperationStep(const JobOperationLimits& limits, Command& command, int inJobNum, int inStepNum,
                              const VeltoJobStepOperation& operation);
    template <class Command>
    void FillJobResultStep(const JobResultLimits& limits, Command& command, int inJobNum, int inStepNum,
                           const VeltoJobStepResult& result);
    template <class Reply> void JOBG2ToJobStepOperation(const Reply& reply, VeltoJobStepOperation& operation);
    template <class Reply>
    void JOBG3ToJobStepResult(const Reply& reply, VeltoJobStepResult& result,
                              const JobDisplayIlluminants* illuminants = nullptr);
    // The protocol-5 result step of any family of this layout (Nerro,
    // Lodrix, Jekra): illuminant codes 0..22 and 0..23.
    template <class Reply> void JOBG3ToJobStepResultV5(const Reply& reply, VeltoJobStepResult& result) {
        JOBG3ToJobStepResult(reply, result, &Protocol5JobIlluminants());
    }

    // Senders of the sample and job commands, one line each.
#define NERRO1_SAMPLE_JOB_SENDERS(X) \
    X(VALG_1) X(VALG_10) X(VALG_12) X(VALG_100) X(VALS_10) X(VALS_12) X(VALS_100) X(D1DE_0) \
    X(JOBS_6) X(JOBS_0) X(JOBG_0) X(JOBG_1) X(JOBS_2) X(JOBG_2) X(JOBS_3) X(JOBG_3) \
    X(JOBS_4) X(JOBG_4) X(JOBS_5) X(JOBG_5)
#define NERRO1_DECLARE_RECORD_SENDER(CODE) void Perform_##CODE(Nerro_1_##CODE& command);
    NERRO1_SAMPLE_JOB_SENDERS(NERRO1_DECLARE_RECORD_SENDER)
#undef NERRO1_DECLARE_RECORD_SENDER

protected:
    // Fills each row's record (SetCapabilityList: values, count, supported).
    void ApplyCapabilityRows(std::span<const CapabilityRow> rows) { ::ApplyCapabilityRows(Capabilities, rows); }

    // The send path with the trace line before the exchange only.
    template <class Command>
    void PerformTracedBefore(Command& command, int timeoutMs = -1) {
        if (!OfflineMode) {
            TraceCommandFields(command, false);
            PerformCommand(&command, timeoutMs);
            return;
        }
        RunOffline(command, [this, &command](InstrumentCommand&) {
            HalvoOfflineContext context{OfflineMap, Simulator};
            HalvoOffline(context, command);
        });
    }

private:
    // MSCG_100 for the device's own trigger state and UV setting.
    void ReadLatest(Nerro_1_MSCG_100& latest);
};

template <class Reply> void NerroDevice::ReadSampleConditions(const Reply& reply, VeltoSamplePropertyAll& r) {
    ConvertSampleMeasCondModeToSdk(reply.MeasCondMode->value, &r);
    ConvertSampleMeasCondAreaToSdk(reply.MeasCondArea->value, &r);
    ConvertSampleMeasCondGeometryToSdk(reply.MeasCondGeometry->value, &r);
    if constexpr (requires { reply.MeasCondUV; })
        ConvertSampleMeasCondUVToSdk(reply.MeasCondUV->value, &r);
    else
        r.meas_uv = -1;  // a header without a UV setting
    ConvertSampleDataInfoToSdk(reply.DataInfo->value, &r);
    ConvertSampleDiagnosisInfoToSdk(reply.DiagnosisInfo->value, &r);
}

// The header of a VALG_10 reply: date, name, the converted conditions and
// bits, the related target and identifier; the conditions a header does
// not store as every read reports them; no job link.
template <class Reply>
void NerroDevice::VALG10ToSamplePropertyAll(const Reply& reply, VeltoSamplePropertyAll* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    VeltoSamplePropertyAll& r = *record;
    ReadRecordDate(reply, r.date);
    std::copy_n(reply.DataName->bytes.begin(), std::min<std::size_t>(reply.DataName->bytes.size(), 30), r.name);
    ReadSampleConditions(reply, r);
    MarkFixedConditions(r);
    r.data_attr = 0;
    r.relation_target = reply.LinkTargetNo->value;
    std::copy_n(reply.Uuid->values.begin(), std::min<std::size_t>(reply.Uuid->values.size(), 16), r.uuid);
}

// The job link of a record into the VALS_12 class of any family (SampleNo,
// JobName, StepNum, JobID): nothing while the record names no job step;
// else the sample 1..5100, the step 0..19 on its full value, the job name
// up to its terminator (20 bytes) and the 16 bytes of the job identifier.
// The sample number is checked 1..lastSample (the form without it: the
// class's declared range).
template <class Command>
void SamplePropertyAllToVALS12(Command& command, std::int32_t inNum, const VeltoSamplePropertyAll& record,
                               std::int64_t lastSample) {
    if (record.step_num < 0) return;
    const auto inRange = [](const Param& field, std::int64_t value) {
        if (value < field.Range().min || value > field.Range().max) throw VeltoSensorCommandArgumentException();
        return value;
    };
    if (inNum < 1 || inNum > lastSample) throw VeltoSensorCommandArgumentException();
    command.SampleNo->value = static_cast<std::uint16_t>(inNum);
    command.StepNum->value = static_cast<std::uint16_t>(inRange(*command.StepNum, record.step_num));
    command.JobName->bytes = CharArrayToVector20(record.job_name);
    command.JobID->values = UCharArrayToVector16(reinterpret_cast<const std::uint8_t*>(record.job_id));
}
template <class Command>
void SamplePropertyAllToVALS12(Command& command, std::int32_t inNum, const VeltoSamplePropertyAll& record) {
    SamplePropertyAllToVALS12(command, inNum, record, static_cast<std::int64_t>(command.SampleNo->Range().max));
}

// The Nerro tolerance tables between a command and the two condition-set
// maps of one data type, and one item into a table (false: the set does
// not carry the id), one row each (Instrument/Tolerances/ToleranceTableBindings.h).
// The protocol-3 122 tables in the gloss layout are two parts over the same
// command: the 64 classic items (set 1 from item 41) and the 16 extra items
// (-45..-52 in both sets); a load reads a reply with both readers, a save
// fills a command with both writers.
#define VELTO_NERRO_TOLERANCE_TABLES(READER, WRITER, ITEM, CHECK)                     \
    /* the 102 layout */                                                              \
    READER(NerroSTVG102ToToleranceMaps, Nerro_1_STVG_102, kNerro1TargetTable)         \
    WRITER(NerroToleranceMapsToSTVS102, Nerro_1_STVS_102, kNerro1TargetTable)         \
    READER(NerroLMTG102ToToleranceMaps, Nerro_1_LMTG_102, kNerro1DefaultTable)        \
    WRITER(NerroToleranceMapsToLMTS102, Nerro_1_LMTS_102, kNerro1DefaultTable)        \
    ITEM(NerroToleranceItemToSTVS102, Nerro_1_STVS_102, kNerro1TargetTable)           \
    ITEM(NerroToleranceItemToLMTS102, Nerro_1_LMTS_102, kNerro1DefaultTable)          \
    /* the 122 tables, gloss layout: the classic items */                             \
    READER(NerroLMTG122ToToleranceMaps, Nerro_3_LMTG_122, kGloss122DefaultClassic)    \
    READER(NerroSTVG122ToToleranceMaps, Nerro_3_STVG_122, kGloss122TargetClassic)     \
    WRITER(NerroToleranceMapsToLMTS122, Nerro_3_LMTS_122, kGloss122DefaultClassic)    \
    WRITER(NerroToleranceMapsToSTVS122, Nerro_3_STVS_122, kGloss122TargetClassic)     \
    ITEM(NerroToleranceItemToLMTS122, Nerro_3_LMTS_122, kGloss122DefaultClassic)      \
    ITEM(NerroToleranceItemToSTVS122, Nerro_3_STVS_122, kGloss122TargetClassic)       \
    /* the 122 tables, gloss layout: the extra items */                               \
    READER(NerroLMTG122ExtraToToleranceMaps, Nerro_3_LMTG_122, kGloss122DefaultExtra) \
    READER(NerroSTVG122ExtraToToleranceMaps, Nerro_3_STVG_122, kGloss122TargetExtra)  \
    WRITER(NerroToleranceMapsToLMTS122Extra, Nerro_3_LMTS_122, kGloss122DefaultExtra) \
    WRITER(NerroToleranceMapsToSTVS122Extra, Nerro_3_STVS_122, kGloss122TargetExtra)  \
    ITEM(NerroToleranceItemToLMTS122Extra, Nerro_3_LMTS_122, kGloss122DefaultExtra)   \
    ITEM(NerroToleranceItemToSTVS122Extra, Nerro_3_STVS_122, kGloss122TargetExtra)
VELTO_DECLARE_TOLERANCE_BINDINGS(VELTO_NERRO_TOLERANCE_TABLES)

// The occupied targets 1..1000 of a 125-byte IsTarget list, ascending
// (Sensor/Layouts/TargetBitList.h).
void TargetBitmapToList(std::span<const std::uint8_t> bits, VeltoTargetList& out);

// The Nerro protocol-1 tables: the constructor's capability rows and the
// two tolerance-item views.
extern const std::span<const CapabilityRow> kNerroCapabilityRows;
extern const std::span<const std::int32_t> kNerroToleranceItemsSet0;
extern const std::span<const std::int32_t> kNerroToleranceItemsSet1;
