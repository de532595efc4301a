// The Dorvo device class of protocol version 2: DorvoDevice with the
// automatic target, the names of the user equations, the selected
// tolerance items of a target and of the defaults, target headers with
// traceability, the white-calibration traceability and the usage counters
// of a replaceable function table.  What it changes against DorvoDevice:
//   - capabilities: the constructor's rows (DorvoDevice2.cpp);
//   - settings and counters: user-equation names, auto target, function
//     counters through ConvertFunctionCodeToFuncId (DorvoDevice2.cpp);
//   - traceability: the white calibration as one kind of the shared family
//     (Instrument/Traceability/TraceabilityOperations.h, DorvoDevice2.cpp);
//   - selections, defaults, target headers with their traceability, whole
//     targets and samples (DorvoDevice2Records.cpp).
// Every command it adds goes out untraced: senders are one line each in
// DORVO2_SENDERS over HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Dorvo_2_X&) overload of the Dorvo work table
// (Offline/Dorvo/DorvoOfflineHandlers.h).
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Dorvo/DorvoDevice.h"
#include "Instrument/Traceability/RecordTraceabilityConverters.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Traceability/TraceabilityOperationList.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define DORVO2_SENDERS(X)                                                     \
    X(OCNS_14, -1) X(OCNG_14, -1) X(OCNS_15, -1) X(OCNG_15, -1)               \
    X(UIXS_1, -1) X(UIXG_1, -1) X(MTRS_7, -1) X(MTRG_7, -1)                   \
    X(MSCG_15, -1)                                                            \
    X(CDTG_10, -1) X(CDTS_10, -1) X(CDTG_13, -1) X(CDTS_13, -1)               \
    X(CDTS_14, -1) X(CDTS_15, -1)                                             \
    X(STVG_106, -1) X(STVS_106, -1) X(LMTS_106, -1)                           \
    X(STVG_80, -1) X(STVS_80, -1) X(STVS_2, -1) X(STVS_8, -1)                 \
    X(VALG_15, -1) X(VALS_15, -1) X(VALG_100, -1) X(VALS_10, -1)              \
    X(VALS_100, -1)                                                           \
    /* one line per sender, above this one */
#define DORVO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Dorvo_2_##CODE& command);

class DorvoDevice2 : public DorvoDevice {
public:
    DorvoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;

    // ------------------------------------------------ settings (DorvoDevice2.cpp)
    // The names (at most ten characters each) are checked before the
    // formula goes out; both auto-target values before OCNS_14.
    void SetUserEquation(int inNum, const VeltoUserEquation* inEquation) override;
    void GetUserEquation(int inNum, VeltoUserEquation* outEquation) override;
    void SetAutoTarget(int32_t inAuto, float inThreshold) override;
    void GetAutoTarget(int32_t* outAuto, float* outThreshold) override;
    // The counters DorvoDevice passes on go to JekraDevice2; every other
    // id is a function code of ConvertFunctionCodeToFuncId (-9953 without a
    // row).
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // ------------------------------------------------ traceability (DorvoDevice2.cpp)
    // The white calibration's records 0 and 1; a measurement of the user
    // calibration names no record (the result stays zero).
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, DorvoDevice2, WhiteCal)

    // ------------------------------------------------ selections and defaults (DorvoDevice2Records.cpp)
    // Fourteen ids, each 0 or one of the 18 Dorvo items, stored as given and
    // read back in the instrument's order; they travel as index numbers
    // through DorvoToleranceIndexTable.
    void SetSelectedTolerance(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedTolerance(VeltoSelectedToleranceList* outList) override;
    void SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) override;
    void FillTargetIndexNo(std::uint16_t targetNo, Dorvo_2_STVS_106& command) const;
    void FillDefaultIndexNo(Dorvo_2_LMTS_106& command) const;
    void LoadTargetIndexNo(std::uint16_t targetNo);
    void SaveTargetIndexNo(std::uint16_t targetNo);
    void LoadDefaultIndexNo();
    void SaveDefaultIndexNo();
    // Factors, tolerance table, selection; a save checks all three first
    // and sends the selection before the table.
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;
    void CheckDefaultInfoSave() override;
    // The whole target: header, factors, tolerance table and selection (a
    // failed load empties the host-side target); a save checks all four
    // first and sends the selection before the table.
    void LoadTargetInfo(int32_t inNum) override;
    void SaveTargetInfo(int32_t inNum) override;
    void CheckTargetInfoSave(int32_t inNum) override;

    // ------------------------------------------------ target headers (DorvoDevice2Records.cpp)
    // Targets 1..1000, checked on the caller's whole value before anything
    // is sent.  A header cached with its identifier goes out with its
    // traceability (STVS_80: calibration 0, its table 0..1, no gloss table,
    // UV and diagnosis table 0), any other as the plain header (STVS_2);
    // then the latest data, then the warning level.
    void LoadTargetHeader(int32_t n) override;
    void SaveTargetHeader(int32_t n) override;
    void CheckTargetHeaderSave(int32_t n) override;
    // The checks of a save on the record, nothing sent; the cache last.
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    // ------------------------------------------------ samples (DorvoDevice2Records.cpp)
    // Samples 1..1700: a load reads VALG_15 and VALG_100; a save sends
    // VALS_15 (identifier given, with the traceability as for targets) or
    // VALS_10, then VALS_100, every command filled and checked first.
    void LoadSampleInfo(int32_t inNum) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;

    // Attribute both ways, calibration to the interface; the calibration
    // is not taken from a record (the headers carry 0).
    VELTO_RECORD_TRACEABILITY_CONVERTERS(VELTO_DECLARE_RECORD_TRACEABILITY)

    // ---------------------------------------------- the operation this class adds
    // The instrument's function id of a function code: true and the id in
    // *outFuncId for a code of the Dorvo function table (first row wins),
    // false with *outFuncId untouched for any other.
    virtual bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId);

    // --------------------------------------------------------------- senders
    DORVO2_SENDERS(DORVO2_DECLARE_SENDER)

private:
    // The binding of the shared traceability operations.
    struct Traceability;
};

// The capability rows the constructor applies after DorvoDevice's.
extern const std::span<const CapabilityRow> kDorvo2CapabilityRows;
// Tolerance item id <-> the instrument's index number of a selection, 19
// rows (id 0: index -1, an empty place), first match both ways.
const SelectedItemTable& DorvoToleranceIndexTable();
