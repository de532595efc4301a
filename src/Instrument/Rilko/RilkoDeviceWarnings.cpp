// RilkoDevice: the checks that run when the instrument is connected: the
// first power-on, the annual-calibration warnings (0x4 due within the last
// month, 0x8 overdue) and the calibration-interval warning (0x2).
//
// Failures: a link or encoding failure (return code 10 or 100) always
// reaches the caller.  The power-on and annual checks end quietly on any
// other instrument error (VeltoErrorException) and let every other
// exception pass; the interval check ends quietly on every other
// exception, and clears 0x2 when a calibration has no date (code 130).
#include "Instrument/Rilko/RilkoDates.h"
#include "Instrument/Rilko/RilkoDevice.h"

namespace {

constexpr int kLinkFailure = 10;
constexpr int kEncodingFailure = 100;
constexpr int kNoCalibrationDate = 130;

bool MustReachCaller(int returnCode) { return returnCode == kLinkFailure || returnCode == kEncodingFailure; }

// The earlier of two dates; equal dates take the first.
const VeltoDateTime& Earlier(const VeltoDateTime& a, const VeltoDateTime& b) {
    return CompareDates(b, a) < 0 ? b : a;
}

}  // namespace

// A new instrument (power-on flag 0): the first power-on date in UTC, the
// annual-calibration period started now (local time), then the flag.
void RilkoDevice::CheckFirstPowerOn() {
    try {
        Rilko_1_MTRG_1 flag;
        Perform_MTRG_1(flag);
        if (flag.PowerOnFlag->value != 0) return;
        Rilko_1_MTRS_2 date = WithCurrentUtcDate(Rilko_1_MTRS_2{});
        Perform_MTRS_2(date);
        const VeltoDateTime start = CurrentLocalDate();
        SetAnnualCalibrationDate(&start);
        Rilko_1_MTRS_1 set;
        set.SetParam0_0To1(1);
        Perform_MTRS_1(set);
    } catch (const VeltoErrorException& e) {
        if (MustReachCaller(ReturnCodeFromExceptionCode(e.GetCode()))) throw;
    }
}

// The annual check against the local date.
void RilkoDevice::UpdateAnnualCalibrationWarning() { UpdateAnnualCalibrationWarningOn(CurrentLocalDate()); }

// Today (at 00:00:00) after start + interval: 0x8; after start + interval
// - 1 month: 0x4; annual calibration off: the bits stay.
void RilkoDevice::UpdateAnnualCalibrationWarningOn(VeltoDateTime today) {
    try {
        int enabled = 0;
        GetAnnualCalibration(&enabled);
        if (enabled == 0) return;
        VeltoDateTime start{};
        GetAnnualCalibrationDate(&start);
        int months = 0;
        GetAnnualCalibrationInterval(&months);
        today.hour = today.minute = today.second = 0;
        HoldWarning(kRilkoWarnAnnualDueSoon | kRilkoWarnAnnualOverdue, false);
        if (CompareDates(today, AddMonths(start, months)) > 0) {
            HoldWarning(kRilkoWarnAnnualOverdue, true);
            return;
        }
        if (CompareDates(today, AddMonths(start, months - 1)) > 0) HoldWarning(kRilkoWarnAnnualDueSoon, true);
    } catch (const VeltoErrorException& e) {
        if (MustReachCaller(ReturnCodeFromExceptionCode(e.GetCode()))) throw;
    }
}

// Now (UTC) after the reference calibration date (as the instrument keeps
// it) plus the interval in hours: 0x2; interval 0: cleared.  The reference
// is the user-calibration date while user calibration is on, else the
// white one; in mode 0 the gloss date when it is older.  Both argument
// values behave alike here.
void RilkoDevice::UpdateCalibrationIntervalWarning(bool /*atConnect*/) {
    GuardIntervalWarning([this] {
        int32_t mode = 0;
        GetMeasurementMode(&mode);
        if (mode != 0 && mode != 1) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
        VeltoDateTime gloss{};
        if (mode == 0) HalvoDevice::GetGlossCalibrationDate(&gloss);
        const VeltoDateTime colour = ColourCalibrationReference();
        HoldIntervalWarningFrom(mode == 0 ? Earlier(gloss, colour) : colour);
    });
}

VeltoDateTime RilkoDevice::ColourCalibrationReference() {
    int32_t userEnabled = 0;
    GetUserCalibrationEnable(&userEnabled);
    VeltoDateTime colour{};
    if (userEnabled == 1) HalvoDevice::GetUserCalibrationDate(&colour);
    else HalvoDevice::GetWhiteCalibrationDate(&colour);
    return colour;
}

void RilkoDevice::HoldIntervalWarningFrom(const VeltoDateTime& reference) {
    int hours = 0;
    GetCalibrationInterval(&hours);
    if (hours == 0) {
        HoldWarning(kRilkoWarnCalibrationInterval, false);
        return;
    }
    const bool overdue = CompareDates(GetCurrentUtcDateTime(), AddHoursToDate(reference, hours)) > 0;
    HoldWarning(kRilkoWarnCalibrationInterval, overdue);
}

void RilkoDevice::IntervalWarningFailed(const VeltoException& e) {
    const int returnCode = ReturnCodeFromExceptionCode(e.GetCode());
    if (returnCode == kNoCalibrationDate) HoldWarning(kRilkoWarnCalibrationInterval, false);
    if (MustReachCaller(returnCode)) throw;
}
