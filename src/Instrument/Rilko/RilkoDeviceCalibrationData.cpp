// RilkoDevice: the stored calibration references: white and user data (an
// identifier and 39 values per calibration-data type), gloss data (an
// identifier and one value per gloss area).  Every value is checked before
// the identifier command goes out; a new reference ends with the interval
// warning.
#include "Base/KeptForever.h"
#include "Instrument/Rilko/CameraCalibrationReferences.h"

namespace {

using camera_references::kIdField;
using camera_references::SetDeclared;

// The request codes of a calibration-data type 0..8.
constexpr camera_references::DataCodes kDataCodes[] = {
    {0, 2, 0}, {0, 2, 1}, {0, 3, 0}, {0, 3, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
};

// The white and user references: the request codes of kDataCodes.
struct References : camera_references::TableReferences<kDataCodes> {
    CAMERA_REFERENCE_COMMANDS(Rilko_1)
};

// The gloss areas: interface 0 and 1 are the instrument's 0 and 1.
const ValueMap<std::int32_t, std::uint16_t>& GlossAreas() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{{0, 0}, {1, 1}});
    return table;
}
template <class Command>
void SelectGlossArea(Command& command, std::int32_t area) {
    command.MeasCondArea->value = GlossAreas().ToInstrument(area);
}

// The gloss value's position.
constexpr std::size_t kGlossField = 1;

}  // namespace

void RilkoDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    SetWhiteReference<References>(*this, inDataType, inCalId, inCalData);
}

void RilkoDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    GetWhiteReference<References>(*this, inDataType, outCalId, outCalData);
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
    SetUserReference<References>(*this, inDataType, inCalId, inCalData);
}

void RilkoDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    GetUserReference<References>(*this, inDataType, outCalId, outCalData);
}
