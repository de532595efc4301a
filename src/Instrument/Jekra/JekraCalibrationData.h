// The stored calibration references of the families that address a data set
// by DataType alone (0 or 1, any other -9953): white calibration data (an
// identifier 0..99999999 and 31 values) and user calibration data (an 8-byte
// identifier and 31 values), each value 50..150.  Every check runs before
// the identifier command goes out; the data command follows it.
//
// The bodies run over a device class's senders Perform_CDTS_0, Perform_CDTS_1,
// Perform_CDTG_0, Perform_CDTG_1, Perform_UDTS_2, Perform_UDTS_3,
// Perform_UDTG_2 and Perform_UDTG_3, whose parameters name its command
// classes (JekraDevice: the Jekra_1_ classes; TavikDevice: the Tavik_1_
// classes).
#pragma once

#include <cstdint>
#include <cstring>

#include "Instrument/CalibrationReferences.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"

namespace jekra_calibration {

// Fills the data type of a white or user data command.
template <class Command>
void SelectDataType(Command& command, std::int32_t type) {
    command.DataType->value = CalibrationDataTypes().ToInstrument(type);
}

template <class Device>
void SetWhiteCalibrationData(Device& device, std::int32_t inDataType, std::int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(device, &Device::Perform_CDTS_0, &Device::Perform_CDTS_1, [&](auto& id, auto& data) {
        SelectDataType(data, inDataType);
        id.SetParam0_0To99999999(UnsignedCalibrationId(inCalId));
        data.SetParamArray1_50To150(DoubleArrayToVector31(inCalData));
    });
}

template <class Device>
void GetWhiteCalibrationData(Device& device, std::int32_t inDataType, std::int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(device, &Device::Perform_CDTG_0, &Device::Perform_CDTG_1,
                                                     [&](auto& data) { SelectDataType(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

// The identifier is measured over at most 16 characters; its bytes before
// the terminator are sent, zeros after them.
template <class Device>
void SetUserCalibrationData(Device& device, std::int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(device, &Device::Perform_UDTS_2, &Device::Perform_UDTS_3, [&](auto& id, auto& data) {
        SelectDataType(data, inDataType);
        id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
        data.SetParamArray1_50To150(DoubleArrayToVector31(inCalData));
    });
}

template <class Device>
void GetUserCalibrationData(Device& device, std::int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(device, &Device::Perform_UDTG_2, &Device::Perform_UDTG_3,
                                                     [&](auto& data) { SelectDataType(data, inDataType); });
    // The identifier's 8 bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 16);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}

}  // namespace jekra_calibration
