// JekraDevice: the stored calibration references of the two data types:
// white calibration data (an identifier 0..99999999 and 31 values) and user
// calibration data (an 8-byte identifier and 31 values), each value
// 50..150.  Every check runs before the identifier command goes out; the
// data command follows it.
#include <cstring>

#include "Instrument/CalibrationReferences.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/ValueMap.h"

namespace {

// Fills the data type of a white or user data command.
template <class Command>
void SelectDataType(Command& command, std::int32_t type) {
    command.DataType->value = CalibrationDataTypes().ToInstrument(type);
}

}  // namespace

void JekraDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(*this, &JekraDevice::Perform_CDTS_0, &JekraDevice::Perform_CDTS_1,
                              [&](Jekra_1_CDTS_0& id, Jekra_1_CDTS_1& data) {
                                  SelectDataType(data, inDataType);
                                  id.SetParam0_0To99999999(UnsignedCalibrationId(inCalId));
                                  data.SetParamArray1_50To150(DoubleArrayToVector31(inCalData));
                              });
}

void JekraDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &JekraDevice::Perform_CDTG_0, &JekraDevice::Perform_CDTG_1,
                                                     [&](Jekra_1_CDTG_1& data) { SelectDataType(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

// The identifier is measured over at most 16 characters; its bytes before
// the terminator are sent, zeros after them.
void JekraDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(*this, &JekraDevice::Perform_UDTS_2, &JekraDevice::Perform_UDTS_3,
                              [&](Jekra_1_UDTS_2& id, Jekra_1_UDTS_3& data) {
                                  SelectDataType(data, inDataType);
                                  id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
                                  data.SetParamArray1_50To150(DoubleArrayToVector31(inCalData));
                              });
}

void JekraDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &JekraDevice::Perform_UDTG_2, &JekraDevice::Perform_UDTG_3,
                                                     [&](Jekra_1_UDTG_3& data) { SelectDataType(data, inDataType); });
    // The identifier's 8 bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 16);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}
