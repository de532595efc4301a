// The Jekra device class of protocol version 3: JekraDevice2 with 1100
// targets, the colour-difference equation and the user-equation names, the
// automatic target search, the saved-target list, target deletion and the
// duplicate check, a usage counter per instrument function, the white and
// user calibration traceability and the protocol-3 tolerance items.  It is
// the base of JekraDevice4 and, through it, of the Brask and Tavik
// classes: nothing here reads a member those classes lack.  What it
// changes is data or one operation each:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (JekraDevice3.cpp), applied after JekraDevice2's;
//   - settings: the shared equation table, auto-target and user-equation
//     name bodies over the Jekra_3_ commands (JekraDevice3Settings.cpp);
//   - metrics: function codes through ConvertFunctionCodeToFuncId and
//     MTRS_7 / MTRG_7, every counter id through JekraDevice2;
//   - traceability: one row per calibration kind of the shared family
//     (Instrument/Traceability/TraceabilityOperations.h, JekraDevice3Traceability.cpp).
// Every operation this class implements goes out untraced: senders are one
// line each in JEKRA3_SENDERS over HalvoDevice::PerformUntraced, whose
// offline work is the HalvoOffline(context, Jekra_3_X&) overload of the
// protocol-3 work table (Offline/Jekra/Jekra3OfflineWork.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/Jekra/JekraDevice2.h"
#include "Instrument/Traceability/RecordTraceabilityConverters.h"
#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Offline/Jekra/Jekra3OfflineWork.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define JEKRA3_SENDERS(X)                                                              \
    X(OCNS_6, -1) X(OCNG_6, -1) X(OCNS_14, -1) X(OCNG_14, -1) X(OCNS_15, -1)           \
    X(OCNG_15, -1) X(UIXS_1, -1) X(UIXG_1, -1)                                         \
    X(STVG_9, -1) X(D1DE_2, -1) X(STVS_104, -1)                                        \
    X(MTRS_7, -1) X(MTRG_7, -1)                                                        \
    X(MSCG_15, -1)                                                                     \
    X(CDTG_10, -1) X(CDTS_10, -1) X(CDTG_13, -1) X(CDTS_13, -1) X(CDTS_14, -1) X(CDTS_15, -1) \
    X(UDTG_10, -1) X(UDTS_10, -1) X(UDTG_13, -1) X(UDTS_13, -1) X(UDTS_14, -1) X(UDTS_15, -1) \
    JEKRA3_RECORD_SENDERS(X) JEKRA3_TOLERANCE_SENDERS(X)                               \
    /* one line per sender, above this one */
#define JEKRA3_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Jekra_3_##CODE& command);
#define JEKRA3_DEFINE_SENDER(CODE, TIMEOUT) \
    void JekraDevice3::Perform_##CODE(Jekra_3_##CODE& command) { PerformUntraced(command, TIMEOUT); }

class JekraDevice3 : public JekraDevice2 {
public:
    JekraDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;

    // ------------------------------------------------ settings (JekraDevice3Settings.cpp)
    void SetEquation(int inEquation) override;
    void GetEquation(int* outEquation) override;
    void SetUserEquation(int inNum, const VeltoUserEquation* inEquation) override;
    void GetUserEquation(int inNum, VeltoUserEquation* outEquation) override;
    void SetAutoTarget(int32_t inAuto, float inThreshold) override;
    void GetAutoTarget(int32_t* outAuto, float* outThreshold) override;

    // ------------------------------------------------ stored targets and records (JekraDevice3Settings.cpp)
    void GetSavedTargetList(VeltoTargetList* outList) override;
    void DeleteTargetData(int32_t inNum) override;
    void CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    VELTO_RECORD_TRACEABILITY_CONVERTERS(VELTO_DECLARE_RECORD_TRACEABILITY)

    // ------------------------------------------------ metrics (JekraDevice3.cpp)
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // ------------------------------------------------ traceability (JekraDevice3Traceability.cpp)
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, JekraDevice3, WhiteCal)
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, JekraDevice3, UserCal)

    // ---------------------------------------------- the operations this class adds
    // The instrument's function id of a function code: true and the id in
    // *outFuncId for a code of the function table (first row wins), false
    // with *outFuncId untouched for any other.
    virtual bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId);
    // The selected tolerance items of a target and of the defaults, by
    // their index numbers.
    virtual void LoadTargetIndexNo(std::uint16_t targetNo);
    virtual void SaveTargetIndexNo(std::uint16_t targetNo);
    virtual void LoadDefaultIndexNo();
    virtual void SaveDefaultIndexNo();

    // Target headers and data, samples, custom indices, job steps and job
    // ids; tolerances, selections, factors, index numbers and the whole
    // target: each area's declarations and senders in a file of its own.
#include "Instrument/Jekra/JekraDevice3Records.inc"
#include "Instrument/Jekra/JekraDevice3Tolerances.inc"

    // --------------------------------------------------------------- senders
    JEKRA3_SENDERS(JEKRA3_DECLARE_SENDER)

private:
    // The binding of the shared traceability operations.
    struct Traceability;
};

// The Jekra protocol-3 tables: the constructor's capability rows and the
// tolerance items of the two display conditions (40 and 39 ids: the 122
// layout without GU; the second condition has no MI, -21).
extern const std::span<const CapabilityRow> kJekra3CapabilityRows;
extern const std::span<const std::int32_t> Jekra3ToleranceItemsObsIll0;
extern const std::span<const std::int32_t> Jekra3ToleranceItemsObsIll1;
