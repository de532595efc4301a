// HalvoDevice: stored samples and the host-side sample cache (one sample
// being edited: its header and its gloss and spectral values, as doubles
// and as floats).
#include <cstddef>
#include <cstring>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/ValueMap.h"

using namespace halvo_codes;
using namespace halvo_samples;

namespace {

// The long form of a short header, as the cache stores it.
VeltoSamplePropertyAll LongForm(const VeltoSampleProperty& in) {
    VeltoSamplePropertyAll all{};
    std::memcpy(&all, &in, offsetof(VeltoSampleProperty, name));
    all.step_num = -1;
    std::memcpy(all.uuid, halvo1::kPlaceholderUuid.data(), sizeof all.uuid);
    std::memcpy(all.name, in.name, sizeof all.name);
    return all;
}

// Checks a data type against the caches' rules: -9953 above 1.
void CheckDataType(std::int32_t type) { ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 1); }

}  // namespace

void HalvoDevice::GetSavedSampleCount(int32_t* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    Halvo_1_VALG_1 count;
    SendInline(count, -1, [this](Halvo_1_VALG_1& c) { Offline_VALG_1_Halvo1(OfflineMap, c); });
    *outCount = count.SavedCount->value;
}

void HalvoDevice::DeleteSampleData(int32_t inNum) {
    Halvo_1_D1DE_0 erase;
    erase.SetParam0_1To7500(inNum);
    SendInline(erase, -1, [this](Halvo_1_D1DE_0& c) { Offline_D1DE_0(OfflineMap, c); });
}

void HalvoDevice::DeleteAllSampleData() {
    Halvo_1_DADE_0 erase;
    SendInline(erase, -1, [this](Halvo_1_DADE_0&) { Offline_DADE_0(OfflineMap); });
}

void HalvoDevice::LoadSampleInfo(int32_t inNum) {
    Halvo_1_VALG_10 header;
    Halvo_1_VALG_11 data;
    header.SetParam0_1To7500(inNum);
    data.SetParam0_1To7500(inNum);
    SendInline(header, -1, [this](Halvo_1_VALG_10& c) { Offline_VALG_10_Halvo1(OfflineMap, c); });
    SendInline(data, -1, [this](Halvo_1_VALG_11& c) { Offline_VALG_11(OfflineMap, c); });

    VeltoSamplePropertyAll record{};
    record.date[0] = header.Year->value + 2000;
    record.date[1] = header.Month->value;
    record.date[2] = header.Date->value;
    record.date[3] = header.Hour->value;
    record.date[4] = header.Minute->value;
    record.date[5] = header.Second->value;
    record.meas_mode = kMeasModes.ToInterface(header.MeasCondMode->value);
    record.meas_area = kMeasAreas.ToInterface(header.MeasCondArea->value);
    MarkUnstoredConditions(record);
    record.warning = header.DataInfo->value & 0x3F;
    record.diagnosis = header.DiagnosisInfo->value & 0x3F;
    record.data_attr = 0;
    record.relation_target = header.LinkTargetNo->value;
    CopyBytes(header.Uuid->bytes, record.uuid, sizeof record.uuid);
    CopyBytes(header.DataName->bytes, record.name, sizeof record.name);

    std::vector<double> spectrum(kValues, 0.0);
    std::vector<float> spectrum32(kValues, 0.0f);
    FloatVectorToDoubleArray39(data.Ref->values, spectrum.data());
    FloatVectorToArray39(data.Ref->values, spectrum32.data());
    std::vector<double> gloss(kValues, 0.0);
    std::vector<float> gloss32(kValues, 0.0f);
    gloss[0] = data.Gloss->value;
    gloss32[0] = data.Gloss->value;

    SampleData[kSpectrum] = std::move(spectrum);
    SampleData32[kSpectrum] = std::move(spectrum32);
    SampleData[kGloss] = std::move(gloss);
    SampleData32[kGloss] = std::move(gloss32);
    SampleProperty = record;
    SamplePropertyFilled = true;
    SampleLoaded = true;
    SampleLoadedNo = inNum;
}

void HalvoDevice::GetSampleProperty(VeltoSampleProperty* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!SamplePropertyFilled);
    SamplePropertyAllToSampleProperty(SampleProperty, outProperty);
    MarkUnstoredConditions(*outProperty);
}

void HalvoDevice::GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!SamplePropertyFilled);
    *outProperty = SampleProperty;
    MarkUnstoredConditions(*outProperty);
    outProperty->step_num = -1;
    std::memset(outProperty->job_name, 0, sizeof outProperty->job_name);
    std::memset(outProperty->job_id, 0, sizeof outProperty->job_id);
}

void HalvoDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckName(inProperty->name);
    Halvo_1_VALS_10 check;
    HalvoSamplePropertyAllToVALS10(check, 1, LongForm(*inProperty), false);
    VeltoDevice::SetSampleProperty(inProperty);
}

void HalvoDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckName(inProperty->name);
    Halvo_1_VALS_10 check;
    HalvoSamplePropertyAllToVALS10(check, 1, *inProperty, true);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}

bool HalvoDevice::IsSampleDataTypeEnabled(int32_t inDataType) const {
    if (!SamplePropertyFilled) return false;
    if (inDataType == kGloss && SampleProperty.meas_mode == 1) return false;
    if (inDataType == kSpectrum && SampleProperty.meas_mode == 2) return false;
    return true;
}

namespace {

// The cached values of a data type; -9991 when absent or excluded by the
// cached measurement mode (the cached bytes are used even when the header
// is not filled).
template <class Map>
const typename Map::mapped_type& CachedSampleData(const Map& map, const VeltoSamplePropertyAll& header,
                                                  std::int32_t type) {
    const auto it = map.find(type);
    ThrowNoDataIf(it == map.end());
    ThrowNoDataIf(type == kGloss && header.meas_mode == 1);
    ThrowNoDataIf(type == kSpectrum && header.meas_mode == 2);
    return it->second;
}

template <class T>
void CopyOut(const std::vector<T>& values, T* out) {
    std::copy_n(values.begin(), std::min(values.size(), kValues), out);
}

// Get and Set of the cached values of one data type, in double or single
// precision.  Setting checks the caller's 39 values by the ranges of the
// data command a save sends, so a refused value is never cached.
template <class T, class Map>
void ReadCachedSampleData(const Map& map, const VeltoSamplePropertyAll& header, std::int32_t type, T* out) {
    CheckDataType(type);
    ThrowInvalidArgumentIf(out == nullptr);
    CopyOut(CachedSampleData(map, header, type), out);
}

template <class T, class Map>
void CacheSampleData(const HalvoDevice& device, Map& map, std::int32_t type, const T* in) {
    CheckDataType(type);
    ThrowInvalidArgumentIf(in == nullptr);
    ThrowUnsupportedValueIf(!device.IsSampleDataTypeEnabled(type));
    std::vector<T> values(in, in + kValues);
    Halvo_1_VALS_11 check;
    FillSampleData(check, type, values);
    map[type] = std::move(values);
}

}  // namespace

void HalvoDevice::GetSampleData(int32_t inDataType, double* outData) {
    ReadCachedSampleData(SampleData, SampleProperty, inDataType, outData);
}
void HalvoDevice::GetSampleData32(int32_t inDataType, float* outData) {
    ReadCachedSampleData(SampleData32, SampleProperty, inDataType, outData);
}
void HalvoDevice::SetSampleData(int32_t inDataType, const double* inData) {
    CacheSampleData(*this, SampleData, inDataType, inData);
}
void HalvoDevice::SetSampleData32(int32_t inDataType, const float* inData) {
    CacheSampleData(*this, SampleData32, inDataType, inData);
}

void HalvoDevice::SaveSampleInfo(int32_t inNum) {
    const VeltoSamplePropertyAll record = SampleProperty;
    // Both commands are filled and checked before the first is sent, so a
    // refused value leaves the stored sample as it was.
    Halvo_1_VALS_10 header;
    HalvoSamplePropertyAllToVALS10(header, static_cast<std::uint32_t>(inNum), record, SampleIdGiven);
    Halvo_1_VALS_11 data;
    data.SetParam0_1To7500(inNum);
    const bool withData = record.data_attr == 4 ? FillSampleSave(data, SampleData32) : FillSampleSave(data, SampleData);

    SendInline(header, -1, [this](Halvo_1_VALS_10& c) { Offline_VALS_10_Halvo1(OfflineMap, c); });
    if (withData) Perform_VALS_11(data);
}
