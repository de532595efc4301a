// LodrixDevice: calibration status, the three calibrations, the date of the
// last zero calibration and the measurement mode.
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"

namespace {

// Instrument calibration state -> interface status (2 and 3 are the
// white-done and all-done states).
const ValueMap<std::int32_t, std::uint16_t> kCalibrationStatus{
    {0, 0},
    {1, 1},
    {4, 2},
    {3, 3},
};
// Status 1 with user calibration in use: the user calibration is missing.
constexpr std::int32_t kUserCalibrationMissing = 5;

enum CalibrationType : std::uint16_t { kZero = 0, kWhite = 1, kUser = 2 };

}  // namespace

void LodrixDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    ThrowInvalidArgumentIf(outCalStatus == nullptr);
    Lodrix_1_STSG_4 status;
    Perform_STSG_4(status);
    *outCalStatus = kCalibrationStatus.ToInterface(status.CalibrationStatus->value);
    if (*outCalStatus != 1) return;
    Lodrix_1_CLSG_6 user;
    Perform_CLSG_6(user);
    if (user.UserCalEnable->value == 1) *outCalStatus = kUserCalibrationMissing;
    else if (user.UserCalEnable->value != 0) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
}

#define LODRIX1_CALIBRATION(NAME, TYPE)            \
    void LodrixDevice::NAME() {                    \
        Lodrix_1_CALB_0 calibration;               \
        calibration.CalibrationType->value = TYPE; \
        Perform_CALB_0(calibration);               \
    }
LODRIX1_CALIBRATION(PerformZeroCalibration, kZero)
LODRIX1_CALIBRATION(PerformWhiteCalibration, kWhite)
LODRIX1_CALIBRATION(PerformUserCalibration, kUser)
#undef LODRIX1_CALIBRATION

// The type argument is not used: the instrument keeps one zero calibration.
// An invalid date (all zeros included) is -9975 with the raw values kept.
void LodrixDevice::GetZeroCalibrationDate(int32_t /*inType*/, VeltoDateTime* outDate) {
    ThrowInvalidArgumentIf(outDate == nullptr);
    Lodrix_1_STSG_6 date;
    Perform_STSG_6(date);
    CopyReplyDate(date, outDate);
    const bool valid = !(outDate->year == 0 && outDate->month == 0) && outDate->month >= 1 && outDate->month <= 12 &&
                       outDate->day >= 1 && outDate->day <= 31 && outDate->hour <= 23 && outDate->minute <= 59 &&
                       outDate->second <= 59;
    if (!valid) throw VeltoException(VELTO_ERROR_NO_ZERO_CALIBRATION);
    outDate->year += 2000;
}

// Modes 1 and 3 travel as 0 and 1 (-9953 for any other before anything is
// sent, -9952 for a reply code without a mode).
void LodrixDevice::SetMeasurementMode(int32_t inMode) {
    Lodrix_1_MCNS_4 mode;
    mode.SetParam0_0To1(LodrixMeasModeTable().ToInstrument(inMode));
    Perform_MCNS_4(mode);
}

void LodrixDevice::GetMeasurementMode(int32_t* outMode) {
    ThrowInvalidArgumentIf(outMode == nullptr);
    Lodrix_1_MCNG_4 mode;
    Perform_MCNG_4(mode);
    *outMode = LodrixMeasModeTable().ToInterface(mode.MeasCondMode->value);
}
