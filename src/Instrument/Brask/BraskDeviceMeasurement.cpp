// BraskDevice: the latest data (the Jekra line's body over Brask_1_MSCG_100),
// the white and user calibration data of a kind 0..3 (the Jekra line's
// bodies; the selector ByKind fills measuring area and data type), the reference output type, the measuring area and the
// wavelength correction.
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Brask/BraskValueMaps.h"
#include "Instrument/Jekra/JekraCalibrationData.h"
#include "Instrument/Jekra/JekraLatestData.h"

namespace {

constexpr LatestDataNames kNames{kBraskDeviceUnit, "BraskDevice::ReadLatestDataSpec",
                                 "BraskDevice::ReadLatestDataColor", kBraskSpectrumPoints};

// Output minus 0 asks for reference output type 1, 1 for 0.
const halvo_codes::CodeTable kOutputMinusCodes{{0, 1}, {1, 0}};

// The calibration data selector: the measuring area and data type of a data
// command from the kind 0..3, the values in field 2.
struct ByKind {
    template <class Command> static void Select(Command& command, std::int32_t kind) {
        command.MeasCondArea->value = brask_maps::CalDataTypeToMeasCondAreaMap().ToInstrument(kind);
        command.DataType->value = brask_maps::CalDataTypeToDataTypeMap().ToInstrument(kind);
    }
    template <class Command> static void SetValues(Command& command, const std::vector<double>& values) {
        command.SetParamArray2_50To150(values);
    }
};

}  // namespace

// ------------------------------------------------------------- latest data
void BraskDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    jekra_latest::ReadSpec(*this, &BraskDevice::Perform_MSCG_100, kNames, inDataType, outData);
}

void BraskDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    jekra_latest::ReadColor(*this, &BraskDevice::Perform_MSCG_100, kNames, inDataType, inColorCond, outData);
}

void BraskDevice::LoadLatestData() { jekra_latest::Load(*this, &BraskDevice::Perform_MSCG_100); }

// -------------------------------------------------------- calibration data
JEKRA_CALIBRATION_DATA_DEFINITIONS(BraskDevice, ByKind)
void BraskDevice::Perform_UDTG_2(Brask_1_UDTG_2& command) { VeltoDevice::Perform_UDTG_2(command); }

// ------------------------------------------------------ measuring settings
void BraskDevice::SetOutputMinus(int inEnable) {
    SetSetting(&BraskDevice::Perform_MCNS_25, &InstrumentCommand::SetParam0_0To1, inEnable, &kOutputMinusCodes);
}

void BraskDevice::GetOutputMinus(int* outEnable) {
    GetSetting(&BraskDevice::Perform_MCNG_25, &Brask_1_MCNG_25::MeasCondRefOutputType, outEnable, &kOutputMinusCodes);
}

void BraskDevice::GetMeasurementArea(int32_t* outArea) { HalvoDevice::GetMeasurementArea(outArea); }

void BraskDevice::SetWavelengthCorrection(int32_t inEnable) {
    SetSetting(&BraskDevice::Perform_WLCS_0, &InstrumentCommand::SetParam0_0To1, inEnable, &halvo_codes::kSameOffOn);
}

// An instrument value without an interface value is refused as unsupported.
void BraskDevice::GetWavelengthCorrection(int32_t* outEnable) {
    ThrowInvalidArgumentIf(outEnable == nullptr);
    Brask_1_WLCG_0 command;
    Perform_WLCG_0(command);
    ThrowUnsupportedValueIf(command.WaveCalEnable->value > 1);
    *outEnable = command.WaveCalEnable->value;
}
