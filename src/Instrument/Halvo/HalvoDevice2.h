// The Halvo device class of protocol version 2: HalvoDevice with the
// protocol-2 vocabulary.  It keeps every operation of HalvoDevice but those
// it declares below, which build Halvo_2_ command objects; its simulated
// instrument starts from the version-2 default map.
//
// Senders: one line each in HALVO2_SENDERS, over HalvoDevice::Perform, whose
// offline work is the HalvoOffline(context, Halvo_2_X&) overload of the
// protocol-2 work table (Offline/Halvo/Halvo2OfflineHandlers.h).  A sender
// named here hides HalvoDevice's sender of the same code: in this class and
// below it, Perform_<code> of a code in HALVO2_SENDERS takes the Halvo_2_
// class, and HalvoDevice::Perform_<code> the Halvo_1_ one.
#pragma once

#include <memory>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Sensor/Halvo/Halvo2Commands.h"

// Named senders with the link's default time-out, except where given.
#define HALVO2_SENDERS(X)                                                                             \
    X(OCNS_6, -1) X(OCNG_6, -1) X(BATS_1, -1) X(BATG_1, -1)                                           \
    X(MTRS_3, -1) X(MTRG_3, -1) X(MTRS_4, -1) X(MTRG_4, -1) X(MTRS_5, -1) X(MTRG_5, -1)               \
    X(MTRS_6, -1) X(MTRG_6, -1) X(MTRS_7, -1) X(MTRG_7, -1) X(MTRS_8, -1) X(MTRG_8, -1)               \
    X(DATS_8, -1) X(DATG_8, -1)                                                                       \
    X(LMTG_101, -1) X(LMTS_101, -1) X(LMTG_102, -1) X(LMTS_102, -1) X(STVG_200, -1) X(STVS_200, -1)   \
    X(STVG_101, -1) X(STVS_101, -1) X(STVS_4, -1) X(STVG_105, -1) X(STVS_104, -1)                     \
    /* one line per group of commands, above this one */

class HalvoDevice2 : public HalvoDevice {
public:
    HalvoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // The operations of protocol version 2, in the order of the device's
    // operations.
    void SetEquation(int inEquation) override;
    void GetEquation(int* outEquation) override;
    void SetPowerSaving(int inPowerSaving) override;
    void GetPowerSaving(int* outPowerSaving) override;
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;
    void BuildOfflineMap() override;

    // Group names, custom index, error log and diagnosis record
    // (HalvoDevice2Settings.cpp).
    void SetMultipleGroupName(const VeltoGroupName* inName) override;
    void GetMultipleGroupName(VeltoGroupName* outName) override;
    void SaveCustomIndex(const int32_t* list) override;
    void LoadCustomIndex(int32_t* out) override;
    void ClearErrorLog() override;
    void GetErrorLog(VeltoErrorLog* outLog) override;
    void SetDiagnosisDate(const VeltoDateTime* inDate) override;
    void GetDiagnosisDate(VeltoDateTime* outDate) override;
    void SetDiagnosisInfo(int inId, int inInfo) override;
    void GetDiagnosisInfo(int inId, int* outInfo) override;
    // ------------------------------------ tolerances and parametric factors
    // (HalvoDevice2Tolerances.cpp.)  The Set and Get operations edit the host
    // cache only (HalvoCache: Tolerance and Parametric for the loaded target,
    // DefaultTolerance and DefaultParametric for the defaults);
    // LoadDefaultInfo and SaveDefaultInfo, and the target load and save,
    // move it through the transfers below.
    void SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                               const VeltoTolerance* inTolerance) override;
    void GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) override;
    void GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) override;
    void LoadDefaultInfo() override;
    void SaveDefaultInfo() override;
    void SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) override;
    void GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) override;
    void SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) override;
    void GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) override;

    // HalvoDevice's transfer hooks, served by the protocol-2 transfers.
    void LoadTargetTolerance(int32_t n) override;
    void SaveTargetTolerance(int32_t n) override;
    void LoadDefaultParametric() override;
    void SaveDefaultParametric() override;
    void LoadDefaultTolerance() override;
    void SaveDefaultTolerance() override;
    void CheckDefaultToleranceItem(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) override;

    // The transfers between the cache and the instrument.  A load replaces
    // the entries of its scope (54 tolerance items, or the formulas 0, 1, 2)
    // and leaves the rest; a target load turns the instrument's "no such
    // record" status into -9991.  A save fills and checks its whole command
    // before it is sent; the default saves send nothing while the cache
    // holds nothing of their scope.
    void LoadTargetTolerance200(int32_t n);
    void SaveTargetTolerance200(int32_t n);
    void LoadDefaultParametric101();
    void SaveDefaultParametric101();
    void LoadDefaultTolerance102();
    void SaveDefaultTolerance102();
    // The saves' commands, filled and checked (each throws as its save
    // would); the default fillers return false when there is nothing to send.
    void FillTargetTolerance200(int32_t n, Halvo_2_STVS_200& command) const;
    bool FillDefaultParametric101(Halvo_2_LMTS_101& command) const;
    bool FillDefaultTolerance102(Halvo_2_LMTS_102& command) const;

    // ---------------------------------------------------------------- targets
    // (HalvoDevice2Targets.cpp.)  The target header and spectral data travel
    // as in HalvoDevice; the factors, the colour input, the filter list and
    // the duplicate check in the protocol-2 commands.  A load that fails
    // anywhere leaves the target cache cleared (ClearTargetInfo) and throws
    // on; a save checks everything it will send before its first command.
    void LoadTargetInfo(int32_t inNum) override;
    void LoadTargetPropData(int32_t inNum) override;
    void SaveTargetInfo(int32_t inNum) override;
    void SetTargetDataColor(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond,
                            const double* inData) override;
    void LoadTargetColorData(int32_t n) override;
    void SaveTargetColorData(int32_t n) override;
    void CheckTargetColorType(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond) override;
    void GetTargetListInFilter(VeltoTargetList* outList) override;
    void CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) override;
    void LoadTargetParametric101(int32_t n);
    void SaveTargetParametric101(int32_t n);
    // The saves' commands, filled and checked (each throws as its save would).
    void FillTargetColorSave(int32_t n, Halvo_2_STVS_4& command) const;
    void FillTargetParametric101(int32_t n, Halvo_2_STVS_101& command) const;
    // Every check of SaveTargetInfo(n), in the order the save makes them.
    void CheckTargetSave(int32_t n) const;

    // --------------------------------------------------------------- senders
#define HALVO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Halvo_2_##CODE& command);
    HALVO2_SENDERS(HALVO2_DECLARE_SENDER)
#undef HALVO2_DECLARE_SENDER
};

// One tolerance item checked against the target table (STVS_200) or the
// default table (LMTS_102) by writing it into a scratch command that is
// never sent: -9953 for a condition set other than 0 or 1 or an id outside
// the protocol-2 items, -9992 for an enable other than 0 or 1 or a value
// outside the item's range.
void HalvoToleranceItemToSTVS200(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance);
void HalvoToleranceItemToLMTS102(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance);
