// VardixDevice: the latest data read from the instrument or through the host
// copy (data type 1 the SCI spectrum, 2 the SCE spectrum, 18 the
// environment temperature and humidity), and the white and user
// calibration references of interface data types 2 and 3 (an identifier
// and 39 values each), every value checked before the identifier goes out.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "Instrument/Records/CalibrationReferences.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Vardix/VardixDevice.h"

namespace {

constexpr double kNoEnvironmentValue = -200.0;
constexpr std::int32_t kNoEnvironment = -200;
constexpr std::int32_t kEnvironmentType = 18;

// The data types in the order of the blocks of the latest-data record.
constexpr std::int32_t kBlockTypes[] = {1, 2, kEnvironmentType};
enum Block : std::size_t { kSci, kSce, kEnvironment };

void CheckSpectrumType(std::int32_t dataType) { ThrowUnsupportedValueIf(dataType != 1 && dataType != 2); }

bool AllBelowEpsilon(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

const std::vector<float>& SpectrumOf(const Vardix_1_MSCG_100& reply, std::int32_t dataType) {
    return dataType == 2 ? reply.Ref2->values : reply.Ref1->values;
}

// The interface's environment record; -9991 when it holds no value at all.
void FillEnvironment(double temperature, double humidity, VeltoEnvData* out) {
    out->temperature = EnvironmentTemperature(temperature);
    out->humidity = EnvironmentHumidity(humidity);
    ThrowNoDataIf(out->temperature == kNoEnvironment && out->humidity == kNoEnvironment);
}

// Interface calibration-data type 2 or 3 -> the data set of the one pair
// (measurement type and area code 0, DataType 0 or 1); others -9953.
const ValueMap<std::int32_t, std::uint16_t> kCalibrationDataTypes{{2, 0}, {3, 1}};
constexpr std::size_t kIdField = 0;
constexpr std::size_t kDataField = 3;

// A field set within its declared range (-9992 outside).
void SetDeclared(InstrumentCommand& command, std::size_t index, double value) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedScalar(index, value, range.min, range.max);
}
template <class Data> void SelectDataSet(Data& data, std::int32_t dataType) {
    const std::uint16_t set = kCalibrationDataTypes.ToInstrument(dataType);
    data.MeasCondType->value = 0;
    data.MeasCondArea->value = 0;
    SetDeclared(data, 2, set);
}
void SetCalibrationValues(InstrumentCommand& data, const double* values) {
    const SimRange& range = data.ParamAt(kDataField).Range();
    data.SetCheckedArray(kDataField, DoubleArrayToVector39(values), range.min, range.max);
}

}  // namespace

// ------------------------------------------------------------ direct reads
Vardix_1_MSCG_100 VardixDevice::RequestVardixSpectra() {
    std::uint16_t trigger = 0;
    GetIsTriggerFlag(&trigger);
    Vardix_1_MSCG_100 latest;
    latest.MeasCondUV->value = 0;
    latest.SetParam1_0To1(trigger);
    Perform_MSCG_100(latest);
    return latest;
}

void VardixDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    CheckSpectrumType(inDataType);
    const Vardix_1_MSCG_100 latest = RequestVardixSpectra();
    FloatVectorToDoubleArray39(SpectrumOf(latest, inDataType), outData);
    ThrowNoDataIf(AllBelowEpsilon(outData));
}

void VardixDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    CheckSpectrumType(inDataType);
    const Vardix_1_MSCG_100 latest = RequestVardixSpectra();
    CalcColor(inColorCond, SpectrumOf(latest, inDataType), outData);
}

void VardixDevice::ReadLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    ThrowUnsupportedValueIf(inDataType != kEnvironmentType);
    const Vardix_1_MSCG_12 environment = RequestEnvironment(&VardixDevice::Perform_MSCG_12);
    FillEnvironment(environment.EnvTemperatureForUser->value, environment.EnvHumidityForUser->value, outData);
}

// ---------------------------------------------------------- host copy
void VardixDevice::StoreLatestData(const double (&record)[3][39]) {
    for (std::size_t k = 0; k < std::size(kBlockTypes); ++k) {
        SpectralDataEntry entry;
        entry.filled = entry.filled2 = true;
        std::copy(std::begin(record[k]), std::end(record[k]), entry.values.begin());
        LatestDataCache[kBlockTypes[k]] = entry;
    }
}

// The placeholder record (no spectra, no environment) is stored before the
// first request, so a failed load leaves every type present and empty.
void VardixDevice::LoadLatestData() {
    LatestDataCache.clear();
    std::uint16_t trigger = 0;
    GetIsTriggerFlag(&trigger);
    std::int32_t specular = 0;
    GetSpecularComponent(&specular);

    double record[3][39] = {};
    record[kEnvironment][0] = kNoEnvironmentValue;
    record[kEnvironment][1] = kNoEnvironmentValue;
    StoreLatestData(record);

    Vardix_1_MSCG_100 latest;
    latest.MeasCondUV->value = 0;
    latest.SetParam1_0To1(trigger);
    Perform_MSCG_100(latest);
    Vardix_1_MSCG_12 environment;
    environment.SetParam0_0To1(trigger);
    Perform_MSCG_12(environment);

    if (specular == 0 || specular == 2) FloatVectorToDoubleArray39(latest.Ref1->values, record[kSci]);
    if (specular == 1 || specular == 2) FloatVectorToDoubleArray39(latest.Ref2->values, record[kSce]);
    record[kEnvironment][0] = environment.EnvTemperatureForUser->value;
    record[kEnvironment][1] = environment.EnvHumidityForUser->value;
    StoreLatestData(record);
}

void VardixDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    CheckSpectrumType(inDataType);
    const auto entry = LatestDataCache.find(inDataType);
    ThrowNoDataIf(entry == LatestDataCache.end());
    std::copy(entry->second.values.begin(), entry->second.values.end(), outData);
    ThrowNoDataIf(AllBelowEpsilon(outData));
}

void VardixDevice::GetLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    ThrowUnsupportedValueIf(inDataType != kEnvironmentType);
    const auto entry = LatestDataCache.find(kEnvironmentType);
    ThrowNoDataIf(entry == LatestDataCache.end());
    FillEnvironment(entry->second.values[0], entry->second.values[1], outData);
}

// ---------------------------------------------- calibration references
void VardixDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    WriteCalibrationReference(*this, &VardixDevice::Perform_CDTS_0, &VardixDevice::Perform_CDTS_1,
                              [&](Vardix_1_CDTS_0& id, Vardix_1_CDTS_1& data) {
                                  SelectDataSet(data, inDataType);
                                  SetDeclared(id, kIdField, static_cast<double>(UnsignedCalibrationId(inCalId)));
                                  SetCalibrationValues(data, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void VardixDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    const auto [id, data] = ReadCalibrationReference(*this, &VardixDevice::Perform_CDTG_0,
                                                     &VardixDevice::Perform_CDTG_1,
                                                     [&](Vardix_1_CDTG_1& data) { SelectDataSet(data, inDataType); });
    *outCalId = id.WhiteCalId->value;
    DoubleVectorToArray39(data.WhiteCalData->values, outCalData);
}

void VardixDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    WriteCalibrationReference(*this, &VardixDevice::Perform_UDTS_2, &VardixDevice::Perform_UDTS_3,
                              [&](Vardix_1_UDTS_2& id, Vardix_1_UDTS_3& data) {
                                  SelectDataSet(data, inDataType);
                                  id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
                                  SetCalibrationValues(data, inCalData);
                              });
    UpdateCalibrationIntervalWarning(false);
    HoldWarning(kRilkoWarnCalibrationInterval, false);
}

void VardixDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Vardix_1_UDTG_2 id;
    Vardix_1_UDTG_3 data;
    SelectDataSet(data, inDataType);
    VeltoDevice::Perform_UDTG_2(id);  // the identifier through the shared sender
    Perform_UDTG_3(data);
    // The identifier's bytes only: no terminator is added.
    CopyBytes(id.UserCalId->bytes, outCalId, 8);
    DoubleVectorToArray39(data.UserCalData->values, outCalData);
}
