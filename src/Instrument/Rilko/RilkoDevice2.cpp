// RilkoDevice2: device-class rows, the calibration status and dates with
// the interval check first, the interval clear, the exposure time, the
// mask detection and the protocol-2 latest data.
#include "Instrument/Rilko/RilkoDevice2.h"

#include <utility>

#include "Instrument/Rilko/QorCameraSupportRilko2.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Rilko/CameraProtocol2.h"
#include "Instrument/Rilko/RilkoDates.h"

namespace {

// Every protocol version of the Rilko product (also sold as Sultor) but 1.
const DeviceClassRegistration kRilko2Rows{
    {"Rilko", kAnyIdMapVer, MakeDevice<QorCameraSupportDevice<RilkoDevice2>>},
    {"Sultor", kAnyIdMapVer, MakeDevice<QorCameraSupportDevice<RilkoDevice2>>},
};

constexpr int kNoCalibrationDate = 130;

enum StatusClear : std::uint16_t { kClearWhite = 0, kClearGloss = 1 };

}  // namespace

RilkoDevice2::RilkoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : RilkoDevice(instrumentNo, std::move(info), std::move(link)) {}

void RilkoDevice2::BuildOfflineMap() { BuildOfflineMap_RilkoDevice2(Simulator, OfflineMap); }

// ------------------------------------------------- status and dates
void RilkoDevice2::GetCalibrationStatus(int32_t* outCalStatus) {
    ReadAfterIntervalCheck(outCalStatus, [this](int32_t* s) { HalvoDevice::GetCalibrationStatus(s); });
    if (*outCalStatus == 3 && (WarningWord.load() & kRilkoWarnCalibrationInterval) != 0) *outCalStatus = 4;
}

template <class Read>
void RilkoDevice2::LocalCalibrationDate(VeltoDateTime* outDate, Read&& read) {
    ReadAfterIntervalCheck(outDate, std::forward<Read>(read));
    UtcToLocalDate(outDate);
}

void RilkoDevice2::GetWhiteCalibrationDate(VeltoDateTime* outDate) {
    LocalCalibrationDate(outDate, [this](VeltoDateTime* d) { HalvoDevice::GetWhiteCalibrationDate(d); });
}
void RilkoDevice2::GetGlossCalibrationDate(VeltoDateTime* outDate) {
    LocalCalibrationDate(outDate, [this](VeltoDateTime* d) { HalvoDevice::GetGlossCalibrationDate(d); });
}

// ------------------------------------------------------ interval clear
void RilkoDevice2::WriteClearUsingCalibrationInterval(int enable) {
    camera_protocol2::WriteClearUsingCalibrationInterval<Rilko_2_CLSS_12>(*this, enable);
}

void RilkoDevice2::ReadClearUsingCalibrationInterval(int* enable) {
    camera_protocol2::ReadClearUsingCalibrationInterval<Rilko_2_CLSG_12>(*this, enable);
}

void RilkoDevice2::SetEnableClearUsingCalibrationInterval(int inEnable) {
    WriteClearUsingCalibrationInterval(inEnable);
    UpdateCalibrationIntervalWarning(false);
}
void RilkoDevice2::GetEnableClearUsingCalibrationInterval(int* outEnable) {
    ReadClearUsingCalibrationInterval(outEnable);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice2::UpdateCalibrationIntervalWarning(bool apply) {
    GuardIntervalWarning([this, apply] { ClearCalibrationStatus(apply); });
}

void RilkoDevice2::ClearCalibrationStatus(bool apply) {
    int hours = 0;
    HalvoDevice::GetCalibrationInterval(&hours);
    if (hours == 0) {
        HoldWarning(kRilkoWarnCalibrationInterval, false);
        return;
    }
    std::int32_t userCal = 0, mode = 0;
    GetUserCalibrationEnable(&userCal);
    GetMeasurementMode(&mode);
    const VeltoDateTime now = GetCurrentUtcDateTime();
    // Whether the calibration whose date `read` gives has outlived the
    // interval; no date (return code 130) clears the warning and counts as
    // not expired.
    const auto expired = [&](auto&& read) {
        try {
            VeltoDateTime date{};
            read(&date);
            return CompareDates(AddHoursToDate(date, hours), now) < 0;
        } catch (const VeltoException& e) {
            if (ReturnCodeFromExceptionCode(e.GetCode()) != kNoCalibrationDate) throw;
            HoldWarning(kRilkoWarnCalibrationInterval, false);
            return false;
        }
    };
    const auto whiteDate = [this, userCal](VeltoDateTime* d) {
        if (userCal == 1) HalvoDevice::GetUserCalibrationDate(d);
        else HalvoDevice::GetWhiteCalibrationDate(d);
    };
    const auto glossDate = [this](VeltoDateTime* d) { HalvoDevice::GetGlossCalibrationDate(d); };
    const bool whiteExpired = expired(whiteDate);
    const bool glossExpired = mode == 0 && expired(glossDate);
    if (!whiteExpired && !glossExpired) {
        HoldWarning(kRilkoWarnCalibrationInterval, false);
        return;
    }
    int enable = 1;
    ReadClearUsingCalibrationInterval(&enable);
    if (enable == 0 || !apply) {
        HoldWarning(kRilkoWarnCalibrationInterval, true);
        return;
    }
    const auto clear = [this](std::uint16_t which) {
        Rilko_2_STSS_13 command;
        command.CalibrationStatusClear->value = which;
        Perform_STSS_13(command);
    };
    if (glossExpired) clear(kClearGloss);
    if (whiteExpired) {
        if (userCal == 1) {
            HoldWarning(kRilkoWarnCalibrationInterval, true);
            return;
        }
        clear(kClearWhite);
    }
    // The dates read again after the clear (their values are not used).
    VeltoDateTime unused{};
    if (glossExpired) glossDate(&unused);
    if (whiteExpired) HalvoDevice::GetWhiteCalibrationDate(&unused);
    HoldWarning(kRilkoWarnCalibrationInterval, true);
}

// ------------------------------------------------------- finder camera
void RilkoDevice2::SetCameraExposureTime(int32_t inTime) {
    camera_protocol2::SetCameraExposureTime<Rilko_2_CAIS_9>(*this, inTime);
}

void RilkoDevice2::GetCameraExposureTime(int32_t* outTime) {
    camera_protocol2::GetCameraExposureTime<Rilko_2_CAIG_9>(*this, outTime);
}

// 0 or 1 (else -9953), whatever the measurement type.
void RilkoDevice2::SetDetectMask(int inEnable) {
    ThrowUnsupportedValueIf(inEnable != 0 && inEnable != 1);
    Rilko_2_MCNS_24 command;
    command.MeasCondDetectMask->value = static_cast<std::uint16_t>(inEnable);
    VeltoDevice::Perform_MCNS_24(command);
}

// ------------------------------------------------------------ latest data
void RilkoDevice2::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ReadLatestSpec<Rilko_2_MSCG_100>(inDataType, outData);
}
void RilkoDevice2::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ReadLatestColor<Rilko_2_MSCG_100>(inDataType, inColorCond, outData);
}
void RilkoDevice2::LoadLatestData() { LoadLatest<Rilko_2_MSCG_100>(); }
