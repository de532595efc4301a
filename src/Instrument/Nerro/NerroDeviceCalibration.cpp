// NerroDevice: the stored calibration references: white calibration data
// (an identifier and 39 values per area and data kind), gloss calibration
// data (an identifier and one value per area) and user calibration data (an
// 8-byte identifier and 39 values per area and data kind).  Every value is
// checked before the identifier command goes out; the data command follows.
#include <algorithm>
#include <cstring>

#include "Instrument/DeviceHelpers.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Nerro/NerroValueMaps.h"

namespace {

// The data kind of the white and user operations: its measurement area and
// data type, one row each (a kind without a row: -9953).
using KindTable = ValueMap<std::int32_t, std::uint16_t>;
const KindTable& KindAreas() {
    static const KindTable table{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    return table;
}
const KindTable& KindDataTypes() {
    static const KindTable table{{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    return table;
}

// Fills the area and data type of a white or user data command.
template <class Command>
void SelectKind(Command& command, std::int32_t kind) {
    command.MeasCondArea->value = KindAreas().ToInstrument(kind);
    command.DataType->value = KindDataTypes().ToInstrument(kind);
}

// Identifiers are compared unsigned: a negative one is refused, not sent.
std::int64_t UnsignedId(std::int32_t id) { return static_cast<std::uint32_t>(id); }

}  // namespace

void NerroDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    Nerro_1_CDTS_1 data;
    SelectKind(data, inDataType);
    Nerro_1_CDTS_0 id;
    id.SetParam0_0To99999999(UnsignedId(inCalId));
    data.SetParamArray2_50To150(DoubleArrayToVector39(inCalData));
    Perform_CDTS_0(id);
    Perform_CDTS_1(data);
}

void NerroDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Nerro_1_CDTG_0 id;
    Nerro_1_CDTG_1 data;
    SelectKind(data, inDataType);
    Perform_CDTG_0(id);
    Perform_CDTG_1(data);
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

void NerroDevice::SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) {
    const std::uint16_t area = nerro_tables::AreaCodes().ToInstrument(inArea);
    Nerro_1_CDTS_2 id;
    id.SetParam0_0To99999999(UnsignedId(inCalId));
    Nerro_1_CDTS_3 data;
    data.MeasCondArea->value = area;
    data.SetParam1_0To200(inCalData);
    Perform_CDTS_2(id);
    Perform_CDTS_3(data);
}

void NerroDevice::GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const std::uint16_t area = nerro_tables::AreaCodes().ToInstrument(inArea);
    Nerro_1_CDTG_2 id;
    Nerro_1_CDTG_3 data;
    data.MeasCondArea->value = area;
    Perform_CDTG_2(id);
    Perform_CDTG_3(data);
    *outCalId = id.GlossCalId->value;
    *outCalData = data.GlossCalData->value;
}

void NerroDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    Nerro_1_UDTS_3 data;
    SelectKind(data, inDataType);
    Nerro_1_UDTS_2 id;
    id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
    data.SetParamArray2_50To150(DoubleArrayToVector39(inCalData));
    Perform_UDTS_2(id);
    Perform_UDTS_3(data);
}

void NerroDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Nerro_1_UDTG_2 id;
    Nerro_1_UDTG_3 data;
    SelectKind(data, inDataType);
    Perform_UDTG_2(id);
    Perform_UDTG_3(data);
    // The identifier's bytes only: no terminator is added.
    const auto& bytes = id.UserCalId->bytes;
    std::memcpy(outCalId, bytes.data(), std::min<std::size_t>(bytes.size(), 16));
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}
