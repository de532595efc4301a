// RilkoDevice: the measurement conditions, their rules and the finder
// power.  Measurement type 1 allows only mode 1, area 2, specular component
// 0 and UV setting 0; a change that breaks the rule is refused with -9964
// before anything is sent.  An area or type change waits for the condition
// motor; every change then updates the calibration-interval warning.
#include "Instrument/Rilko/RilkoDevice.h"

namespace {
// The area whose code the instrument reports for type 1.
constexpr std::int32_t kTypeOneArea = 2;
}  // namespace

void RilkoDevice::SetMeasurementArea(int32_t inArea) {
    // The automatic area (10) is the camera support's.
    const std::int32_t code = RilkoAreaTable().ToInstrument(inArea);
    RefuseUnderTypeOne(inArea == kTypeOneArea);
    Rilko_1_MCNS_2 command;
    command.SetParam0_0To3(code);
    Perform_MCNS_2(command);
    WaitForConditionMotor();
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetMeasurementArea(int32_t* outArea) {
    GetSetting(&RilkoDevice::Perform_MCNG_2, &Rilko_1_MCNG_2::MeasCondArea, outArea, &RilkoAreaTable());
}

void RilkoDevice::SetMeasurementType(int32_t inType) {
    const std::int32_t code = RilkoTypeTable().ToInstrument(inType);
    int32_t mode = 0;
    GetMeasurementMode(&mode);
    if (inType == 1 && mode != 1) throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    Rilko_1_MCNS_1 command;
    command.SetParam0_0To1(code);
    Perform_MCNS_1(command);
    WaitForConditionMotor();
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetMeasurementType(int32_t* outType) {
    GetSetting(&RilkoDevice::Perform_MCNG_1, &Rilko_1_MCNG_1::MeasCondType, outType, &RilkoTypeTable());
}

void RilkoDevice::SetMeasurementMode(int32_t inMode) {
    const std::int32_t code = RilkoModeTable().ToInstrument(inMode);
    RefuseUnderTypeOne(inMode == 1);
    Rilko_1_MCNS_4 command;
    command.SetParam0_0To1(code);
    Perform_MCNS_4(command);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetMeasurementMode(int32_t* outMode) {
    GetSetting(&RilkoDevice::Perform_MCNG_4, &Rilko_1_MCNG_4::MeasCondMode, outMode, &RilkoModeTable());
}

void RilkoDevice::SetSpecularComponent(int32_t inSpecularComponent) {
    const std::int32_t code = RilkoSpecularTable().ToInstrument(inSpecularComponent);
    RefuseUnderTypeOne(inSpecularComponent == 0);
    Rilko_1_MCNS_3 command;
    command.SetParam0_0To2(code);
    Perform_MCNS_3(command);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::SetUv(int32_t inUv) {
    const std::int32_t code = RilkoUvTable().ToInstrument(inUv);
    RefuseUnderTypeOne(inUv == 0);
    Rilko_1_MCNS_19 command;
    command.SetParam0_0To10(code);
    VeltoDevice::Perform_MCNS_19(command);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetUv(int32_t* outUv) {
    GetSetting(&RilkoDevice::Perform_MCNG_19, &Rilko_1_MCNG_19::MeasCondUV, outUv, &RilkoUvTable());
}

void RilkoDevice::SetFinderEnable(int32_t inEnable) {
    SetSetting(&RilkoDevice::Perform_CAIS_3, &InstrumentCommand::SetParam0_0To1, inEnable, &RilkoFinderPowerTable());
}

// The finder image is the camera support's; a null record is refused.
void RilkoDevice::GetFinderImage(VeltoFinderImage* outImage) { ThrowInvalidArgumentIf(outImage == nullptr); }

void RilkoDevice::GetDetectedMask(int32_t* outArea) { ReadDetectedMask<Rilko_1_MCNG_24>(*this, outArea); }
