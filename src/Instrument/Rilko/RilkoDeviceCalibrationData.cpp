// RilkoDevice: the stored calibration references: white and user data (an
// identifier and 39 values per calibration-data type), gloss data (an
// identifier and one value per gloss area).  Every value is checked before
// the identifier command goes out; a new reference ends with the interval
// warning.
#include <cstring>

#include "Instrument/CalibrationReferences.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Rilko/RilkoDevice.h"

namespace {

// The request codes of a calibration-data type 0..8: measurement type,
// instrument area code and specular selector.
struct CalibrationDataCodes {
    std::uint16_t measCondType;
    std::uint16_t measCondArea;
    std::uint16_t dataType;
};
constexpr CalibrationDataCodes kDataCodes[] = {
    {0, 2, 0}, {0, 2, 1}, {0, 3, 0}, {0, 3, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
};

// Fills the request of a white or user data command; -9953 for a type
// outside 0..8.
template <class Command>
void SelectDataType(Command& command, std::int32_t dataType) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(dataType) >= std::size(kDataCodes));
    const CalibrationDataCodes& codes = kDataCodes[dataType];
    command.MeasCondType->value = codes.measCondType;
    command.MeasCondArea->value = codes.measCondArea;
    command.DataType->value = codes.dataType;
}

// The gloss areas: interface 0 and 1 are the instrument's 0 and 1.
const ValueMap<std::int32_t, std::uint16_t>& GlossAreas() {
    static const ValueMap<std::int32_t, std::uint16_t> table{{0, 0}, {1, 1}};
    return table;
}
template <class Command>
void SelectGlossArea(Command& command, std::int32_t area) {
    command.MeasCondArea->value = GlossAreas().ToInstrument(area);
}

// A field set within its declared range (-9992 outside).
void SetDeclared(InstrumentCommand& command, std::size_t index, double value) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedScalar(index, value, range.min, range.max);
}
void SetDeclared(InstrumentCommand& command, std::size_t index, const double* values) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedArray(index, DoubleArrayToVector39(values), range.min, range.max);
}

// Field positions: the identifier, and the data after the three request codes.
constexpr std::size_t kIdField = 0;
constexpr std::size_t kDataField = 3;
constexpr std::size_t kGlossField = 1;

}  // namespace

void RilkoDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(*this, &RilkoDevice::Perform_CDTS_0, &RilkoDevice::Perform_CDTS_1,
                              [&](Rilko_1_CDTS_0& id, Rilko_1_CDTS_1& data) {
                                  SelectDataType(data, inDataType);
                                  SetDeclared(id, kIdField, static_cast<double>(UnsignedCalibrationId(inCalId)));
                                  SetDeclared(data, kDataField, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void RilkoDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &RilkoDevice::Perform_CDTG_0, &RilkoDevice::Perform_CDTG_1,
                                                     [&](Rilko_1_CDTG_1& data) { SelectDataType(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

void RilkoDevice::SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) {
    WriteCalibrationReference(*this, &RilkoDevice::Perform_CDTS_2, &RilkoDevice::Perform_CDTS_3,
                              [&](Rilko_1_CDTS_2& id, Rilko_1_CDTS_3& data) {
                                  SelectGlossArea(data, inArea);
                                  SetDeclared(id, kIdField, static_cast<double>(UnsignedCalibrationId(inCalId)));
                                  SetDeclared(data, kGlossField, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    std::int32_t mode = 0;
    GetMeasurementMode(&mode);
    if (mode != 1) HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void RilkoDevice::GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &RilkoDevice::Perform_CDTG_2, &RilkoDevice::Perform_CDTG_3,
                                                     [&](Rilko_1_CDTG_3& data) { SelectGlossArea(data, inArea); });
    *outCalId = id.GlossCalId->value;
    *outCalData = data.GlossCalData->value;
}

void RilkoDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(*this, &RilkoDevice::Perform_UDTS_2, &RilkoDevice::Perform_UDTS_3,
                              [&](Rilko_1_UDTS_2& id, Rilko_1_UDTS_3& data) {
                                  SelectDataType(data, inDataType);
                                  id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
                                  SetDeclared(data, kDataField, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void RilkoDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Rilko_1_UDTG_2 id;
    Rilko_1_UDTG_3 data;
    SelectDataType(data, inDataType);
    VeltoDevice::Perform_UDTG_2(id);  // the identifier through the shared sender
    Perform_UDTG_3(data);
    // The identifier's bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 8);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}
