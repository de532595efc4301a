// NerroDevice: the stored calibration references: white calibration data
// (an identifier and 39 values per area and data kind), gloss calibration
// data (an identifier and one value per area) and user calibration data (an
// 8-byte identifier and 39 values per area and data kind).  Every value is
// checked before the identifier command goes out; the data command follows.
#include <cstring>

#include "Base/KeptForever.h"
#include "Instrument/Records/CalibrationReferences.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"

namespace {

// The data kind of the white and user operations: its measurement area and
// data type, one row each (a kind without a row: -9953).
using KindTable = ValueMap<std::int32_t, std::uint16_t>;
const KindTable& KindAreas() {
    static const auto& table = KeptForever(KindTable{{0, 0}, {1, 0}, {2, 1}, {3, 1}});
    return table;
}
const KindTable& KindDataTypes() {
    static const auto& table = KeptForever(KindTable{{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    return table;
}

// Fills the area and data type of a white or user data command.
template <class Command>
void SelectKind(Command& command, std::int32_t kind) {
    command.MeasCondArea->value = KindAreas().ToInstrument(kind);
    command.DataType->value = KindDataTypes().ToInstrument(kind);
}

// Fills the area of a gloss data command.
template <class Command>
void SelectArea(Command& command, std::int32_t area) {
    command.MeasCondArea->value = nerro_tables::AreaCodes().ToInstrument(area);
}

}  // namespace

void NerroDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(*this, &NerroDevice::Perform_CDTS_0, &NerroDevice::Perform_CDTS_1,
                              [&](Nerro_1_CDTS_0& id, Nerro_1_CDTS_1& data) {
                                  SelectKind(data, inDataType);
                                  id.SetParam0_0To99999999(UnsignedCalibrationId(inCalId));
                                  data.SetParamArray2_50To150(DoubleArrayToVector39(inCalData));
                              });
}

void NerroDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &NerroDevice::Perform_CDTG_0, &NerroDevice::Perform_CDTG_1,
                                                     [&](Nerro_1_CDTG_1& data) { SelectKind(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

void NerroDevice::SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) {
    WriteCalibrationReference(*this, &NerroDevice::Perform_CDTS_2, &NerroDevice::Perform_CDTS_3,
                              [&](Nerro_1_CDTS_2& id, Nerro_1_CDTS_3& data) {
                                  SelectArea(data, inArea);
                                  id.SetParam0_0To99999999(UnsignedCalibrationId(inCalId));
                                  data.SetParam1_0To200(inCalData);
                              });
}

void NerroDevice::GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &NerroDevice::Perform_CDTG_2, &NerroDevice::Perform_CDTG_3,
                                                     [&](Nerro_1_CDTG_3& data) { SelectArea(data, inArea); });
    *outCalId = id.GlossCalId->value;
    *outCalData = data.GlossCalData->value;
}

void NerroDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(*this, &NerroDevice::Perform_UDTS_2, &NerroDevice::Perform_UDTS_3,
                              [&](Nerro_1_UDTS_2& id, Nerro_1_UDTS_3& data) {
                                  SelectKind(data, inDataType);
                                  id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
                                  data.SetParamArray2_50To150(DoubleArrayToVector39(inCalData));
                              });
}

void NerroDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &NerroDevice::Perform_UDTG_2, &NerroDevice::Perform_UDTG_3,
                                                     [&](Nerro_1_UDTG_3& data) { SelectKind(data, inDataType); });
    // The identifier's bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 16);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}
