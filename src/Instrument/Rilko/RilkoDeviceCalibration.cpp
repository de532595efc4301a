// RilkoDevice: the four calibrations, each followed by its date written
// from the device clock in UTC and the interval warning, and the zero and
// gloss dates read back in local time.
#include "Instrument/Rilko/RilkoDates.h"
#include "Instrument/Rilko/RilkoDevice.h"

namespace {

enum CalibrationType : std::uint16_t { kZero = 0, kWhite = 1, kUser = 2, kGloss = 3 };

// The first date field of STSS_6 (after CalibrationType).
constexpr std::size_t kZeroDateField = 1;

}  // namespace

// A calibration command of one type; a failure ends the operation before
// its date is written.
void RilkoDevice::Calibrate(std::uint16_t type) {
    Rilko_1_CALB_0 calibration;
    calibration.CalibrationType->value = type;
    VeltoDevice::Perform_CALB_0(calibration);
}

void RilkoDevice::PerformZeroCalibration() {
    Calibrate(kZero);
    WriteZeroCalibrationDate();
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void RilkoDevice::PerformWhiteCalibration() {
    Calibrate(kWhite);
    WriteWhiteCalibrationDate();
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetZeroCalibrationDateWithoutType1(int32_t inType, VeltoDateTime* outDate) {
    ThrowUnsupportedValueIf(inType == 1);
    RilkoDevice::GetZeroCalibrationDate(inType, outDate);
}

void RilkoDevice::PerformGlossCalibration() {
    Calibrate(kGloss);
    WriteGlossCalibrationDate();
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::PerformUserCalibration() {
    Calibrate(kUser);
    WriteUserCalibrationDate();
    UpdateCalibrationIntervalWarning(false);
}

// Mode 0 (colour and gloss) stamps both zero dates, type 1 first; mode 1
// (colour only) the colour one.
void RilkoDevice::WriteZeroCalibrationDate() {
    std::int32_t mode = 0;
    GetMeasurementMode(&mode);
    ThrowUnsupportedValueIf(mode != 0 && mode != 1);
    Rilko_1_STSS_6 stamp;
    const VeltoDateTime now = CurrentUtcDate();
    SetFluCoefDate(stamp, &now, kZeroDateField);
    if (mode == 0) {
        stamp.CalibrationType->value = 1;
        Perform_STSS_6(stamp);
    }
    stamp.CalibrationType->value = 0;
    Perform_STSS_6(stamp);
}

void RilkoDevice::WriteWhiteCalibrationDate() {
    Rilko_1_STSS_7 stamp = WithCurrentUtcDate(Rilko_1_STSS_7{});
    Perform_STSS_7(stamp);
}
void RilkoDevice::WriteGlossCalibrationDate() {
    Rilko_1_STSS_9 stamp = WithCurrentUtcDate(Rilko_1_STSS_9{});
    Perform_STSS_9(stamp);
}
void RilkoDevice::WriteUserCalibrationDate() {
    Rilko_1_STSS_8 stamp = WithCurrentUtcDate(Rilko_1_STSS_8{});
    Perform_STSS_8(stamp);
}

void RilkoDevice::GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) {
    HalvoDevice::GetZeroCalibrationDate(inType, outDate);
    UtcToLocalDate(outDate);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetGlossCalibrationDate(VeltoDateTime* outDate) {
    HalvoDevice::GetGlossCalibrationDate(outDate);
    UtcToLocalDate(outDate);
    UpdateCalibrationIntervalWarning(false);
}
