// VardixDevice: the measurement area, specular component and UV filter with
// their motor waits, the colour lamp check, the pointer (its two lights
// and the mark's centre) and the answers to the camera support: the
// detected target mask, the mask detection, the finder-image radii and the
// exposure of the pointer adjustment.  Every check runs before the first
// command.
#include <vector>

#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Ulvex/UlvexLampCheck.h"
#include "Instrument/Vardix/VardixDevice.h"
#include "Platform/Camera/QorImageCorrection.h"

namespace {

// The motor waits: poll step, limit, error.
constexpr MotorWaitLimits kAreaMotor{500, 50000, VELTO_ERROR_MOTOR_TIMEOUT};
constexpr MotorWaitLimits kSpecularMotor{100, 10000, VELTO_ERROR_SPECULAR_MOTOR_TIMEOUT};
constexpr MotorWaitLimits kUvFilterMotor{100, 20000, VELTO_ERROR_MOTOR_TIMEOUT};

constexpr std::int32_t kNoUvFilter = 999;

// Interface value <-> the instrument's code.
const ValueMap<std::int32_t, std::uint16_t> kAreas{{1, 0}, {4, 1}};
const ValueMap<std::int32_t, std::uint16_t> kTargetMasks{{1, 0}, {4, 1}, {-1, 2}};
const ValueMap<std::int32_t, std::uint16_t> kSpecularComponents{{0, 0}, {1, 1}, {2, 2}};
const ValueMap<std::int32_t, std::uint16_t> kPointerSwitches{{0, 0}, {1, 1}};
// Interface area <-> the lamp check's area code, built when the library
// loads: both areas check the one reference set.
const ValueMap<std::int32_t, std::uint16_t> kLampCheckAreaCodes{{1, 0}, {4, 0}};

// The finder image is kFinderSide (480) pixels square
// (Platform/Camera/QorImageCorrection.h); both areas draw a circle of 47.
constexpr int kAreaRadius = 47;

}  // namespace

const ValueMap<std::int32_t, std::uint16_t>& VardixDevice::LampCheckAreaCodeMap() { return kLampCheckAreaCodes; }

// ------------------------------------------------------- condition setters
void VardixDevice::SetMeasurementArea(int32_t inArea) {
    Vardix_1_MCNS_2 command;
    command.SetParam0_0To1(kAreas.ToInstrument(inArea));
    SendCondition(command, &VardixDevice::Perform_MCNS_2, kAreaMotor);
}

void VardixDevice::GetMeasurementArea(int32_t* outArea) {
    ThrowInvalidArgumentIf(outArea == nullptr);
    Vardix_1_MCNG_2 command;
    Perform_MCNG_2(command);
    *outArea = kAreas.ToInterface(command.MeasCondArea->value);
}

void VardixDevice::SetSpecularComponent(int32_t inSpecularComponent) {
    Vardix_1_MCNS_3 command;
    command.SetParam0_0To2(kSpecularComponents.ToInstrument(inSpecularComponent));
    SendCondition(command, &VardixDevice::Perform_MCNS_3, kSpecularMotor);
}

// The whole value below 1000 (-9992); no measurement type to consult.
void VardixDevice::SetUvFilter(int32_t inUv) {
    Vardix_1_MCNS_19 command;
    command.SetParam0_0To999(inUv);
    SendCondition(command, &VardixDevice::Perform_MCNS_19, kUvFilterMotor);
}

// ------------------------------------------------------------- lamp check
// The reference counts of the check's area, then the three flashes under
// SCI and no UV filter; both conditions are put back through the device's
// own setters on every way out, the motor waited out first.
void VardixDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t specular = 0, uvFilter = 0;
    const Vardix_1_cget_9 reference = ReadLampCheckReference(&VardixDevice::Perform_cget_9, 0, &specular, &uvFilter);

    ConditionRestorer restore = ConditionPutBack();
    ulvex_lamp::MeasureColorLamp<Vardix_1_cmes_0, VardixDevice>(
        reference.countRef->values, restore,
        [&] {
            restore.Record("specular component", [this, specular] { SetSpecularComponent(specular); });
            SetSpecularComponent(0);
            restore.Record("UV filter", [this, uvFilter] { SetUvFilter(uvFilter); });
            SetUvFilter(kNoUvFilter);
        },
        [this](Vardix_1_cmes_0& flash) { Perform_cmes_0(flash); }, outRatio1, outRatio2, outRatio3);
}

// ------------------------------------------------------------------ pointer
// The two lights are never on together; both switches are checked before
// the LED's is sent, the mark's follows it.
void VardixDevice::SetPointerEnable(int32_t inEnable, int32_t inFrameEnable) {
    ThrowUnsupportedValueIf(inEnable == 1 && inFrameEnable == 1);
    Vardix_1_DEVS_20 led;
    led.SetParam0_0To1(kPointerSwitches.ToInstrument(inEnable));
    Vardix_1_DEVS_21 mark;
    mark.SetParam0_0To1(kPointerSwitches.ToInstrument(inFrameEnable));
    Perform_DEVS_20(led);
    Perform_DEVS_21(mark);
}

void VardixDevice::GetPointerStatus(int32_t* outLed, int32_t* outMark) {
    ThrowInvalidArgumentIf(outLed == nullptr || outMark == nullptr);
    Vardix_1_DEVG_20 led;
    Perform_DEVG_20(led);
    Vardix_1_DEVG_21 mark;
    Perform_DEVG_21(mark);
    *outLed = led.PointerLEDStatus->value == 1 ? 1 : 0;
    *outMark = mark.PointerMarkStatus->value == 1 ? 1 : 0;
}

// Each coordinate checked on its whole value, 0..479 (-9992 otherwise,
// nothing sent), before it is narrowed to the unsigned 16 bits of DEVS_22:
// 65546 is refused, not sent as 10.
void VardixDevice::SetPointerCenterPosition(int32_t inPosX, int32_t inPosY) {
    Vardix_1_DEVS_22 command;
    command.SetCheckedArray(0, {static_cast<double>(inPosX), static_cast<double>(inPosY)}, 0, kFinderSide - 1);
    Perform_DEVS_22(command);
}

void VardixDevice::GetPointerCenterPosition(int32_t* outPosX, int32_t* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Vardix_1_DEVG_22 command;
    Perform_DEVG_22(command);
    *outPosX = command.PointerMarkPosition->values[0];
    *outPosY = command.PointerMarkPosition->values[1];
}

// ----------------------------------------------------- camera support
void VardixDevice::GetTargetMask(int* outMask) {
    ThrowInvalidArgumentIf(outMask == nullptr);
    Vardix_1_STSG_11 command;
    Perform_STSG_11(command);
    *outMask = kTargetMasks.ToInterface(command.TargetMask->value);
}

// 1 switches the detection on, any other value off.
void VardixDevice::SetDetectMask(int inEnable) {
    Vardix_1_MCNS_24 command;
    command.MeasCondDetectMask->value = inEnable == 1 ? 1 : 0;
    VeltoDevice::Perform_MCNS_24(command);
}

void VardixDevice::FillAreaRadiusTable(RadiusTable& table) {
    table[1] = kAreaRadius;
    table[4] = kAreaRadius;
}
// This model draws no area marker.
void VardixDevice::FillMarkerRadiusTable(RadiusTable& table) { (void)table; }

void VardixDevice::GetExposureTimeForAdjustment(int* outExposure) {
    ThrowInvalidArgumentIf(outExposure == nullptr);
    Vardix_1_CAIG_13 command;
    Perform_CAIG_13(command);
    *outExposure = command.ExposureTime_ForAdjustment->value;
}
