// RilkoDevice: device-class rows, code tables, capability rows, the
// senders, the default map, the calibration status and the connect step.
#include "Instrument/Rilko/RilkoDevice.h"

#include <array>
#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/Rilko/QorCameraSupportRilko.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Rilko/MotorWait.h"

namespace {

// Protocol version 1 of the Rilko product, also sold as Sultor.
const DeviceClassRegistration kRilkoRows{
    {"Rilko", 1, MakeDevice<QorCameraSupportDevice<RilkoDevice>>},
    {"Sultor", 1, MakeDevice<QorCameraSupportDevice<RilkoDevice>>},
};

using Row = halvo_codes::CodeTable::Row;
// Each pair is the interface value, then the instrument code, so interface area 2 travels as code
// 0. Area 10 of the capability list has no row here.
constexpr Row kAreaRows[] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}};
constexpr Row kOffOnRows[] = {{0, 0}, {1, 1}};
constexpr Row kSpecularRows[] = {{0, 0}, {1, 1}, {2, 2}};
// The row order is also the order in which the UV capability lists its settings, so moving a row
// changes that list.
constexpr Row kUvRows[] = {{0, 0}, {7, 3}, {8, 4}, {15, 5}, {16, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}};

// The interface column of a code table, in row order (a capability list).
template <std::size_t N>
constexpr std::array<std::int32_t, N> InterfaceColumn(const Row (&rows)[N]) {
    std::array<std::int32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = rows[i].value;
    return out;
}
// Derived from the code table, so a UV setting added there appears in the capability row without a
// second edit.
constexpr auto kUvSettings = InterfaceColumn(kUvRows);

constexpr std::int32_t kFunctionCodes[] = {1000, 1010, 1020, 1030, 1070, 1071, 1072, 1073, 1074, 1075,
                                           1076, 1077, 1078, 1100, 1101, 1102, 1104, 1106, 1109, 1551};

constexpr CapabilityRow kRows[] = {
    {CAP_UV_ADJUST_COND, kCapValues<0, 1, 2, 3, 4, 5>},
    {CAP_RESERVED_2, kCapValues<0, 1>},
    {CAP_MEAS_AREA, kCapValues<0, 1, 2, 3, 10>},
    {CAP_MEAS_TYPE, kCapValues<0, 1>},
    {CAP_MEAS_MODE, kCapValues<0, 1>},
    {CAP_UV, kUvSettings},
    // not supported
    {CAP_MANU_AVERAGE_TIMES, {}},
    {CAP_MANU_AVERAGE_SAVE_MODE, {}},
    {CAP_SMC_ENABLE, {}},
    {CAP_SMC_THRESHOLD, {}},
    {CAP_SMC_TIMES, {}},
    {CAP_DISPLAY_TYPE, {}},
    {CAP_OBSERVER_0, {}},
    {CAP_OBSERVER_1, {}},
    {CAP_ILLUMINANT_0, {}},
    {CAP_ILLUMINANT_1, {}},
    {CAP_COLOR_SPACE, {}},
    {CAP_EQUATION, {}},
    {CAP_CUSTOM_INDEX, {}},
    {CAP_SAMPLE, {}},
    {CAP_TARGET, {}},
    {CAP_TARGET_FILTER, {}},
    {CAP_TARGET_PROTECT, {}},
    {CAP_TOLERANCE_ITEM, {}},
    {CAP_PARAMETRIC, {}},
    {CAP_WARNING_LEVEL, {}},
    {CAP_INSTRUMENT_MODE, {}},
    {CAP_USER_TYPE, {}},
    {CAP_AUTO_PRINT, {}},
    {CAP_BRIGHTNESS, {}},
    {CAP_SCREEN_DIRECTION, {}},
    {CAP_SOUND, {}},
    {CAP_ZERO_CALIBRATION_SKIP, {}},
    {CAP_DATE_FORMAT, {}},
    {CAP_LANGUAGE, {}},
    {CAP_POWER_SAVING, {}},
    {CAP_WIRELESS, {}},
    {CAP_FUNCTION, kFunctionCodes},
};

template <std::size_t N>
halvo_codes::CodeTable TableOf(const Row (&rows)[N]) {
    return halvo_codes::CodeTable(std::vector<Row>(std::begin(rows), std::end(rows)));
}

}  // namespace

// The rows themselves are local to this file; the extern declaration in the header gives this span
// the external linkage that a const object lacks by default.
const std::span<const CapabilityRow> kRilkoCapabilityRows = kRows;

// The table is built on the first call, under the language's thread-safe initialisation of local
// statics, and later calls return the same object. The other table functions with a static of
// their own work alike.
const halvo_codes::CodeTable& RilkoAreaTable() {
    static const auto& table = KeptForever(TableOf(kAreaRows));
    return table;
}
const halvo_codes::CodeTable& RilkoTypeTable() {
    static const auto& table = KeptForever(TableOf(kOffOnRows));
    return table;
}
// Mode and finder power borrow the type table, so a change to kOffOnRows reaches all three
// conditions.
const halvo_codes::CodeTable& RilkoModeTable() { return RilkoTypeTable(); }
const halvo_codes::CodeTable& RilkoSpecularTable() {
    static const auto& table = KeptForever(TableOf(kSpecularRows));
    return table;
}
const halvo_codes::CodeTable& RilkoUvTable() {
    static const auto& table = KeptForever(TableOf(kUvRows));
    return table;
}
const halvo_codes::CodeTable& RilkoFinderPowerTable() { return RilkoTypeTable(); }

RilkoDevice::RilkoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kRilkoCapabilityRows);
}

void RilkoDevice::BuildOfflineMap() { BuildOfflineMap_RilkoDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define RILKO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void RilkoDevice::Perform_##CODE(Rilko_1_##CODE& command) { PerformUntraced(command, TIMEOUT); }
// Expands to one member function per listed command, each passing the time-out of its own row:
// 50000 for MCNS_1, -1 for the others. A new sender needs only a new row in the list, since the
// declarations come from it too.
RILKO1_SENDERS(RILKO1_DEFINE_SENDER)
#undef RILKO1_DEFINE_SENDER
#define RILKO2_DEFINE_SENDER(CODE) \
    void RilkoDevice::Perform_##CODE(Rilko_2_##CODE& command) { PerformUntraced(command); }
RILKO2_SENDERS(RILKO2_DEFINE_SENDER)
#undef RILKO2_DEFINE_SENDER

// ------------------------------------------------------------- class frame
// The connect-time checks, in this order; an exception ends the step.
void RilkoDevice::PostConnect() {
    // All three calls are virtual, so a derived class's own version runs here. If the first
    // throws, neither warning is evaluated.
    CheckFirstPowerOn();
    UpdateAnnualCalibrationWarning();
    UpdateCalibrationIntervalWarning(true);
}

// The base status; a calibrated status (3 or 4) becomes 4 when the
// calibration interval has run out.
void RilkoDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    HalvoDevice::GetCalibrationStatus(outCalStatus);
    // Any other status is returned as the base gave it, without evaluating the interval, so the
    // warning bits keep their earlier state.
    if (*outCalStatus != 3 && *outCalStatus != 4) return;
    // Has to come before the test below, which reads the bit this call sets or clears. With a base
    // status of 3 and an expired interval, bit 0x2 is set and the caller gets 4; a base status of
    // 4 stays 4 even when the bit is clear.
    UpdateCalibrationIntervalWarning(false);
    if ((WarningWord.load() & kRilkoWarnCalibrationInterval) != 0) *outCalStatus = 4;
}

// The instrument has no settings-only reset.
void RilkoDevice::ResetSetting() { HalvoDevice::ResetSettingAndData(); }

// The measurement image is the camera support's.
void RilkoDevice::GetMeasurementImage(VeltoFinderImage* /*outImage*/) {}

// Only the named bits change, so other warnings survive: clearing 0x2 from 0xA leaves 0x8. Both
// words must get the same change, or a cleared warning could remain in one of them.
void RilkoDevice::HoldWarning(std::int32_t bits, bool set) {
    if (set) {
        WarningWord.fetch_or(bits);
        HeldWarningWord.fetch_or(bits);
    } else {
        WarningWord.fetch_and(~bits);
        HeldWarningWord.fetch_and(~bits);
    }
}

std::uint16_t RilkoDevice::ReadConditionMotor() {
    Rilko_1_STSG_10 motor;
    // The qualified name selects the shared sender even if a class nearer to this one declares a
    // sender of the same code.
    VeltoDevice::Perform_STSG_10(motor);
    return motor.Motor_Control_Area->value;
}

void RilkoDevice::WaitForConditionMotor() {
    // Any non-zero state counts as moving, and the motor is read before the first sleep, so a
    // motor at rest costs one read and no delay. With the default limits the 100th sleep of 500 ms
    // reaches 50000 ms and ends the wait with the time-out exception.
    WaitForMotor([this] { return ReadConditionMotor() != 0; });
}

// Must be called before the setter sends anything, so that a refused change leaves the instrument
// as it was. The type is read even when allowed is true, so a failure of that read reaches the
// caller in either case. Under type 0 the flag has no effect.
void RilkoDevice::RefuseUnderTypeOne(bool allowed) {
    int32_t type = 0;
    GetMeasurementType(&type);
    if (type == 1 && !allowed) throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
}
