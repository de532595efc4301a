// UlvexDevice: device-class row, capability rows, the senders, the default
// map, the connect step (module start-up wait, annual and interval
// warnings), the calibration status and the zero-calibration date.
//
// Failures: a link or encoding failure (return code 10 or 100) always
// reaches the caller.  The start-up wait and the annual check end quietly
// on any other instrument error (VeltoErrorException); the interval rule
// counts a calibration without a date (return code 130) as not run out.
#include "Instrument/Ulvex/UlvexDevice.h"

#include "Instrument/Ulvex/QorCameraSupportUlvex.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Rilko/RilkoDates.h"
#include "Offline/Ulvex/UlvexOfflineMaps.h"

namespace {

// Every ID-map version of the Ulvex product.
const DeviceClassRegistration kUlvexRows{
    {"Ulvex", kAnyIdMapVer, MakeDevice<QorCameraSupportUlvex<UlvexDevice>>},
};

constexpr CapabilityRow kRows[] = {
    {CAP_UV_FILTER, kCapValues<0, 999>},
    // not supported
    {CAP_UV_ADJUST_COND, {}},
    {CAP_RESERVED_2, {}},
    {CAP_MEAS_MODE, {}},
    {CAP_UV, {}},
    {CAP_FUNCTION, {}},
};

constexpr int kLinkFailure = 10;
constexpr int kEncodingFailure = 100;
constexpr int kNoCalibrationDate = 130;

bool MustReachCaller(int returnCode) { return returnCode == kLinkFailure || returnCode == kEncodingFailure; }

// The module start-up status: 0 started, 1 starting, 2 and 3 failed.
constexpr std::uint16_t kModulesStarted = 0;
constexpr std::uint16_t kModulesStarting = 1;
constexpr int kStartupRetries = 30;
constexpr std::int32_t kStartupPollMs = 200;

// Instrument calibration status -> interface status (1 may still become 5).
constexpr std::int32_t kStatusOf[] = {0, 1, 4, 3};

}  // namespace

const std::span<const CapabilityRow> kUlvexCapabilityRows = kRows;

UlvexDevice::UlvexDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : RilkoDevice2(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kUlvexCapabilityRows);
}

void UlvexDevice::BuildOfflineMap() { BuildOfflineMap_UlvexDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define ULVEX1_DEFINE_SENDER(CODE, TIMEOUT) \
    void UlvexDevice::Perform_##CODE(Ulvex_1_##CODE& command) { PerformUntraced(command, TIMEOUT); }
ULVEX1_SENDERS(ULVEX1_DEFINE_SENDER)
#undef ULVEX1_DEFINE_SENDER
void UlvexDevice::Perform_MTRS_6(Ulvex_1_MTRS_6& command) { VeltoDevice::Perform_MTRS_6(command); }
void UlvexDevice::Perform_MTRG_7(Ulvex_1_MTRG_7& command) { VeltoDevice::Perform_MTRG_7(command); }

// ------------------------------------------------------------- connect
void UlvexDevice::PostConnect() {
    WaitForModuleStartup();
    UpdateAnnualCalibrationWarning();
    UpdateCalibrationIntervalWarning(true);
}

void UlvexDevice::WaitForModuleStartup() {
    try {
        Ulvex_1_DEVG_26 status;
        for (int retries = 0;; ++retries) {
            Perform_DEVG_26(status);
            const std::uint16_t state = status.ModuleStartupStatus->value;
            if (state == kModulesStarted) return;
            if (state == kModulesStarting) motor_wait::Sleep(kStartupPollMs);
            else if (state <= 3) ThrowModuleStartup();
            if (retries == kStartupRetries) ThrowModuleStartup();
        }
    } catch (const VeltoErrorException& e) {
        if (MustReachCaller(ReturnCodeFromExceptionCode(e.GetCode()))) throw;
    }
}

// The annual check against today in UTC (the instrument keeps its dates so).
void UlvexDevice::UpdateAnnualCalibrationWarning() { UpdateAnnualCalibrationWarningOn(CurrentUtcDate()); }

// ------------------------------------------------------ calibration status
void UlvexDevice::ReadCalibrationStatus(std::int32_t* status) {
    ThrowInvalidArgumentIf(status == nullptr);
    Ulvex_1_STSG_4 state;
    Perform_STSG_4(state);
    const std::uint16_t code = state.CalibrationStatus->value;
    if (code >= std::size(kStatusOf)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    std::int32_t result = kStatusOf[code];
    if (result == 1) {
        Ulvex_1_CLSG_6 user;
        Perform_CLSG_6(user);
        const std::uint16_t enabled = user.UserCalEnable->value;
        if (enabled > 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
        if (enabled == 1) result = 5;
    }
    *status = result;
}

void UlvexDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    ThrowInvalidArgumentIf(outCalStatus == nullptr);
    std::int32_t status = 0;
    ReadCalibrationStatus(&status);
    UpdateCalibrationIntervalWarning(false);
    if ((status == 3 || status == 4) && (WarningWord.load() & kRilkoWarnCalibrationInterval) != 0) status = 4;
    *outCalStatus = status;
}

// The interval rule: run out when now (UTC) is after the reference
// calibration's date (the user calibration's while it is on, else the
// white one's, as the instrument keeps them) plus the interval in hours.
// Run out with clearing allowed, the instrument's switch on and the user
// calibration off: the instrument's calibration status is cleared first.
void UlvexDevice::ClearCalibrationStatus(bool clearingAllowed) {
    int hours = 0;
    GetCalibrationInterval(&hours);
    if (hours == 0) {
        HoldWarning(kRilkoWarnCalibrationInterval, false);
        return;
    }
    int32_t userEnabled = 0;
    GetUserCalibrationEnable(&userEnabled);
    bool runOut = false;
    try {
        VeltoDateTime reference{};
        if (userEnabled == 1) HalvoDevice::GetUserCalibrationDate(&reference);
        else HalvoDevice::GetWhiteCalibrationDate(&reference);
        runOut = CompareDates(GetCurrentUtcDateTime(), AddHoursToDate(reference, hours)) > 0;
    } catch (const VeltoException& e) {
        if (ReturnCodeFromExceptionCode(e.GetCode()) != kNoCalibrationDate) throw;
    }
    if (!runOut) {
        HoldWarning(kRilkoWarnCalibrationInterval, false);
        return;
    }
    int clearSwitch = 0;
    ReadClearUsingCalibrationInterval(&clearSwitch);
    if (clearSwitch == 0 || !clearingAllowed || userEnabled == 1) {
        HoldWarning(kRilkoWarnCalibrationInterval, true);
        return;
    }
    Ulvex_1_STSS_13 clear;
    clear.CalibrationStatusClear->value = 0;
    Perform_STSS_13(clear);
    VeltoDateTime white{};
    HalvoDevice::GetWhiteCalibrationDate(&white);
    HoldWarning(kRilkoWarnCalibrationInterval, true);
}

// -------------------------------------------------- zero-calibration date
// One command.
void UlvexDevice::WriteZeroCalibrationDate() {
    Ulvex_1_STSS_6 stamp = ZeroCalibrationStamp<Ulvex_1_STSS_6>();
    Perform_STSS_6(stamp);
}

void UlvexDevice::GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) {
    GetZeroCalibrationDateWithoutType1(inType, outDate);
}
