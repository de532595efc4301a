// The Tavik device class: BraskDevice without camera operations and without
// the measurement-area read, with the calibration data, job steps, lamp
// check, metrics, key press and usage counters on the Tavik command set.
// What it changes against BraskDevice:
//   - capabilities: the measurement area not supported, the function codes
//     written again (TavikDevice.cpp);
//   - the operations below, each over the Tavik_1_ commands;
//   - senders: one line each in TAVIK1_SENDERS over the untraced send path,
//     whose offline work is the HalvoOffline(context, Tavik_1_X&) overload
//     of TAVIK1_OFFLINE_WORK (Offline/Tavik/TavikOfflineHandlers.h).
// Everything else, the connect-time read and the camera-support answers
// included, is BraskDevice's.
#pragma once

#include <memory>

#include "Instrument/Brask/BraskDevice.h"
#include "Offline/Tavik/TavikOfflineHandlers.h"
#include "Sensor/Tavik/Tavik1Calibration.h"
#include "Sensor/Tavik/Tavik1Jobs.h"

// Named senders, one line each, all with the link's default time-out.
#define TAVIK1_SENDERS(X)                                    \
    X(CDTS_0)           /* white calibration data */         \
    X(CDTG_0)                                                \
    X(CDTS_1)                                                \
    X(CDTG_1)                                                \
    X(UDTS_2)           /* user calibration data */          \
    X(UDTS_3)                                                \
    X(UDTG_3)                                                \
    /* counters */                                           \
    X(MTRG_3)                                                \
    X(MTRS_3)                                                \
    X(MTRG_4)                                                \
    X(MTRS_4)                                                \
    X(MTRG_5)                                                \
    X(MTRG_6)                                                \
    X(MTRS_7)                                                \
    X(MTRG_8)                                                \
    X(MTRS_8)                                                \
    /* job steps */                                          \
    X(JOBS_2)                                                \
    X(JOBG_2)                                                \
    X(JOBS_3)                                                \
    X(JOBG_3)                                                \
    X(JOBS_5)                                                \
    X(JOBG_5)                                                \
    /* one line per sender, above this one */

class TavikDevice : public BraskDevice {
public:
    TavikDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;

    // ----------------------------------- calibration data (TavikDevice.cpp)
    // JekraDevice's bodies over the Tavik classes: data type 0 or 1 only.
    void SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) override;
    void GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) override;
    void SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) override;
    void GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) override;

#include "Instrument/Tavik/TavikDeviceMaintenance.inc"

    // --------------------------------------------------------------- senders
#define TAVIK1_DECLARE_SENDER(CODE) void Perform_##CODE(Tavik_1_##CODE& command);
    TAVIK1_SENDERS(TAVIK1_DECLARE_SENDER)
#undef TAVIK1_DECLARE_SENDER
    // The user calibration id through the shared sender
    // (VeltoDevice::Perform_UDTG_2: "UDT_2_UserCalId" offline).
    void Perform_UDTG_2(Tavik_1_UDTG_2& command);
};
