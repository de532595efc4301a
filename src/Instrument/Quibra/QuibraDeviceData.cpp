// QuibraDevice: the latest data (one spectrum of data type 1, SCI, or 2,
// SCE, per request) read from the instrument or through the host copy, and
// the white and user calibration references (an identifier and 39 values
// per calibration-data type 0..5), every value checked before the
// identifier goes out.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "Instrument/CalibrationReferences.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Lodrix/LodrixLatestData.h"
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Quibra/QuibraDevice2.h"

namespace {

// The protocol whose latest-data rows the Quibra classes serve (types 1, 2).
constexpr int kProtocol = 1;

// -9953 for a latest-data type other than 1 (SCI) and 2 (SCE).
void CheckLatestType(std::int32_t dataType) { ThrowUnsupportedValueIf(dataType != 1 && dataType != 2); }

// A state read of 0 or 1; -9952 for anything else.
std::uint16_t OffOn(std::int32_t value) {
    if (value != 0 && value != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return static_cast<std::uint16_t>(value);
}

bool AllBelowEpsilon(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

SpectralDataEntry Entry(const double (&spectrum)[39]) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy(std::begin(spectrum), std::end(spectrum), entry.values.begin());
    return entry;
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

// The request codes of a calibration-data type 0..5: measurement type,
// instrument area code and specular selector.
struct CalibrationDataCodes {
    std::uint16_t measCondType;
    std::uint16_t measCondArea;
    std::uint16_t dataType;
};
constexpr CalibrationDataCodes kDataCodes[] = {
    {0, 1, 0}, {0, 1, 1}, {0, 2, 0}, {0, 2, 1}, {0, 0, 0}, {0, 0, 1},
};

// Fills the request of a white or user data command; -9953 for a type
// outside 0..5.
template <class Command>
void SelectDataType(Command& command, std::int32_t dataType) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(dataType) >= std::size(kDataCodes));
    const CalibrationDataCodes& codes = kDataCodes[dataType];
    command.MeasCondType->value = codes.measCondType;
    command.MeasCondArea->value = codes.measCondArea;
    command.DataType->value = codes.dataType;
}

// Field positions: the identifier, and the data after the three request codes.
constexpr std::size_t kIdField = 0;
constexpr std::size_t kDataField = 3;

}  // namespace

// -------------------------------------------------------------- data types
void QuibraDevice::ConvertDataType(std::int32_t dataType, std::uint16_t* measCondType, std::uint16_t* dataTypeCode,
                                   std::uint16_t* trigger) {
    CheckLatestType(dataType);
    ThrowInvalidArgumentIf(measCondType == nullptr || dataTypeCode == nullptr || trigger == nullptr);
    std::int32_t trig = 0;
    IsTriggerData(&trig);
    *measCondType = 0;
    *dataTypeCode = static_cast<std::uint16_t>(dataType - 1);
    *trigger = OffOn(trig);
}

// ------------------------------------------------------------ direct reads
template <class Latest, class Device>
Latest QuibraDevice::RequestQuibraLatest(Device& device, std::int32_t dataType) {
    std::uint16_t type = 0, code = 0, trigger = 0;
    device.ConvertDataType(dataType, &type, &code, &trigger);
    Latest latest;
    SetDeclared(latest, 0, type);
    SetDeclared(latest, 1, code);
    SetDeclared(latest, 2, trigger);
    device.Perform_MSCG_100(latest);
    return latest;
}

template <class Latest, class Device>
void QuibraDevice::ReadQuibraLatestSpec(Device& device, std::int32_t dataType, double* out) {
    CheckLatestType(dataType);
    ThrowInvalidArgumentIf(out == nullptr);
    const Latest latest = RequestQuibraLatest<Latest>(device, dataType);
    FloatVectorToDoubleArray39(latest.Ref1->values, out);
    ThrowNoDataIf(AllBelowEpsilon(out));
}

template <class Latest, class Device>
void QuibraDevice::ReadQuibraLatestColor(Device& device, std::int32_t dataType, const VeltoColorCond* condition,
                                         double* out) {
    CheckLatestType(dataType);
    ThrowInvalidArgumentIf(condition == nullptr || out == nullptr);
    const Latest latest = RequestQuibraLatest<Latest>(device, dataType);
    device.CalcColor(condition, latest.Ref1->values, out);
}

void QuibraDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ReadQuibraLatestSpec<Quibra_1_MSCG_100>(*this, inDataType, outData);
}

void QuibraDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ReadQuibraLatestColor<Quibra_1_MSCG_100>(*this, inDataType, inColorCond, outData);
}

// ---------------------------------------------------------- host copy
// Both entries are zero spectra until their reads succeed; a failure
// leaves the zero entries.
template <class Latest, class Device>
void QuibraDevice::LoadQuibraLatest(Device& device) {
    device.LatestDataCache.clear();
    std::int32_t trigger = 0, specular = 0;
    device.IsTriggerData(&trigger);
    const std::uint16_t triggerCode = OffOn(trigger);
    device.GetSpecularComponent(&specular);
    double spectra[2][39] = {};
    const auto store = [&device, &spectra] {
        device.LatestDataCache[1] = Entry(spectra[0]);
        device.LatestDataCache[2] = Entry(spectra[1]);
    };
    store();
    Latest latest;
    latest.MeasCondType->value = 0;
    latest.IsTrigger->value = triggerCode;
    for (int k = 0; k < 2; ++k) {
        if (specular != k && specular != 2) continue;
        latest.DataType->value = static_cast<std::uint16_t>(k);
        device.Perform_MSCG_100(latest);
        FloatVectorToDoubleArray39(latest.Ref1->values, spectra[k]);
    }
    store();
}

void QuibraDevice::LoadLatestData() { LoadQuibraLatest<Quibra_1_MSCG_100>(*this); }

void QuibraDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    GetLodrixLatestDataSpec(LatestDataCache, kProtocol, inDataType, outData);
}

void QuibraDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    GetLodrixLatestDataColor(*this, LatestDataCache, kProtocol, inDataType, inColorCond, outData);
}

// ---------------------------------------------- calibration references
void QuibraDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(*this, &QuibraDevice::Perform_CDTS_0, &QuibraDevice::Perform_CDTS_1,
                              [&](Quibra_1_CDTS_0& id, Quibra_1_CDTS_1& data) {
                                  SelectDataType(data, inDataType);
                                  SetDeclared(id, kIdField, static_cast<double>(UnsignedCalibrationId(inCalId)));
                                  SetDeclared(data, kDataField, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void QuibraDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &QuibraDevice::Perform_CDTG_0,
                                                     &QuibraDevice::Perform_CDTG_1,
                                                     [&](Quibra_1_CDTG_1& data) { SelectDataType(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

void QuibraDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(*this, &QuibraDevice::Perform_UDTS_2, &QuibraDevice::Perform_UDTS_3,
                              [&](Quibra_1_UDTS_2& id, Quibra_1_UDTS_3& data) {
                                  SelectDataType(data, inDataType);
                                  id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
                                  SetDeclared(data, kDataField, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void QuibraDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Quibra_1_UDTG_2 id;
    Quibra_1_UDTG_3 data;
    SelectDataType(data, inDataType);
    VeltoDevice::Perform_UDTG_2(id);  // the identifier through the shared sender
    Perform_UDTG_3(data);
    // The identifier's bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 8);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}

// The protocol-2 class's latest data through the same algorithms.
template void QuibraDevice::ReadQuibraLatestSpec<Quibra_2_MSCG_100>(QuibraDevice2&, std::int32_t, double*);
template void QuibraDevice::ReadQuibraLatestColor<Quibra_2_MSCG_100>(QuibraDevice2&, std::int32_t,
                                                                     const VeltoColorCond*, double*);
template void QuibraDevice::LoadQuibraLatest<Quibra_2_MSCG_100>(QuibraDevice2&);
