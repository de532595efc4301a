// BraskDevice: the latest data (the Jekra line's body over Brask_1_MSCG_100),
// the white and user calibration data of a kind 0..3 (measuring area and
// data type), the reference output type, the measuring area and the
// wavelength correction.
#include <cstring>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Brask/BraskValueMaps.h"
#include "Instrument/CalibrationReferences.h"
#include "Instrument/Jekra/JekraLatestData.h"

namespace {

constexpr LatestDataNames kNames{kBraskDeviceUnit, "BraskDevice::ReadLatestDataSpec",
                                 "BraskDevice::ReadLatestDataColor", kBraskSpectrumPoints};

// Output minus 0 asks for reference output type 1, 1 for 0.
const halvo_codes::CodeTable kOutputMinusCodes{{0, 1}, {1, 0}};

// The measuring area and data type of a data command from the kind 0..3.
template <class Command>
void SelectKind(Command& command, std::int32_t kind) {
    command.MeasCondArea->value = brask_maps::CalDataTypeToMeasCondAreaMap().ToInstrument(kind);
    command.DataType->value = brask_maps::CalDataTypeToDataTypeMap().ToInstrument(kind);
}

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
void BraskDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(*this, &BraskDevice::Perform_CDTS_0, &BraskDevice::Perform_CDTS_1,
                              [&](Brask_1_CDTS_0& id, Brask_1_CDTS_1& data) {
                                  SelectKind(data, inDataType);
                                  id.SetParam0_0To99999999(UnsignedCalibrationId(inCalId));
                                  data.SetParamArray2_50To150(DoubleArrayToVector31(inCalData));
                              });
}

void BraskDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &BraskDevice::Perform_CDTG_0, &BraskDevice::Perform_CDTG_1,
                                                     [&](Brask_1_CDTG_1& data) { SelectKind(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

// The identifier is measured over at most 16 characters; its bytes before
// the terminator are sent, zeros after them.
void BraskDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(*this, &BraskDevice::Perform_UDTS_2, &BraskDevice::Perform_UDTS_3,
                              [&](Brask_1_UDTS_2& id, Brask_1_UDTS_3& data) {
                                  SelectKind(data, inDataType);
                                  id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
                                  data.SetParamArray2_50To150(DoubleArrayToVector31(inCalData));
                              });
}

// The identifier through the shared reader ("UDT_2_UserCalId" offline, at
// most 8 bytes); its 8 bytes are copied without a terminator.
void BraskDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Brask_1_UDTG_3 data;
    SelectKind(data, inDataType);
    Brask_1_UDTG_2 id;
    VeltoDevice::Perform_UDTG_2(id);
    Perform_UDTG_3(data);
    CopyBytes(id.UserCalId->bytes, outCalId, 16);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}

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
