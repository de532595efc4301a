// UlvexDevice: the measurement type, specular component and UV filter with
// their motor waits, the UV-filter reading, the detected target mask and
// the finder-image tables of the camera support, the colour lamp check and
// the camera white balance.  Every check runs before the first command.
#include <vector>

#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "Instrument/Ulvex/UlvexLampCheck.h"

namespace {

// The motor waits: poll step, limit, error.
constexpr MotorWaitLimits kTypeMotor{500, 50000, VELTO_ERROR_MOTOR_TIMEOUT};
constexpr MotorWaitLimits kSpecularMotor{100, 10000, VELTO_ERROR_SPECULAR_MOTOR_TIMEOUT};
constexpr MotorWaitLimits kUvFilterMotor{100, 20000, VELTO_ERROR_MOTOR_TIMEOUT};

// The only UV filter measurement type 1 accepts, and the first value the
// filter does not have.
constexpr std::int32_t kNoUvFilter = 999;
constexpr std::int32_t kUvFilterEnd = 1000;

// Interface target mask (-1: none) <-> the instrument's code.
const ValueMap<std::int32_t, std::uint16_t> kTargetMasks{{0, 2}, {1, 3}, {2, 0}, {3, 1}, {-1, 4}};
// Interface area <-> the lamp check's area code, built when the library loads.
const ValueMap<std::int32_t, std::uint16_t> kLampCheckAreaCodes{{0, 2}, {1, 3}, {2, 0}, {3, 1}};

std::int32_t MeasurementTypeOf(UlvexDevice& device) {
    std::int32_t type = 0;
    device.GetMeasurementType(&type);
    return type;
}

}  // namespace

const ValueMap<std::int32_t, std::uint16_t>& UlvexDevice::LampCheckAreaCodeMap() { return kLampCheckAreaCodes; }

// ------------------------------------------------------- condition setters
void UlvexDevice::SetMeasurementType(int32_t inType) {
    ThrowUnsupportedValueIf(inType != 0 && inType != 1);
    Ulvex_1_MCNS_1 command;
    command.SetParam0_0To1(inType);
    SendCondition(command, &UlvexDevice::Perform_MCNS_1, kTypeMotor);
}

void UlvexDevice::SetSpecularComponent(int32_t inSpecularComponent) {
    ThrowUnsupportedValueIf(inSpecularComponent < 0 || inSpecularComponent > 2);
    if (inSpecularComponent != 0 && MeasurementTypeOf(*this) == 1)
        throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    Ulvex_1_MCNS_3 command;
    command.SetParam0_0To2(inSpecularComponent);
    SendCondition(command, &UlvexDevice::Perform_MCNS_3, kSpecularMotor);
}

// The type rule first: under type 1 only 999 (-9964); then the whole value
// below 1000 (-9992).
void UlvexDevice::SetUvFilter(int32_t inUv) {
    if (inUv != kNoUvFilter && MeasurementTypeOf(*this) == 1) throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    Ulvex_1_MCNS_19 command;
    command.SetParam0_0To999(inUv);
    SendCondition(command, &UlvexDevice::Perform_MCNS_19, kUvFilterMotor);
}

void UlvexDevice::GetUvFilter(int32_t* outUv) {
    ThrowInvalidArgumentIf(outUv == nullptr);
    Ulvex_1_MCNG_19 command;
    Perform_MCNG_19(command);
    if (command.MeasCondUV->value >= kUvFilterEnd) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    *outUv = command.MeasCondUV->value;
}

// --------------------------------------------- target mask, finder tables
void UlvexDevice::GetDetectedMask(int32_t* outArea) { GetTargetMask(outArea); }

void UlvexDevice::GetTargetMask(int* outMask) {
    ThrowInvalidArgumentIf(outMask == nullptr);
    Ulvex_1_STSG_11 command;
    Perform_STSG_11(command);
    *outMask = kTargetMasks.ToInterface(command.TargetMask->value);
}

// Interface area -> radius in pixels of the finder image.
void UlvexDevice::FillAreaRadiusTable(RadiusTable& table) { table.insert({{0, 47}, {1, 41}, {2, 138}, {3, 89}}); }
void UlvexDevice::FillMarkerRadiusTable(RadiusTable& table) { table.insert({{0, 42}, {1, 31}, {2, 133}, {3, 84}}); }

// ------------------------------------------------------------- lamp check
// The reference counts of the check's area, then three flashes under type
// 0, SCI and no UV filter; the three conditions are put back through the
// device's own setters on every way out, the motor waited out first.
void UlvexDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    const std::int32_t type = MeasurementTypeOf(*this);
    std::int32_t specular = 0, uvFilter = 0;
    const Ulvex_1_cget_9 reference = ReadLampCheckReference(&UlvexDevice::Perform_cget_9, 3, &specular, &uvFilter);

    ConditionRestorer restore = ConditionPutBack();
    ulvex_lamp::MeasureColorLamp<Ulvex_1_cmes_0, UlvexDevice>(
        reference.countRef->values, restore,
        [&] {
            restore.Record("measurement type", [this, type] { SetMeasurementType(type); });
            SetMeasurementType(0);
            restore.Record("specular component", [this, specular] { SetSpecularComponent(specular); });
            SetSpecularComponent(0);
            restore.Record("UV filter", [this, uvFilter] { SetUvFilter(uvFilter); });
            SetUvFilter(kNoUvFilter);
        },
        [this](Ulvex_1_cmes_0& flash) { Perform_cmes_0(flash); }, outRatio1, outRatio2, outRatio3);
}

// ------------------------------------------------------------ white balance
void UlvexDevice::SetCameraWhiteBalance(int32_t inParam) {
    Ulvex_1_CAIS_14 command;
    command.SetParam0_0To32767(inParam);
    Perform_CAIS_14(command);
}

void UlvexDevice::GetCameraWhiteBalance(int32_t* outParam) {
    ThrowInvalidArgumentIf(outParam == nullptr);
    Ulvex_1_CAIG_14 command;
    Perform_CAIG_14(command);
    *outParam = command.WhiteBalance->value;
}
