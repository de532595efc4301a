// QuibraDevice: the calibration status, the calibration-interval warning,
// the calibration command RilkoDevice's calibration bodies send for this
// class, the zero date written, the zero-calibration date read back in
// local time, and the traceability of the latest measurement.
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Rilko/RilkoDates.h"
#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Instrument/Traceability/TraceabilityOperations.h"

namespace {

enum CalibrationType : std::uint16_t { kZero = 0, kWhite = 1, kUser = 2 };

// The instrument's status code 0..3 in interface form (-9952 for another).
std::int32_t InterfaceStatus(std::uint16_t code) {
    static constexpr std::int32_t kStatus[] = {0, 1, 4, 3};
    if (code >= std::size(kStatus)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return kStatus[code];
}

}  // namespace

// ------------------------------------------------------ calibration status
// 1 becomes 5 while user calibration is on; 3 (and 4) becomes 4 when the
// calibration interval has run out.
void QuibraDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    ThrowInvalidArgumentIf(outCalStatus == nullptr);
    Quibra_1_STSG_4 status;
    Perform_STSG_4(status);
    std::int32_t result = InterfaceStatus(status.CalibrationStatus->value);
    if (result == 1) {
        Quibra_1_CLSG_6 user;
        Perform_CLSG_6(user);
        const std::uint16_t enabled = user.UserCalEnable->value;
        if (enabled > 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
        if (enabled == 1) result = 5;
    }
    if (result == 3 || result == 4) {
        UpdateCalibrationIntervalWarning(false);
        if ((WarningWord.load() & kRilkoWarnCalibrationInterval) != 0) result = 4;
    }
    *outCalStatus = result;
}

// ------------------------------------------------- interval warning
// RilkoDevice's evaluation against the colour reference alone (no gloss
// date); its failures handled as RilkoDevice handles them.  The argument is
// not used.
void QuibraDevice::UpdateCalibrationIntervalWarning(bool /*atConnect*/) {
    GuardIntervalWarning([this] { HoldIntervalWarningFrom(ColourCalibrationReference()); });
}

// ------------------------------------------------------------ calibrations
// A failed calibration command ends the operation before its date is
// written.
void QuibraDevice::Calibrate(std::uint16_t type) {
    Quibra_1_CALB_0 calibration;
    calibration.CalibrationType->value = type;
    VeltoDevice::Perform_CALB_0(calibration);
}

// The zero-calibration date from the device clock in UTC.
void QuibraDevice::WriteZeroCalibrationDate() {
    Quibra_1_STSS_6 stamp = ZeroCalibrationStamp<Quibra_1_STSS_6>();
    Perform_STSS_6(stamp);
}

// --------------------------------------------------------- zero date
void QuibraDevice::GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) {
    GetZeroCalibrationDateWithoutType1(inType, outDate);
}

// ------------------------------------ traceability of the latest measurement
// RilkoDevice's body over Rilko_1_MSCG_15 without the gloss and
// UV-calibration parts: the properties it would read there are not offered
// by this model (-9956), and would fail the whole call.
VELTO_TRACEABILITY_BINDING(QuibraDevice, "Instrument/QuibraDevice", static constexpr bool kGlossTables = false;
                           static constexpr bool kDiagnosisTables = true;)

void QuibraDevice::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    traceability::GetForMeasurement<Traceability, Rilko_1_MSCG_15>(*this, outTraceability);
}
