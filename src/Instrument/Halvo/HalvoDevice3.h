// The Halvo device class of protocol version 3: HalvoDevice2 with the
// protocol-3 vocabulary.  It keeps every operation of HalvoDevice2 but those
// it declares below, which build Halvo_3_ command objects; its simulated
// instrument starts from the version-3 default map.
//
// Senders: one line each in HALVO3_SENDERS, over HalvoDevice::PerformUntraced
// (no command of protocol versions 3 and 4 reaches a trace printer), whose
// offline work is the HalvoOffline(context, Halvo_3_X&) overload of the
// protocol-3 work table (Offline/Halvo/Halvo3OfflineHandlers.h).  A sender
// named here hides HalvoDevice2's sender of the same code, as HalvoDevice2's
// hide HalvoDevice's.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Sensor/Halvo/Halvo3Commands.h"

// Named senders with the link's default time-out, except where given.
#define HALVO3_SENDERS(X)                                  \
    X(MCNS_20, -1) X(MCNG_20, -1) X(MCNS_21, -1) X(MCNG_21, -1) \
    X(MCNS_22, -1) X(MCNG_22, -1)                          \
    X(OCNS_13, -1) X(OCNG_13, -1) X(OCNS_14, -1) X(OCNG_14, -1) \
    X(OCNS_15, -1) X(OCNG_15, -1) X(UIXS_1, -1) X(UIXG_1, -1)   \
    X(DEVS_19, -1) X(DEVG_19, -1) X(DEVS_18, -1) X(DEVG_18, -1) \
    X(DEVS_9, -1) X(DEVG_9, -1) X(CLSS_7, -1) X(CLSG_7, -1)     \
    X(DEVS_13, -1) X(DEVG_13, -1)                          \
    X(MTRS_7, -1) X(MTRG_7, -1)                            \
    X(STVG_80, -1) X(STVS_80, -1) X(STVS_8, -1)           \
    X(STVG_3, -1) X(STVS_3, -1) X(STVG_4, -1) X(STVS_4, -1) \
    X(STVG_9, -1) X(D1DE_2, -1) X(STVS_104, -1)            \
    X(STVG_200, -1) X(STVS_200, -1) X(STVG_101, -1) X(STVS_101, -1) \
    X(STVG_106, -1) X(STVS_106, -1) X(LMTS_106, -1)        \
    /* one line per group of commands, above this one */

class HalvoDevice3 : public HalvoDevice2 {
public:
    HalvoDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // The operations of protocol version 3, in the order of the device's
    // operations.
    void SetCondSMC(const VeltoSmcCond* inCond) override;
    void GetCondSMC(VeltoSmcCond* outCond) override;
    void SetUserIlluminant(const VeltoUserIlluminant* inIllData) override;
    void GetUserIlluminant(VeltoUserIlluminant* outIllData) override;
    void SetUserEquation(int inNum, const VeltoUserEquation* inEquation) override;
    void GetUserEquation(int inNum, VeltoUserEquation* outEquation) override;
    void SetAutoTarget(int32_t inAuto, float inThreshold) override;
    void GetAutoTarget(int32_t* outAuto, float* outThreshold) override;
    void SetInstrumentMode(int inMode) override;
    void GetInstrumentMode(int* outMode) override;
    void SetAdminPassword(const VeltoPassword* inPass) override;
    void GetAdminPassword(VeltoPassword* outPass) override;
    void SetScreenDirection(int inScreenDirection) override;
    void GetScreenDirection(int* outScreenDirection) override;
    void SetZeroCalibrationSkip(int inSkip) override;
    void GetZeroCalibrationSkip(int* outSkip) override;
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;
    void SetFunctionEnable(int inId, int inEnable) override;
    void GetFunctionEnable(int inId, int* outEnable) override;
    // Calibration traceability and that of the latest measurement
    // (HalvoDevice3Traceability.cpp).
    void GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) override;
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, HalvoDevice3, WhiteCal)
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, HalvoDevice3, GlossCal)
    VELTO_TRACEABILITY_OPERATIONS(VELTO_DECLARE_TRACEABILITY_OPERATION, HalvoDevice3, UserCal)
    void BuildOfflineMap() override;
    // One target's header, warning level and data between the instrument
    // and the target cache (HalvoDevice3Targets.cpp).
    void LoadTargetHeader(int32_t n) override;
    void SaveTargetHeader(int32_t n) override;
    void LoadTargetSpecData(int32_t n) override;
    void SaveTargetSpecData(int32_t n) override;
    void LoadTargetColorData(int32_t n) override;
    void SaveTargetColorData(int32_t n) override;

    // The operations HalvoDevice3 declares, in their order.
    // Function code -> the instrument's function number: true and the
    // number in *outFuncId for a code of the function table, false (nothing
    // written) for any other code.
    virtual bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId);
    // Single fields of the stored target and sample records: ...ToSdk
    // writes the interface value of an instrument byte into its field,
    // ...ToInstrument the field's instrument code into *out
    // (HalvoDevice3Targets.cpp; the traceability and info bodies are the
    // shared ones of Instrument/Records/RecordConverters.h).  Mode and area: -9952
    // for a byte without a value, -9953 for a value without a code; info
    // bits: bits 0 to 5 kept, 0..63 sent; traceability: 0 and 1, else -9953.
    virtual void ConvertTargetTraceabilityAttrToSdk(std::uint8_t code, VeltoTargetPropertyAll* record);
    virtual void ConvertTargetTraceabilityCalToSdk(std::uint8_t code, VeltoTargetPropertyAll* record);
    virtual void ConvertTargetTraceabilityAttrToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out);
    virtual void ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out);
    virtual void ConvertSampleMeasCondModeToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
    virtual void ConvertSampleMeasCondAreaToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
    virtual void ConvertSampleDataInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
    virtual void ConvertSampleDiagnosisInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
    virtual void ConvertSampleTraceabilityAttrToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
    virtual void ConvertSampleTraceabilityCalToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
    virtual void ConvertSampleMeasCondModeToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out);
    virtual void ConvertSampleMeasCondAreaToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out);
    virtual void ConvertSampleDataInfoToInstrument(const VeltoSamplePropertyAll* record, std::uint32_t* out);
    virtual void ConvertSampleDiagnosisInfoToInstrument(const VeltoSamplePropertyAll* record, std::uint32_t* out);
    virtual void ConvertSampleTraceabilityAttrToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out);
    virtual void ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out);

    // The commands of a header save, filled and checked without sending:
    // the header, the data command its attribute names (spectral: true) and
    // the warning level; each throws as the save would.
    void FillTargetHeader80(int32_t n, Halvo_3_STVS_80& header);
    void FillTargetLevelSave(int32_t n, Halvo_3_STVS_8& level) const;

    // ------------------ stored targets, tolerances, factors, selected items
    // The target operations of protocol 3 (HalvoDevice3TargetOps.cpp): a
    // load that fails anywhere leaves the target cache cleared and throws on;
    // a save checks everything it will send before its first command.
    void GetSavedTargetList(VeltoTargetList* outList) override;
    void DeleteTargetData(int32_t inNum) override;
    void CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void LoadTargetInfo(int32_t inNum) override;
    void SaveTargetInfo(int32_t inNum) override;
    // Every check of SaveTargetInfo(n), in the order the save makes them;
    // CheckTargetHeaderSave covers the header, the data and the warning
    // level and tells whether the data are spectral.
    void CheckTargetSave(int32_t n);
    bool CheckTargetHeaderSave(int32_t n);

    // Selected tolerance items and the defaults (HalvoDevice3Tolerances.cpp).
    // The Set and Get operations edit the two selections below; the gets
    // hand out a sorted copy.
    void SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) override;
    void SetSelectedTolerance(const VeltoSelectedToleranceList* inList) override;
    void GetSelectedTolerance(VeltoSelectedToleranceList* outList) override;
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;
    // The transfers of one target's factors, table and selection and of the
    // default selection.  A target load turns the instrument's "no such
    // record" status into -9991 and changes the cache only after a good
    // reply; a save fills and checks its whole command before it is sent.
    virtual void LoadTargetParametricEx(int32_t n);
    virtual void SaveTargetParametricEx(int32_t n);
    virtual void LoadTargetToleranceEx(int32_t n);
    virtual void SaveTargetToleranceEx(int32_t n);
    void LoadTargetSelectedTolerance(int32_t n);
    void SaveTargetSelectedTolerance(int32_t n);
    void LoadDefaultSelectedTolerance();
    void SaveDefaultSelectedTolerance();
    // The saves' commands, filled and checked (each throws as its save would).
    void FillTargetParametricEx(int32_t n, Halvo_3_STVS_101& command) const;
    void FillTargetToleranceEx(int32_t n, Halvo_3_STVS_200& command) const;
    void FillTargetSelectedTolerance(int32_t n, Halvo_3_STVS_106& command) const;
    void FillDefaultSelectedTolerance(Halvo_3_LMTS_106& command) const;

    // The selection of the target being edited and the default selection:
    // interface item ids, 0 for an empty place, in the order they were set
    // or loaded.  ClearTargetInfo leaves both as they are.
    VeltoSelectedToleranceList TargetSelectedTolerance{};
    VeltoSelectedToleranceList DefaultSelectedTolerance{};

    // --------------------------------------------------------------- senders
#define HALVO3_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Halvo_3_##CODE& command);
    HALVO3_SENDERS(HALVO3_DECLARE_SENDER)
#undef HALVO3_DECLARE_SENDER

    // ------------------------------------------ samples (HalvoDevice3Samples.cpp)
    // One stored sample with job link, identifier and traceability between
    // the instrument and the sample cache.  Sample numbers 1..7500 on their
    // full value; every check of a save runs before its first command.
    void LoadSampleInfo(int32_t inNum) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) override;
    // A VALG_15 reply into a zeroed record; the VALG_11 reply and the record
    // into the cache.
    void VALG15ToSamplePropertyAll(const Halvo_3_VALG_15& reply, VeltoSamplePropertyAll* record);
    void VALG11ToSampleCache(const Halvo_3_VALG_11& reply, int32_t inNum, const VeltoSamplePropertyAll& record);
    // Check a record and fill the full header (with the identifier and
    // traceability when withId) or the header alone; -9953 for a value
    // without an instrument code, -9992 for one out of a field's range.
    void SamplePropertyAllToVALS15(Halvo_3_VALS_15& command, int32_t inNum, const VeltoSamplePropertyAll& record,
                                   bool withId);
    void SamplePropertyAllToVALS10(Halvo_3_VALS_10& command, int32_t inNum, const VeltoSamplePropertyAll& record,
                                   bool withId);
    // The data command of a save from the cache (the single-precision copy
    // for data_attr 4): filled and checked (-9953 when neither data kind is
    // held), then sent by Perform_VALS_11.
    void FillSampleDataSave(Halvo_3_VALS_11& command, int32_t inNum, const VeltoSamplePropertyAll& record) const;
    void Perform_VALS_11(int32_t inNum, const VeltoSamplePropertyAll& record);

    // ---------------------------------------------- jobs (HalvoDevice3Jobs.cpp)
    // Jobs 0..4, steps 0..19, images 0..9, each on its full value (-9992).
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
    void SetJobId(int inJobNum, const unsigned char* inId) override;
    void GetJobId(int inJobNum, unsigned char* outId) override;
    // Result item inItem (0..6) of a result step and its instrument code:
    // 0..29 and -1..-27 each way; -9953 / -9952 for any other.
    virtual void ConvertJobResultItemToInstrument(int inItem, std::int16_t* outCode, const VeltoJobStepResult* inResult);
    virtual void ConvertJobResultItemToSdk(int inItem, std::int16_t inCode, VeltoJobStepResult* outResult);
    // A result step into its command (checked, nothing sent) and back.
    void JobStepResultToJOBS3(Halvo_3_JOBS_3& command, int inJobNum, int inStepNum, const VeltoJobStepResult& result);
    void JOBG3ToJobStepResult(const Halvo_3_JOBG_3& reply, VeltoJobStepResult* result);

private:
    // The binding of the shared traceability operations
    // (Instrument/Traceability/TraceabilityOperations.h).
    struct Traceability;
};

// The job link of a record into a VALS_12 (every field 0 for a negative
// job step): sample number 1..7500, step 0..19 (-9992 otherwise).
void HalvoSamplePropertyAllToVALS12(Halvo_3_VALS_12& command, int32_t inNum, const VeltoSamplePropertyAll& record);

// An operation step into its command, checked (nothing sent).
void HalvoJobStepOperationToJOBS2(Halvo_3_JOBS_2& command, int inJobNum, int inStepNum,
                                  const VeltoJobStepOperation& operation);
