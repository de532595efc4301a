// The Brask device class: JekraDevice4 with two measurement areas, a finder
// camera, wavelength correction and the instrument's trigger, and the
// camera-support answers (ICameraSupportDevice) as its second base.  What
// it changes against JekraDevice4:
//   - capabilities: the constructor's rows (BraskDevice.cpp), applied after
//     JekraDevice4's; wake on communication and the wireless modes are the
//     row's CapabilityChanges::C;
//   - the operations below, each over the Brask_1_ commands;
//   - senders: one line each in BRASK1_SENDERS over the untraced send path
//     (HalvoDevice::PerformUntraced: the Brask exchange writes no trace
//     line), whose offline work is the HalvoOffline(context, Brask_1_X&)
//     overload of BRASK1_OFFLINE_WORK (Offline/Brask/BraskOfflineHandlers.h).
//     The operations it inherits keep their own senders and traces.
// TavikDevice (Instrument/Tavik/TavikDevice.h) derives from it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include <array>

#include "Instrument/CameraSupport/ICameraSupportDevice.h"
#include "Instrument/Records/CounterGroups.h"
#include "Instrument/Jekra/JekraDevice4.h"
#include "Offline/Brask/BraskOfflineHandlers.h"
#include "Sensor/Brask/Brask1Commands.h"

// The device unit's DEBUG lines name "Instrument/BraskDevice".
inline constexpr const char* kBraskDeviceUnit = "Instrument/BraskDevice";
#define BRASK_LOG(level, function, ...) LogPrint("SDK", (level), kBraskDeviceUnit, __LINE__, (function), __VA_ARGS__)
#define BRASK_LOG_DATA_D(level, function, title, values, count) \
    LogPrintDataD("SDK", (level), kBraskDeviceUnit, __LINE__, (function), (title), (double*)(values), (count))

// Named senders, one line each, all with the link's default time-out.
#define BRASK1_SENDERS(X)                                    \
    X(CAIG_11)          /* camera image size, at connect */  \
    X(CAIG_3)           /* camera power */                   \
    X(COMS_4)           /* trigger request reset */          \
    /* latest data, calibration data, settings */           \
    X(MSCG_100)                                              \
    X(CDTS_0)                                                \
    X(CDTG_0)                                                \
    X(CDTS_1)                                                \
    X(CDTG_1)                                                \
    X(UDTS_2)                                                \
    X(UDTS_3)                                                \
    X(UDTG_3)                                                \
    X(MCNS_25)                                               \
    X(MCNG_25)                                               \
    X(WLCS_0)                                                \
    X(WLCG_0)                                                \
    /* display conditions, user illuminants, custom index */ \
    X(OCNG_4)                                                \
    X(OCNS_6)                                                \
    X(OCNG_6)                                                \
    X(OCNS_11)                                               \
    X(OCNG_11)                                               \
    X(OCNS_13)                                               \
    X(OCNG_13)                                               \
    X(CDPS_0)                                                \
    X(CDPG_0)                                                \
    /* camera */                                             \
    X(CAIS_3)                                                \
    X(CAIG_1)                                                \
    X(CAIG_2)                                                \
    X(CAIS_4)                                                \
    X(CAIS_8)                                                \
    X(CAIG_5)                                                \
    X(CAIS_9)                                                \
    X(CAIG_9)                                                \
    X(CAIS_10)                                               \
    X(CAIG_10)                                               \
    /* target records (BraskDeviceTargets.cpp) */           \
    X(STVG_80)                                               \
    X(STVS_80)                                               \
    X(STVS_2)                                                \
    X(STVS_8)                                                \
    X(STVG_4)                                                \
    X(STVS_4)                                                \
    X(STVG_100)                                              \
    X(STVS_100)                                              \
    /* samples (BraskDeviceSamples.cpp) */                   \
    X(VALG_1)                                                \
    X(VALG_15)                                               \
    X(VALG_100)                                              \
    X(VALS_10)                                               \
    X(VALS_12)                                               \
    X(VALS_15)                                               \
    X(VALS_100)                                              \
    /* tolerances, selections, factors (BraskDeviceTolerances.cpp) */      \
    X(LMTG_122)                                              \
    X(LMTS_122)                                              \
    X(STVG_122)                                              \
    X(STVS_122)                                              \
    X(STVG_101)                                              \
    X(STVS_101)                                              \
    X(LMTG_101)                                              \
    X(LMTS_101)                                              \
    X(STVG_106)                                              \
    X(STVS_106)                                              \
    X(LMTS_106)                                              \
    /* lamp check, counters, wavelength diagnosis record */ \
    X(cget_9)                                                \
    X(cmes_0)                                                \
    X(MTRG_3)                                                \
    X(MTRS_3)                                                \
    X(MTRG_4)                                                \
    X(MTRS_4)                                                \
    X(MTRG_5)                                                \
    X(MTRS_5)                                                \
    X(MTRG_6)                                                \
    X(MTRS_7)                                                \
    X(MTRG_8)                                                \
    X(MTRS_8)                                                \
    X(MTRG_12)                                               \
    X(MTRS_12)                                               \
    X(WLCG_1)                                                \
    X(WLCS_1)                                                \
    X(WLCG_2)                                                \
    X(WLCS_2)                                                \
    /* job steps */                                          \
    X(JOBS_2)                                                \
    X(JOBG_2)                                                \
    X(JOBS_3)                                                \
    X(JOBG_3)                                                \
    X(JOBS_5)                                                \
    X(JOBG_5)                                                \
    /* one line per sender, above this one */

class BraskDevice : public JekraDevice4, public ICameraSupportDevice {
public:
    BraskDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // ------------------------------------------- connect, map (BraskDevice.cpp)
    // Reads the camera image size (CAIG_11) into CameraImageDataCol and
    // CameraImageDataRow; a failure leaves both 0.
    void PostConnect() override;
    void BuildOfflineMap() override;

    // ------------------------------------ camera support (BraskDevice.cpp)
    // ResetTriggerRequest sends COMS_4 and drops every VeltoException
    // (offline that consumes a pending injected error without reporting it);
    // IsTriggerRequested sends COMG_4 straight to PerformCommand, without the
    // offline branch: offline it answers false and leaves a pending error.
    VELTO_CAMERA_SUPPORT_OVERRIDES

    // --------------------------------- the class's own operations (BraskDevice.cpp)
    // The instrument's wireless LAN setting is on (JekraDevice4::GetWireless
    // reads it: LANG_0, 0..6; its failures pass).
    virtual bool IsWirelessEnabled();
    // The finder camera is powered (CAIG_3 reads 1).
    virtual bool GetCameraPower();

#include "Instrument/Brask/BraskDeviceSettings.inc"
    // Target records and samples (BraskDeviceTargets.cpp, BraskDeviceSamples.cpp).
#include "Instrument/Brask/BraskDeviceRecords.inc"
    // Tolerances, selected items and factors (BraskDeviceTolerances.cpp).
#include "Instrument/Brask/BraskDeviceTolerances.inc"
#include "Instrument/Brask/BraskDeviceMaintenance.inc"

    // --------------------------------------------------------------- senders
#define BRASK1_DECLARE_SENDER(CODE) void Perform_##CODE(Brask_1_##CODE& command);
    BRASK1_SENDERS(BRASK1_DECLARE_SENDER)
#undef BRASK1_DECLARE_SENDER
    // The user calibration id through the shared sender
    // (VeltoDevice::Perform_UDTG_2: "UDT_2_UserCalId" offline).
    void Perform_UDTG_2(Brask_1_UDTG_2& command);

    // The instrument's own camera images: width and height in pixels, as
    // reported at connect; 0 until then.
    std::uint32_t CameraImageDataCol = 0;
    std::uint32_t CameraImageDataRow = 0;
};

// The Brask capability rows the constructor applies, and its 78 function
// codes (TavikDevice writes them again).
extern const std::span<const CapabilityRow> kBraskCapabilityRows;
extern const std::span<const std::int32_t> kBraskFunctionCodes;
// The Brask counter rows of the metrics (BraskDeviceMaintenance.cpp).
extern const std::span<const device_counters::CounterRow> kBraskCounters;
