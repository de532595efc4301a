// The Lodrix device class of protocol version 3: LodrixDevice2 with the UV
// setting 7 (one measurement gives the spectra with the full UV component
// and with UV cut), 1100 targets, the protocol-3 tolerance and custom-index
// items, auto target and a counter per instrument function.  What it
// changes is data or one operation each:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (LodrixDevice3.cpp), applied after LodrixDevice2's;
//   - UV setting: the protocol-3 code table over Lodrix_3_MCNS_19 / MCNG_19;
//   - latest data: the shared data-type rows (Instrument/Halvo/LatestDataRows.h)
//     with the UV code 3 and the data types 5 and 6, over Lodrix_3_MSCG_100;
//   - equation: the protocol-3 equation table over Lodrix_3_OCNS_6 / OCNG_6;
//   - jobs: the shared step fillers and transfers with the protocol-3 rows,
//     the record UV table and the protocol-3 result-item table
//     (LodrixDevice3Jobs.cpp); the job identifier over JOBS_9 / JOBG_9;
//   - metrics: function codes through this class's function table and
//     MTRS_7 / MTRG_7, every counter id through LodrixDevice2.
// Every operation this class implements goes out untraced: senders are one
// line each in LODRIX3_SENDERS over HalvoDevice::PerformUntraced with the
// link's default time-out, whose offline work is the
// HalvoOffline(context, Lodrix_3_X&) overload of the protocol-3 work table
// (Offline/Lodrix/Lodrix3OfflineWork.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Instrument/Halvo/LatestDataRows.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Nerro/Nerro3ToleranceSenders.h"
#include "Instrument/Traceability/RecordTraceabilityConverters.h"
#include "Offline/Lodrix/Lodrix3OfflineWork.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default); the tolerance senders are the shared protocol-3 list.
#define LODRIX3_SENDERS(X)      \
    X(MCNS_19, -1)              \
    X(MCNG_19, -1)              \
    X(MSCG_100, -1)             \
    X(OCNS_14, -1)              \
    X(OCNG_14, -1)              \
    X(OCNS_15, -1)              \
    X(OCNG_15, -1)              \
    X(MTRS_7, -1)               \
    X(MTRG_7, -1)               \
    X(OCNS_6, -1)               \
    X(OCNG_6, -1)               \
    X(JOBS_2, -1)               \
    X(JOBG_2, -1)               \
    X(JOBS_3, -1)               \
    X(JOBG_3, -1)               \
    X(JOBS_5, -1)               \
    X(JOBG_5, -1)               \
    X(JOBS_9, -1)               \
    X(JOBG_9, -1)               \
    X(UIXS_1, -1)               \
    X(UIXG_1, -1)               \
    NERRO3_TOLERANCE_SENDERS(X) \
    X(STVG_9, -1)               \
    X(D1DE_2, -1)               \
    X(STVS_104, -1)             \
    X(STVG_80, -1)              \
    X(STVS_2, -1)               \
    X(STVS_80, -1)              \
    X(STVG_8, -1)               \
    X(STVS_8, -1)               \
    X(STVG_100, -1)             \
    X(STVS_100, -1)             \
    X(STVG_4, -1)               \
    X(STVS_4, -1)               \
    X(VALG_15, -1)              \
    X(VALG_100, -1)             \
    X(VALS_10, -1)              \
    X(VALS_12, -1)              \
    X(VALS_15, -1)              \
    X(VALS_100, -1)             \
    X(CDPG_0, -1)               \
    X(CDPS_0, -1)               \
    /* one line per sender, above this one */
#define LODRIX3_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Lodrix_3_##CODE& command);
#define LODRIX3_DEFINE_SENDER(CODE, TIMEOUT) \
    void LodrixDevice3::Perform_##CODE(Lodrix_3_##CODE& command) { PerformUntraced(command, TIMEOUT); }

class LodrixDevice3 : public LodrixDevice2 {
public:
    LodrixDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void BuildOfflineMap() override;

    // ------------------------------------------------ latest data (LodrixDevice3Latest.cpp)
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;

    // ------------------------------------------------ settings and metrics
    void SetEquation(int inEquation) override;
    void GetEquation(int* outEquation) override;
    void SetAutoTarget(int32_t inAuto, float inThreshold) override;
    void GetAutoTarget(int32_t* outAuto, float* outThreshold) override;
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // ----------------------------------------------- jobs (LodrixDevice3Jobs.cpp)
    void SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) override;
    void GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) override;
    void SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) override;
    void GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) override;
    void SetJobId(int inJobNum, const unsigned char* inId) override;
    void GetJobId(int inJobNum, unsigned char* outId) override;
    void ConvertJobMeasCondUVToInstrument(std::uint8_t* code, const VeltoJobStepOperation* record) override;
    void ConvertJobMeasCondUVToSdk(std::uint8_t code, VeltoJobStepOperation* record) override;
    void ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                          const VeltoJobStepResult* record) override;
    void ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) override;

    // --------------------- user equations, traceability (LodrixDevice3Traceability.cpp)
    // The user equations carry an index name and a class name of at most
    // ten characters each beside the inherited formula and class texts.
    void SetUserEquation(int inNum, const VeltoUserEquation* inEquation) override;
    void GetUserEquation(int inNum, VeltoUserEquation* outEquation) override;
    // The calibration tables of the white and user calibrations (0..1) and
    // of the UV adjustment (0..15); the gloss, diagnosis and calibration
    // counts keep the inherited refusal.
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, LodrixDevice3, WhiteCal)
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, LodrixDevice3, UserCal)
    VELTO_UV_ADJUST_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, LodrixDevice3, UvAdjust)

    // ---------------------------------------- tolerances (LodrixDevice3Tolerances.cpp)
    // A tolerance table of protocol 3 is the 122 table without GU (classic
    // and extra items) and the 112 pair (WIG, TintG), data type 0 then 1
    // each.  The Set operations offer the item to the 122 classic items,
    // then the 112 pair, then the 122 extra items.  Target numbers 1..1100.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                               const VeltoTolerance* inTolerance) override;
    void SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    void LoadTargetToleranceEx(std::uint16_t targetNo) override;
    void SaveTargetToleranceEx(std::uint16_t targetNo) override;
    void LoadDefaultToleranceEx() override;
    // Nothing is sent while the four default maps are empty.
    void SaveDefaultToleranceEx() override;

    // The whole tolerance table of a save: the 122 pair and the 112 pair.
    template <class Table, class Whiteness> struct ToleranceSave {
        std::array<Table, 2> table;
        std::array<Whiteness, 2> whiteness;
    };
    using TargetToleranceSave = ToleranceSave<Lodrix_3_STVS_122, Lodrix_3_STVS_112>;
    using DefaultToleranceSave = ToleranceSave<Lodrix_3_LMTS_122, Lodrix_3_LMTS_112>;
    // The fill steps of the saves: every check, on commands that are then
    // sent or discarded.  False from the default fill: nothing to save.
    void FillLodrix3TargetToleranceSave(std::uint16_t targetNo, TargetToleranceSave& save) const;
    bool FillLodrix3DefaultToleranceSave(DefaultToleranceSave& save);

    // The selected items of the defaults and of the target being edited:
    // fourteen ids, each 0 or an item of condition set 0; read back in the
    // instrument's order.  They travel through ToleranceItemCodeTable.
    void SetSelectedTolerance(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedTolerance(VeltoSelectedToleranceList* outList) override;
    void SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) override;
    void LoadDefaultIndexNo();
    void SaveDefaultIndexNo();
    void LoadTargetIndexNo(std::uint16_t targetNo);
    void SaveTargetIndexNo(std::uint16_t targetNo);
    void FillTargetIndexNo(std::uint16_t targetNo, Lodrix_3_STVS_106& command) const;
    void FillDefaultIndexNo(Lodrix_3_LMTS_106& command) const;
    // A target's factors over the protocol-3 classes, targets 1..1100.
    void LoadTargetParametricEx(std::uint16_t targetNo) override;
    void SaveTargetParametricEx(std::uint16_t targetNo) override;
    // The whole-record transfers: header, factors, tolerance table and
    // selection of a target (a failed load empties the host-side target);
    // a save sends the selection before the tolerance table; the defaults
    // likewise.  Every save's checks run before its first command.
    void LoadTargetInfo(int32_t inNum) override;
    void SaveTargetInfo(int32_t inNum) override;
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;
    void CheckTargetInfoSave(int32_t inNum) override;
    void CheckDefaultInfoSave() override;

protected:
    // The tolerance steps of SaveTargetInfo / SaveDefaultInfo: those fills.
    void CheckTargetToleranceSave(std::uint16_t targetNo) const override;
    void CheckDefaultToleranceSave() override;

public:
    // ------------------------------ targets, samples, custom index (LodrixDevice3Records.cpp)
    // Targets 1..1100 and samples 1..5100, checked on the caller's whole
    // value; a header given with its identifier travels with its
    // traceability (STVS_80, VALS_15), any other as the plain header with
    // the placeholder.
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    bool IsTargetDataTypeValid(std::uint32_t type) const override;
    bool IsSampleDataTypeValid(std::uint32_t type) const override;
    bool IsDataTypeKnown(std::int32_t type, DataTypeUse use) const override;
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
    void LoadTargetColorData(int32_t n) override;
    void SaveTargetColorData(int32_t n) override;
    void GetSavedTargetList(VeltoTargetList* outList) override;
    void DeleteTargetData(int32_t inNum) override;
    void CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) override;
    void ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) override;
    void ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) override;
    void ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) override;
    void ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) override;
    void LoadSampleInfo(int32_t inNum) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void LoadCustomIndex(int32_t* out) override;
    void SaveCustomIndex(const int32_t* list) override;
    VELTO_RECORD_TRACEABILITY_CONVERTERS(VELTO_DECLARE_RECORD_TRACEABILITY)

    // ---------------------------------------------- the two virtuals this class adds
    // Throws when the step's combination of conditions is not allowed.
    virtual void CheckJobStepCondition(const VeltoJobStepOperation& step);
    // The instrument's function id of a function code: true and the id in
    // *outFuncId for a code of the function table (first row wins), false
    // with *outFuncId untouched for any other.
    virtual bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId);
    // The colour values of a colour target's save (data attribute 1..3,
    // 5..7), filled with the version's display tables and discarded: the
    // header save checks them before the header goes out.
    void CheckTargetColorSave(int32_t n) override;

    // --------------------------------------------------------------- senders
    LODRIX3_SENDERS(LODRIX3_DECLARE_SENDER)

private:
    // The binding of the shared traceability operations.
    struct Traceability;
    // The latest-data access of this class: its rows, its request, its
    // log lines.
    LatestDataAccess LatestAccess();
};

// Tolerance item id <-> the instrument's item code of the selected items,
// 43 rows (code -1: an empty place, id 0).
const SelectedItemTable& ToleranceItemCodeTable();

// The Lodrix protocol-3 tables: the constructor's capability rows and the
// two tolerance-item views.
extern const std::span<const CapabilityRow> kLodrix3CapabilityRows;
extern const std::span<const std::int32_t> kLodrix3ToleranceItemsSet0;
extern const std::span<const std::int32_t> kLodrix3ToleranceItemsSet1;
