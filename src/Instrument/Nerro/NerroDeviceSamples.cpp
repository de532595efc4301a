// NerroDevice samples: one stored sample (header, job link, two spectra and
// gloss) between the instrument and the sample cache.  A load changes the
// cache only once all three replies have arrived and been converted; a save
// fills and checks header, job link and data before the header goes out, so
// a refused save leaves the stored sample as it was.
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Sensor/Halvo/Halvo1Fillers.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "Sensor/Dorvo/DorvoCommands.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Sensor/Brask/Brask1Commands.h"
#include "Sensor/Nerro/Nerro3Commands.h"

using halvo_targets::SetInDeclaredRange;

namespace {

constexpr std::int32_t kFirstSample = 1;
constexpr std::int32_t kLastSample = 5100;
constexpr std::uint32_t kLastType = 4;  // the records of protocols 1 and 2
constexpr std::size_t kValues = 39;
constexpr std::int32_t kGloss = 0;

// Field position of the sample number.
constexpr std::size_t kSampleNo = 0;
// Of VALS_11 and VALS_100.
constexpr std::size_t kGlossField = 3;

// The instrument's answer to a job-link read of a sample measured outside
// any job.
constexpr std::uint32_t kNoJobLinkStatus = 0x100000;
bool IsNoJobLink(const InstrumentStatus& status) {
    return IsER2(status) && static_cast<std::uint32_t>(status.number) == kNoJobLinkStatus;
}

void CheckSampleNo(std::int32_t n) { ThrowInvalidArgumentIf(n < kFirstSample || n > kLastSample); }

// The data types of a sample's two spectra: measurement mode 3, UV 7, or
// the two geometries.
std::pair<std::int32_t, std::int32_t> SpectrumTypes(const VeltoSamplePropertyAll& r) {
    if (r.meas_mode == 3) return {3, 4};
    if (r.meas_uv == 7) return {5, 6};
    return {1, 2};
}

// The data types a save needs in its store, by the sample's conditions.
std::vector<std::int32_t> NeededTypes(const VeltoSamplePropertyAll& r) {
    std::vector<std::int32_t> types;
    if (r.meas_mode == 0 || r.meas_mode == 2) types.push_back(kGloss);
    if (r.meas_mode == 3) return {3, 4};
    if (r.meas_mode != 0 && r.meas_mode != 1) return types;
    if (r.meas_scie == 2) {
        types.insert(types.end(), {1, 2});
    } else if (r.meas_uv == 7) {
        types.insert(types.end(), {5, 6});
    } else if (r.meas_scie == 1) {
        types.push_back(2);
    } else if (r.meas_scie == 0) {
        types.push_back(1);
    }
    return types;
}

// ---- the double and the float store, one body per element type.
template <class T> using Store = std::map<std::int32_t, std::vector<T>>;

// Sets one data type: the values are checked as the data command (class
// Check, a VALS_11 of one family) takes them: gloss 0..400 in the first
// value where the class carries one, spectra within the class's declared
// range, as floats, those the model sends (InputArrayValues: all 39, or the
// first 31 on a model of 31 wavelengths, whose save carries those alone;
// zeros after them where the class's list holds more); all 39 are kept as
// given.
template <class Check, class T>
void CacheSampleData(const NerroDevice& d, Store<T>& store, std::int32_t type, const T* in) {
    ThrowUnsupportedValueIf(!d.IsDataTypeKnown(type, NerroDevice::DataTypeUse::Set));
    ThrowInvalidArgumentIf(in == nullptr);
    ThrowUnsupportedValueIf(!d.IsSampleDataTypeValid(static_cast<std::uint32_t>(type)));
    Check check;
    constexpr std::size_t kRefField = 2;
    if constexpr (requires { check.Gloss; }) {
        if (type == kGloss) {
            SetInDeclaredRange(check, kGlossField, static_cast<float>(in[0]));
            store[type] = std::vector<T>(in, in + kValues);
            return;
        }
    }
    std::vector<float> sent(check.Ref->values.size(), 0.0f);
    std::copy_n(in, std::min(sent.size(), d.InputArrayValues()), sent.begin());
    SetListInDeclaredRange(check, kRefField, sent);
    store[type] = std::vector<T>(in, in + kValues);
}

template <class T> void ReadSampleData(const NerroDevice& d, const Store<T>& store, std::int32_t type, T* out) {
    ThrowUnsupportedValueIf(!d.IsDataTypeKnown(type, NerroDevice::DataTypeUse::Get));
    ThrowInvalidArgumentIf(out == nullptr);
    const auto it = store.find(type);
    ThrowNoDataIf(it == store.end() || !d.IsSampleDataTypeValid(static_cast<std::uint32_t>(type)));
    std::copy_n(it->second.begin(), std::min(it->second.size(), kValues), out);
}

// Fills VALS_100 from one store: every needed type present (-9953), the
// spectra of the sample's pair and the gloss, zeros for what is absent.
template <class Command, class T>
void FillSampleDataSave(Command& c, const Store<T>& store, std::int32_t n, const VeltoSamplePropertyAll& r) {
    for (std::int32_t type : NeededTypes(r)) ThrowUnsupportedValueIf(store.count(type) == 0);
    const auto values = [&store](std::int32_t type) {
        const auto it = store.find(type);
        std::vector<float> out(kValues, 0.0f);
        if (it != store.end()) std::copy_n(it->second.begin(), std::min(it->second.size(), kValues), out.begin());
        return out;
    };
    const auto [first, second] = SpectrumTypes(r);
    c.SetParamArray1_0To300(values(first));
    c.SetParamArray2_0To300(values(second));
    if constexpr (requires { c.Gloss; }) SetInDeclaredRange(c, kGlossField, values(kGloss)[0]);  // classes without gloss skip it
    SetInDeclaredRange(c, kSampleNo, n);
}

// The long form of a short record: no job link, no identifier.
VeltoSamplePropertyAll LongForm(const VeltoSampleProperty& in) {
    VeltoSamplePropertyAll all{};
    std::memcpy(&all, &in, offsetof(VeltoSampleProperty, name));
    all.step_num = -1;
    std::memcpy(all.name, in.name, sizeof all.name);
    return all;
}

}  // namespace

// ------------------------------------------------------------- fillers

template <class Command>
void NerroDevice::NerroSampleCacheToVALS100(Command& c, int32_t n, const VeltoSamplePropertyAll& r) const {
    if (r.data_attr == 4)
        FillSampleDataSave(c, SampleData32, n, r);
    else
        FillSampleDataSave(c, SampleData, n, r);
}

// ------------------------------------------------------------- loading

template <class Reply>
void NerroDevice::NerroVALG100ToSampleCache(const Reply& reply, int32_t n, const VeltoSamplePropertyAll& record) {
    for (std::int32_t type = 0; type <= static_cast<std::int32_t>(kLastType); ++type) {
        SampleData[type] = std::vector<double>(kValues, 0.0);
        SampleData32[type] = std::vector<float>(kValues, 0.0f);
    }
    SampleProperty = record;
    SamplePropertyFilled = true;
    SampleLoaded = true;
    SampleLoadedNo = n;
    if constexpr (requires { reply.Gloss; }) {  // classes without gloss leave it 0
        SampleData[kGloss][0] = reply.Gloss->value;
        SampleData32[kGloss][0] = reply.Gloss->value;
    }
    // A class of fewer values (31) leaves the rest of the 39 zero, so a
    // read writes the caller's whole array.
    const auto [first, second] = SpectrumTypes(record);
    const auto store = [this](std::int32_t type, const std::vector<float>& values) {
        std::vector<float> padded(kValues, 0.0f);
        std::copy_n(values.begin(), std::min(values.size(), kValues), padded.begin());
        SampleData[type] = std::vector<double>(padded.begin(), padded.end());
        SampleData32[type] = std::move(padded);
    };
    store(first, reply.Ref1->values);
    store(second, reply.Ref2->values);
}

template <class Header, class Data, class JobLink>
void NerroDevice::LoadSampleInfoWith(int32_t inNum, const std::function<void(Header&)>& sendHeader,
                                     const std::function<void(Data&)>& sendData,
                                     const std::function<void(JobLink&)>& sendLink) {
    CheckSampleNo(inNum);
    const auto number = static_cast<std::uint16_t>(inNum);
    Header header;
    header.SampleNo->value = number;
    sendHeader(header);
    Data data;
    data.SampleNo->value = number;
    sendData(data);
    JobLink link;
    link.SampleNo->value = number;
    bool linked = true;
    try {
        sendLink(link);
    } catch (const VeltoErrorException&) {
        if (!IsNoJobLink(link.GetStatus())) throw;
        linked = false;
    }

    VeltoSamplePropertyAll record{};
    VALG10ToSamplePropertyAll(header, &record);
    record.step_num = -1;
    if (linked) {
        record.step_num = link.StepNum->value;
        CopyBytes(link.JobName->bytes, record.job_name, 20);
        CopyBytes(link.JobID->values, record.job_id, sizeof record.job_id);
    }
    NerroVALG100ToSampleCache(data, inNum, record);
}
template void NerroDevice::LoadSampleInfoWith(int32_t, const std::function<void(Nerro_2_VALG_10&)>&,
                                              const std::function<void(Nerro_2_VALG_100&)>&,
                                              const std::function<void(Nerro_2_VALG_12&)>&);

void NerroDevice::LoadSampleInfo(int32_t inNum) {
    LoadSampleInfoWith<Nerro_1_VALG_10, Nerro_1_VALG_100, Nerro_1_VALG_12>(
        inNum, [this](Nerro_1_VALG_10& c) { Perform_VALG_10(c); }, [this](Nerro_1_VALG_100& c) { Perform_VALG_100(c); },
        [this](Nerro_1_VALG_12& c) { Perform_VALG_12(c); });
}

// -------------------------------------------------------------- saving

template <class Header, class JobLink, class Data>
void NerroDevice::SaveSampleInfoWith(int32_t inNum, const std::function<void(Header&)>& sendHeader,
                                     const std::function<void(JobLink&)>& sendLink,
                                     const std::function<void(Data&)>& sendData) {
    ThrowUnsupportedValueIf(!SamplePropertyFilled);
    const VeltoSamplePropertyAll record = SampleProperty;
    Header header;
    NerroSamplePropertyAllToVALS10(header, inNum, record, SampleIdGiven);
    JobLink link;
    SamplePropertyAllToVALS12(link, inNum, record);
    Data data;
    NerroSampleCacheToVALS100(data, inNum, record);

    sendHeader(header);
    if (record.step_num >= 0) sendLink(link);
    sendData(data);
}
template void NerroDevice::SaveSampleInfoWith(int32_t, const std::function<void(Nerro_2_VALS_10&)>&,
                                              const std::function<void(Nerro_2_VALS_12&)>&,
                                              const std::function<void(Nerro_2_VALS_100&)>&);

void NerroDevice::SaveSampleInfo(int32_t inNum) {
    SaveSampleInfoWith<Nerro_1_VALS_10, Nerro_1_VALS_12, Nerro_1_VALS_100>(
        inNum, [this](Nerro_1_VALS_10& c) { Perform_VALS_10(c); }, [this](Nerro_1_VALS_12& c) { Perform_VALS_12(c); },
        [this](Nerro_1_VALS_100& c) { Perform_VALS_100(c); });
}

// ------------------------------------------------------ count and delete

void NerroDevice::GetSavedSampleCount(int32_t* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    Nerro_1_VALG_1 count;
    Perform_VALG_1(count);
    *outCount = count.SavedCount->value;
}

// The model's own range first (Dorvo 1..1700, Brask and Tavik 1..5000, as
// its capability list reports it), so a number beyond it is refused before
// the command, which takes 1..5100, is sent.
void NerroDevice::DeleteSampleData(int32_t inNum) {
    ThrowInvalidArgumentIf(!InCapabilityRange(Capabilities[CAP_SAMPLE], inNum));
    Nerro_1_D1DE_0 erase;
    SetInDeclaredRange(erase, kSampleNo, inNum);
    Perform_D1DE_0(erase);
}

// ------------------------------------------------------ the held record

template <class Header, class JobLink>
void NerroDevice::SetSamplePropertyWith(const VeltoSampleProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    halvo_samples::CheckName(inProperty->name);
    const VeltoSamplePropertyAll check = LongForm(*inProperty);
    Header header;
    NerroSamplePropertyAllToVALS10(header, kFirstSample, check, false);
    JobLink link;
    SamplePropertyAllToVALS12(link, kFirstSample, check);
    // The short form carries no identifier and leaves the flag of one given.
    const bool idGiven = SampleIdGiven;
    VeltoDevice::SetSampleProperty(inProperty);
    SampleIdGiven = idGiven;
}
template void NerroDevice::SetSamplePropertyWith<Nerro_2_VALS_10, Nerro_2_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyWith<Nerro_3_VALS_10, Nerro_3_VALS_12>(const VeltoSampleProperty*);

template <class Header, class JobLink>
void NerroDevice::SetSamplePropertyAllWith(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    halvo_samples::CheckName(inProperty->name);
    Header header;
    NerroSamplePropertyAllToVALS10(header, kFirstSample, *inProperty, true);
    JobLink link;
    SamplePropertyAllToVALS12(link, kFirstSample, *inProperty);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}
template void NerroDevice::SetSamplePropertyAllWith<Nerro_2_VALS_10, Nerro_2_VALS_12>(const VeltoSamplePropertyAll*);
template void NerroDevice::SetSamplePropertyAllWith<Nerro_3_VALS_15, Nerro_3_VALS_12>(const VeltoSamplePropertyAll*);
template void NerroDevice::NerroSampleCacheToVALS100(Nerro_3_VALS_100&, int32_t, const VeltoSamplePropertyAll&) const;
template void NerroDevice::NerroVALG100ToSampleCache(const Nerro_3_VALG_100&, int32_t, const VeltoSamplePropertyAll&);

void NerroDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Nerro_1_VALS_10, Nerro_1_VALS_12>(inProperty);
}

void NerroDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    SetSamplePropertyAllWith<Nerro_1_VALS_10, Nerro_1_VALS_12>(inProperty);
}

void NerroDevice::GetSampleProperty(VeltoSampleProperty* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!SamplePropertyFilled);
    SamplePropertyAllToSampleProperty(SampleProperty, outProperty);
    MarkFixedConditions(*outProperty);
}

void NerroDevice::GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!SamplePropertyFilled);
    *outProperty = SampleProperty;
    MarkFixedConditions(*outProperty);
}

template <class Check> void NerroDevice::SetSampleDataWith(int32_t inDataType, const double* inData) {
    CacheSampleData<Check>(*this, SampleData, inDataType, inData);
}
template <class Check> void NerroDevice::SetSampleData32With(int32_t inDataType, const float* inData) {
    CacheSampleData<Check>(*this, SampleData32, inDataType, inData);
}
void NerroDevice::SetSampleData(int32_t inDataType, const double* inData) {
    SetSampleDataWith<Nerro_1_VALS_11>(inDataType, inData);
}
void NerroDevice::SetSampleData32(int32_t inDataType, const float* inData) {
    SetSampleData32With<Nerro_1_VALS_11>(inDataType, inData);
}
void NerroDevice::GetSampleData(int32_t inDataType, double* outData) {
    ReadSampleData(*this, SampleData, inDataType, outData);
}
void NerroDevice::GetSampleData32(int32_t inDataType, float* outData) {
    ReadSampleData(*this, SampleData32, inDataType, outData);
}

// The Lodrix record classes (the same header layout; their declared bounds
// are the Lodrix rows).
template void NerroDevice::NerroSamplePropertyAllToVALS10(Lodrix_1_VALS_10&, int32_t, const VeltoSamplePropertyAll&,
                                                          bool);
template void NerroDevice::NerroSamplePropertyAllToVALS10(Lodrix_2_VALS_10&, int32_t, const VeltoSamplePropertyAll&,
                                                          bool);
template void NerroDevice::SetSamplePropertyWith<Lodrix_1_VALS_10, Lodrix_1_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyWith<Lodrix_2_VALS_10, Lodrix_2_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyAllWith<Lodrix_1_VALS_10, Lodrix_1_VALS_12>(const VeltoSamplePropertyAll*);
template void NerroDevice::SetSamplePropertyAllWith<Lodrix_2_VALS_10, Lodrix_2_VALS_12>(const VeltoSamplePropertyAll*);

// The Jekra protocol-1 sample classes (the Lodrix protocol-1 layout and
// bounds).
template void NerroDevice::SetSamplePropertyWith<Jekra_1_VALS_10, Jekra_1_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyAllWith<Jekra_1_VALS_10, Jekra_1_VALS_12>(const VeltoSamplePropertyAll*);

// The Jekra protocol-2 record classes.
template void NerroDevice::SetSamplePropertyWith<Jekra_2_VALS_10, Jekra_2_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyAllWith<Jekra_2_VALS_10, Jekra_2_VALS_12>(const VeltoSamplePropertyAll*);
template void NerroDevice::SetSamplePropertyWith<Jekra_3_VALS_10, Jekra_3_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyWith<Lodrix_3_VALS_10, Lodrix_3_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::SetSamplePropertyAllWith<Lodrix_3_VALS_15, Lodrix_3_VALS_12>(const VeltoSamplePropertyAll*);
template void NerroDevice::NerroSampleCacheToVALS100(Lodrix_3_VALS_100&, int32_t, const VeltoSamplePropertyAll&) const;
template void NerroDevice::NerroVALG100ToSampleCache(const Lodrix_3_VALG_100&, int32_t, const VeltoSamplePropertyAll&);
template void NerroDevice::NerroVALG100ToSampleCache(const Jekra_3_VALG_100&, int32_t, const VeltoSamplePropertyAll&);
template void NerroDevice::NerroVALG100ToSampleCache(const Dorvo_2_VALG_100&, int32_t, const VeltoSamplePropertyAll&);

// The Brask sample classes (no UV setting, spectra of 31 values -10..250).
template void NerroDevice::SetSamplePropertyWith<Brask_1_VALS_10, Brask_1_VALS_12>(const VeltoSampleProperty*);
template void NerroDevice::NerroVALG100ToSampleCache(const Brask_1_VALG_100&, int32_t, const VeltoSamplePropertyAll&);
template void NerroDevice::SetSampleDataWith<Brask_1_VALS_11>(int32_t, const double*);
template void NerroDevice::SetSampleData32With<Brask_1_VALS_11>(int32_t, const float*);
