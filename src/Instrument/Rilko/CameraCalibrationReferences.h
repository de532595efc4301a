// The white and user calibration references of the camera-model classes
// (RilkoDevice, QuibraDevice, PavorDevice): an identifier command and a data
// command of 39 values per calibration-data type.  One body of each
// operation for all of them, over a class's binding R:
//   CAMERA_REFERENCE_COMMANDS(Prefix)  the eight command classes of a prefix
//   R::Select(command, dataType)      the request of a data type (its checks)
//   R::kDataField                     the position of the 39 values
// (camera_references::TableReferences gives the last two for a table of
// request codes.)
// Every value is checked before the identifier goes out (-9992 outside its
// declared range); a new reference ends with the interval warning
// re-evaluated and cleared.  The user identifier is read through the shared
// sender and copied as its eight bytes, without a terminator.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "Instrument/Records/CalibrationReferences.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Rilko/RilkoDevice.h"

// The command classes of a binding, named by their codes.
#define CAMERA_REFERENCE_COMMANDS(Prefix)                          \
    using CDTS_0 = Prefix##_CDTS_0;                                \
    using CDTS_1 = Prefix##_CDTS_1;                                \
    using CDTG_0 = Prefix##_CDTG_0;                                \
    using CDTG_1 = Prefix##_CDTG_1;                                \
    using UDTS_2 = Prefix##_UDTS_2;                                \
    using UDTS_3 = Prefix##_UDTS_3;                                \
    using UDTG_2 = Prefix##_UDTG_2;                                \
    using UDTG_3 = Prefix##_UDTG_3;

namespace camera_references {

// The request codes of a calibration-data type: measurement type,
// instrument area code and specular selector.
struct DataCodes {
    std::uint16_t measCondType;
    std::uint16_t measCondArea;
    std::uint16_t dataType;
};

// Fills the request of a data command from the row of the data type;
// -9953 for a type outside the table.
template <class Command>
void SelectDataCodes(Command& command, std::int32_t dataType, std::span<const DataCodes> table) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(dataType) >= table.size());
    const DataCodes& codes = table[static_cast<std::size_t>(dataType)];
    command.MeasCondType->value = codes.measCondType;
    command.MeasCondArea->value = codes.measCondArea;
    command.DataType->value = codes.dataType;
}

// A binding whose request is the row of the data type in Table and whose
// 39 values follow the three request codes (the class adds its commands).
template <const auto& Table>
struct TableReferences {
    static constexpr std::size_t kDataField = 3;
    template <class Command>
    static void Select(Command& command, std::int32_t dataType) {
        SelectDataCodes(command, dataType, Table);
    }
};

// A field set within its declared range (-9992 outside): one value, or 39.
inline void SetDeclared(InstrumentCommand& command, std::size_t index, double value) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedScalar(index, value, range.min, range.max);
}
inline void SetDeclared(InstrumentCommand& command, std::size_t index, const double* values) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedArray(index, DoubleArrayToVector39(values), range.min, range.max);
}

// The identifier's position in its command.
inline constexpr std::size_t kIdField = 0;

}  // namespace camera_references

template <class R, class Device>
void RilkoDevice::SetWhiteReference(Device& device, std::int32_t dataType, std::int32_t calId, const double* values) {
    using namespace camera_references;
    using Id = typename R::CDTS_0;
    using Data = typename R::CDTS_1;
    ThrowInvalidArgumentIf(values == nullptr);
    WriteCalibrationReference<Id, Data>(device, &Device::Perform_CDTS_0, &Device::Perform_CDTS_1,
                                        [&](Id& id, Data& data) {
                                            R::Select(data, dataType);
                                            SetDeclared(id, kIdField, static_cast<double>(UnsignedCalibrationId(calId)));
                                            SetDeclared(data, R::kDataField, values);
                                        });
    device.UpdateCalibrationIntervalWarning(false);
    device.HoldWarning(kRilkoWarnCalibrationInterval, false);
}

template <class R, class Device>
void RilkoDevice::GetWhiteReference(Device& device, std::int32_t dataType, std::int32_t* outCalId,
                                    double* outValues) {
    using Id = typename R::CDTG_0;
    using Data = typename R::CDTG_1;
    ThrowInvalidArgumentIf(outCalId == nullptr || outValues == nullptr);
    const auto [id, data] = ReadCalibrationReference<Id, Data>(device, &Device::Perform_CDTG_0, &Device::Perform_CDTG_1,
                                                               [&](Data& d) { R::Select(d, dataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outValues);
}

template <class R, class Device>
void RilkoDevice::SetUserReference(Device& device, std::int32_t dataType, const char* calId, const double* values) {
    using namespace camera_references;
    using Id = typename R::UDTS_2;
    using Data = typename R::UDTS_3;
    ThrowInvalidArgumentIf(calId == nullptr || values == nullptr);
    ThrowInvalidArgumentIf(::strnlen(calId, 16) > 8);
    WriteCalibrationReference<Id, Data>(device, &Device::Perform_UDTS_2, &Device::Perform_UDTS_3,
                                        [&](Id& id, Data& data) {
                                            R::Select(data, dataType);
                                            id.UserCalId->bytes = CharArrayToVector8_2(calId);
                                            SetDeclared(data, R::kDataField, values);
                                        });
    device.UpdateCalibrationIntervalWarning(false);
    device.HoldWarning(kRilkoWarnCalibrationInterval, false);
}

template <class R, class Device>
void RilkoDevice::GetUserReference(Device& device, std::int32_t dataType, char* outCalId, double* outValues) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outValues == nullptr);
    typename R::UDTG_2 id;
    typename R::UDTG_3 data;
    R::Select(data, dataType);
    device.VeltoDevice::Perform_UDTG_2(id);  // the identifier through the shared sender
    device.Perform_UDTG_3(data);
    CopyBytes(id.UserCalId->bytes, outCalId, 8);
    DoubleVectorToArray39(data.UserCalData->values, outValues);
}
