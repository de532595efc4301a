// JekraDevice: the stored calibration references of the two data types:
// white calibration data (an identifier 0..99999999 and 31 values) and user
// calibration data (an 8-byte identifier and 31 values), each value
// 50..150.  Every check runs before the identifier command goes out; the
// data command follows it.
#include <cstring>

#include "Instrument/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/ValueMap.h"

namespace {

// Data types 0 and 1 travel as themselves (any other: -9953).
const ValueMap<std::int32_t, std::uint16_t>& CalibrationDataTypes() {
    static const ValueMap<std::int32_t, std::uint16_t> table{{0, 0}, {1, 1}};
    return table;
}

// Identifiers are compared unsigned: a negative one is refused, not sent.
std::int64_t UnsignedId(std::int32_t id) { return static_cast<std::uint32_t>(id); }

}  // namespace

void JekraDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    const std::uint16_t type = CalibrationDataTypes().ToInstrument(inDataType);
    Jekra_1_CDTS_0 id;
    id.SetParam0_0To99999999(UnsignedId(inCalId));
    Jekra_1_CDTS_1 data;
    data.DataType->value = type;
    data.SetParamArray1_50To150(DoubleArrayToVector31(inCalData));
    Perform_CDTS_0(id);
    Perform_CDTS_1(data);
}

void JekraDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Jekra_1_CDTG_0 id;
    Jekra_1_CDTG_1 data;
    data.DataType->value = CalibrationDataTypes().ToInstrument(inDataType);
    Perform_CDTG_0(id);
    Perform_CDTG_1(data);
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

// The identifier is measured over at most 16 characters; its bytes before
// the terminator are sent, zeros after them.
void JekraDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    const std::uint16_t type = CalibrationDataTypes().ToInstrument(inDataType);
    Jekra_1_UDTS_2 id;
    id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
    Jekra_1_UDTS_3 data;
    data.DataType->value = type;
    data.SetParamArray1_50To150(DoubleArrayToVector31(inCalData));
    Perform_UDTS_2(id);
    Perform_UDTS_3(data);
}

void JekraDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Jekra_1_UDTG_2 id;
    Jekra_1_UDTG_3 data;
    data.DataType->value = CalibrationDataTypes().ToInstrument(inDataType);
    Perform_UDTG_2(id);
    Perform_UDTG_3(data);
    // The identifier's 8 bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 16);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}
