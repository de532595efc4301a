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

    // --------------------------------------------------------------- senders
#define HALVO2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Halvo_2_##CODE& command);
    HALVO2_SENDERS(HALVO2_DECLARE_SENDER)
#undef HALVO2_DECLARE_SENDER
};
