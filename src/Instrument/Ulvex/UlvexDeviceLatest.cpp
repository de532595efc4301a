// UlvexDevice: the latest data read from the instrument or through the host
// copy: the spectra of data types 1 (SCI) and 2 (SCE) under measurement
// type 0 and 16 under type 1, the sample temperature (17, type 0) and the
// environment temperature and humidity (18, either type).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Ulvex/UlvexDevice.h"

namespace {

// No value: the instrument's -200 or less, reported as -200.
constexpr double kNoEnvironmentValue = -200.0;
// The same mark in the integer form of VeltoEnvData, which the no-data tests compare against.
constexpr std::int32_t kNoEnvironment = -200;

// The data types in the order of the blocks of the latest-data record.
constexpr std::int32_t kBlockTypes[] = {1, 2, 16, 17, 18};
// These indexes address both kBlockTypes and the rows of a record, so the three must change
// together: kSample is 3, and kBlockTypes[3] is 17.
enum Block : std::size_t { kSci, kSce, kType1, kSample, kEnvironment };

bool IsSpectrumType(std::int32_t dataType) { return dataType == 1 || dataType == 2 || dataType == 16; }
bool IsEnvironmentType(std::int32_t dataType) { return dataType == 17 || dataType == 18; }

// A state read of 0 or 1; -9952 for anything else.
std::uint16_t OffOn(std::int32_t value) {
    // The test comes before the narrowing, so 65536 throws instead of turning into 0.
    if (value != 0 && value != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return static_cast<std::uint16_t>(value);
}

// Reads exactly 39 values, so the caller's array must be at least that long. One value of
// DBL_EPSILON or more in magnitude is enough to count as data.
bool AllBelowEpsilon(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

// The first min(count, 39) values of a list.
void CopySpectrum(const std::vector<float>& list, double* out) {
    // A shorter list leaves the rest of out untouched: with 31 values, elements 31..38 keep what
    // they held. LoadLatestData relies on its zeroed record for that tail.
    std::copy_n(list.begin(), std::min<std::size_t>(list.size(), 39), out);
}

// Types 1 and 16 share Ref1. The result refers into the reply, which must outlive its use.
const std::vector<float>& SpectrumOf(const Ulvex_1_MSCG_100& reply, std::int32_t dataType) {
    return dataType == 2 ? reply.Ref2->values : reply.Ref1->values;
}

// The interface record of data type 17 (sample temperature, no humidity)
// or 18 (environment); -9991 when it holds no value at all.
void FillEnvironment(std::int32_t dataType, double sample, double temperature, double humidity, VeltoEnvData* out) {
    // The fields are written before the test, so a caller that gets -9991 finds -200 in them. For
    // type 18 one value suffices: temperature -200 with humidity 45 is returned normally.
    if (dataType == 17) {
        out->humidity = kNoEnvironment;
        out->temperature = EnvironmentTemperature(sample);
        ThrowNoDataIf(out->temperature == kNoEnvironment);
        return;
    }
    out->temperature = EnvironmentTemperature(temperature);
    out->humidity = EnvironmentHumidity(humidity);
    ThrowNoDataIf(out->temperature == kNoEnvironment && out->humidity == kNoEnvironment);
}

}  // namespace

std::int32_t EnvironmentTemperature(double degrees) {
    // Temperatures are reported in tenths of a degree: 23.46 becomes 234.6 and then 235. The mark
    // is tested before scaling, otherwise -200 would come out as -2000.
    return degrees <= kNoEnvironmentValue ? kNoEnvironment : static_cast<std::int32_t>(std::lround(degrees * 10.0));
}
std::int32_t EnvironmentHumidity(double percent) {
    // Humidity stays in whole percent, so 45.5 gives 46.
    return percent <= kNoEnvironmentValue ? kNoEnvironment : static_cast<std::int32_t>(std::lround(percent));
}

// -------------------------------------------------------------- data types
bool UlvexDevice::IsDataTypeUnavailable(std::int32_t dataType) {
    // Availability follows the measurement type at the time of the call. If that is neither 0 nor
    // 1, only type 18 remains available.
    std::int32_t type = 0;
    GetMeasurementType(&type);
    switch (dataType) {
    case 1: case 2: case 17: return type != 0;
    case 16: return type != 1;
    case 18: return false;
    default: return true;
    }
}

void UlvexDevice::GetIsTriggerFlag(std::uint16_t* flag) {
    ThrowInvalidArgumentIf(flag == nullptr);
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    *flag = OffOn(trigger);
}

void UlvexDevice::ConvertDataType(std::int32_t dataType, std::uint16_t* condition, std::uint16_t* /*ignored*/,
                                  std::uint16_t* trigger) {
    ThrowUnsupportedValueIf(!IsSpectrumType(dataType));
    ThrowInvalidArgumentIf(condition == nullptr || trigger == nullptr);
    // Tested after the argument checks because it asks the device for its measurement type.
    ThrowUnsupportedValueIf(IsDataTypeUnavailable(dataType));
    *condition = dataType == 16 ? 1 : 0;
    GetIsTriggerFlag(trigger);
}

// ------------------------------------------------------------ direct reads
Ulvex_1_MSCG_100 UlvexDevice::RequestUlvexSpectra(std::int32_t dataType) {
    // Types 1 and 2 produce the same request, since condition is 0 for both. One reply carries
    // both spectra and the caller picks with SpectrumOf.
    std::uint16_t condition = 0, trigger = 0;
    ConvertDataType(dataType, &condition, nullptr, &trigger);
    Ulvex_1_MSCG_100 latest;
    latest.SetParam0_0To1(condition);
    latest.SetParam1_0To1(trigger);
    Perform_MSCG_100(latest);
    return latest;
}

void UlvexDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    ThrowUnsupportedValueIf(!IsSpectrumType(inDataType));
    const Ulvex_1_MSCG_100 latest = RequestUlvexSpectra(inDataType);
    CopySpectrum(SpectrumOf(latest, inDataType), outData);
    // outData has already been overwritten when this throws.
    ThrowNoDataIf(AllBelowEpsilon(outData));
}

void UlvexDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    ThrowUnsupportedValueIf(!IsSpectrumType(inDataType));
    const Ulvex_1_MSCG_100 latest = RequestUlvexSpectra(inDataType);
    // CalcColor receives the reply's list as it came, not cut to 39 values as CopySpectrum would
    // do.
    CalcColor(inColorCond, SpectrumOf(latest, inDataType), outData);
}

void UlvexDevice::ReadLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    ThrowUnsupportedValueIf(!IsEnvironmentType(inDataType));
    const Ulvex_1_MSCG_12 environment = RequestEnvironment(&UlvexDevice::Perform_MSCG_12);
    // All three values are handed over; FillEnvironment uses the first for type 17 and the other
    // two for type 18.
    FillEnvironment(inDataType, environment.SampleTemp->value, environment.EnvTemperatureForUser->value,
                    environment.EnvHumidityForUser->value, outData);
}

// ---------------------------------------------------------- host copy
void UlvexDevice::StoreLatestData(const double (&record)[5][39]) {
    for (std::size_t k = 0; k < std::size(kBlockTypes); ++k) {
        SpectralDataEntry entry;
        entry.filled = entry.filled2 = true;
        std::copy(std::begin(record[k]), std::end(record[k]), entry.values.begin());
        LatestDataCache[kBlockTypes[k]] = entry;
    }
}

// The placeholder record (no spectra, no temperatures) is stored before the
// first request, so a failed load leaves every type present and empty.
void UlvexDevice::LoadLatestData() {
    // If one of the state reads below throws, the cache stays empty and the GetLatestData methods
    // find no entry, which they report as no data.
    LatestDataCache.clear();
    std::int32_t type = 0, specular = 0;
    GetMeasurementType(&type);
    const std::uint16_t condition = OffOn(type);
    std::uint16_t trigger = 0;
    GetIsTriggerFlag(&trigger);
    GetSpecularComponent(&specular);

    // Spectrum rows not filled below stay zero, and GetLatestDataSpec reports an all-zero row as
    // no data.
    double record[5][39] = {};
    // The temperature and humidity slots need the mark because 0 would pass for a real reading.
    record[kSample][0] = kNoEnvironmentValue;
    record[kEnvironment][0] = kNoEnvironmentValue;
    record[kEnvironment][1] = kNoEnvironmentValue;
    StoreLatestData(record);

    Ulvex_1_MSCG_100 latest;
    latest.SetParam0_0To1(condition);
    latest.SetParam1_0To1(trigger);
    Perform_MSCG_100(latest);
    Ulvex_1_MSCG_12 environment;
    environment.SetParam0_0To1(trigger);
    Perform_MSCG_12(environment);

    if (condition == 0) {
        // Setting 2 fills both rows. Under 0 the SCE row stays zero, so a later request for type 2
        // ends in no data.
        if (specular == 0 || specular == 2) CopySpectrum(latest.Ref1->values, record[kSci]);
        if (specular == 1 || specular == 2) CopySpectrum(latest.Ref2->values, record[kSce]);
    } else {
        CopySpectrum(latest.Ref1->values, record[kType1]);
    }
    record[kSample][0] = environment.SampleTemp->value;
    record[kEnvironment][0] = environment.EnvTemperatureForUser->value;
    record[kEnvironment][1] = environment.EnvHumidityForUser->value;
    // Replaces the placeholders only after both replies have been read, so new spectra are never
    // paired with a missing environment reply.
    StoreLatestData(record);
}

void UlvexDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    // The type is compared with the current measurement type, not the one at loading: after a
    // switch from 0 to 1, a cached type 1 is refused.
    ThrowUnsupportedValueIf(!IsSpectrumType(inDataType) || IsDataTypeUnavailable(inDataType));
    const auto entry = LatestDataCache.find(inDataType);
    ThrowNoDataIf(entry == LatestDataCache.end());
    std::copy(entry->second.values.begin(), entry->second.values.end(), outData);
    ThrowNoDataIf(AllBelowEpsilon(outData));
}

// Over the class's own GetLatestDataSpec (VardixDevice's too).
void UlvexDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    // outData first serves as the buffer for the spectrum, so it needs room for 39 doubles
    // whatever the size of the colour result.
    GetLatestDataSpec(inDataType, outData);
    // The vector is a separate copy, so CalcColor can write outData while reading the spectrum.
    CalcColor(inColorCond, std::vector<float>(outData, outData + 39), outData);
}

void UlvexDevice::GetLatestDataEnv(int32_t inDataType, VeltoEnvData* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    ThrowUnsupportedValueIf(!IsEnvironmentType(inDataType) || IsDataTypeUnavailable(inDataType));
    const auto entry = LatestDataCache.find(inDataType);
    ThrowNoDataIf(entry == LatestDataCache.end());
    const auto& v = entry->second.values;
    // v[0] is passed twice because types 17 and 18 both keep their temperature in the first slot;
    // v[1] matters only for 18.
    FillEnvironment(inDataType, v[0], v[0], v[1], outData);
}
