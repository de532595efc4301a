// The stored calibration references of the Jekra line: white calibration
// data (an identifier 0..99999999 and 31 values) and user calibration data
// (an 8-byte identifier and 31 values), each value 50..150: the data command
// takes the first 31 of the application's values.  Every check runs before
// the identifier command goes out; the data command follows it.
// A selector (ByDataType here, a family's own struct of the same two
// functions) says how the caller's data type addresses the data set and
// which field of the data command takes the values.
//
// The bodies run over a device class's senders Perform_CDTS_0, Perform_CDTS_1,
// Perform_CDTG_0, Perform_CDTG_1, Perform_UDTS_2, Perform_UDTS_3,
// Perform_UDTG_2 and Perform_UDTG_3, whose parameters name its command
// classes (JekraDevice: the Jekra_1_ classes; TavikDevice: the Tavik_1_
// classes; BraskDevice: the Brask_1_ classes).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Instrument/Records/CalibrationReferences.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"

namespace jekra_calibration {

// A data set addressed by DataType alone (0 or 1, any other -9953), the
// values in field 1.
struct ByDataType {
    template <class Command> static void Select(Command& command, std::int32_t type) {
        command.DataType->value = CalibrationDataTypes().ToInstrument(type);
    }
    template <class Command> static void SetValues(Command& command, const std::vector<double>& values) {
        command.SetParamArray1_50To150(values);
    }
};

template <class Selector, class Device>
void SetWhiteCalibrationData(Device& device, std::int32_t inDataType, std::int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(device, &Device::Perform_CDTS_0, &Device::Perform_CDTS_1, [&](auto& id, auto& data) {
        Selector::Select(data, inDataType);
        id.SetParam0_0To99999999(UnsignedCalibrationId(inCalId));
        Selector::SetValues(data, DoubleArrayToVector31(inCalData));
    });
}

template <class Selector, class Device>
void GetWhiteCalibrationData(Device& device, std::int32_t inDataType, std::int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(device, &Device::Perform_CDTG_0, &Device::Perform_CDTG_1,
                                                     [&](auto& data) { Selector::Select(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

// The identifier is measured over at most 16 characters; its bytes before
// the terminator are sent, zeros after them.
template <class Selector, class Device>
void SetUserCalibrationData(Device& device, std::int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(device, &Device::Perform_UDTS_2, &Device::Perform_UDTS_3, [&](auto& id, auto& data) {
        Selector::Select(data, inDataType);
        id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
        Selector::SetValues(data, DoubleArrayToVector31(inCalData));
    });
}

template <class Selector, class Device>
void GetUserCalibrationData(Device& device, std::int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(device, &Device::Perform_UDTG_2, &Device::Perform_UDTG_3,
                                                     [&](auto& data) { Selector::Select(data, inDataType); });
    // The identifier's 8 bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 16);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}

}  // namespace jekra_calibration

// In the class's source file: its four calibration-data operations over the
// bodies above with the selector SELECTOR.
#define JEKRA_CALIBRATION_DATA_DEFINITIONS(CLASS, SELECTOR)                                                        \
    void CLASS::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {     \
        jekra_calibration::SetWhiteCalibrationData<SELECTOR>(*this, inDataType, inCalId, inCalData);                 \
    }                                                                                                      \
    void CLASS::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {       \
        jekra_calibration::GetWhiteCalibrationData<SELECTOR>(*this, inDataType, outCalId, outCalData);               \
    }                                                                                                      \
    void CLASS::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) { \
        jekra_calibration::SetUserCalibrationData<SELECTOR>(*this, inDataType, inCalId, inCalData);                  \
    }                                                                                                      \
    void CLASS::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {           \
        jekra_calibration::GetUserCalibrationData<SELECTOR>(*this, inDataType, outCalId, outCalData);                \
    }
