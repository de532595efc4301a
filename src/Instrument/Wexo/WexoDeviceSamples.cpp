// WexoDevice: the stored samples (count, deletion) and the host-side sample
// being edited: its property record, its spectra of the 18 data types, the
// load of selected light-type groups and the save.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"

namespace {

constexpr std::int32_t kSampleCount = 800;
constexpr int kDataTypes = 18;
constexpr int kGroups = 3;
constexpr int kSpectrumValues = 31;
constexpr std::int32_t kAllGroups = 7;

bool AllZero(const double* values) {
    return std::all_of(values, values + kSpectrumValues, [](double v) { return std::fabs(v) < 0x1p-52; });
}

using SpectraMap = std::map<std::int32_t, std::vector<double>>;

// The conditions a Wexo sample does not keep, as every read reports them.
template <class Record> void MarkUnkeptConditions(Record& r) {
    r.meas_type = r.meas_mode = r.meas_area = r.meas_scie = r.meas_uv = -1;
}

// The checks of both property setters before the dry run: the name, then
// the group mask, which must hold all three groups.
void CheckSampleRecord(const VeltoSamplePropertyAll& r) {
    ThrowInvalidArgumentIf(::strnlen(r.name, sizeof r.name) > 16);
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(r.meas_ldirection) > 7);
    ThrowUnsupportedValueIf(r.meas_ldirection != kAllGroups);
}

// The short form as the long one: no job link, no identifier.
VeltoSamplePropertyAll LongForm(const VeltoSampleProperty& p) {
    VeltoSamplePropertyAll all{};
    std::memcpy(&all, &p, offsetof(VeltoSampleProperty, relation_target) + sizeof p.relation_target);
    all.step_num = -1;
    std::memcpy(all.name, p.name, sizeof all.name);
    return all;
}

// The record of a header reply; the group mask is found from the spectra.
template <class Header> VeltoSamplePropertyAll RecordOfHeader(const Header& h) {
    VeltoSamplePropertyAll r{};
    const std::int32_t date[6] = {h.Year->value + 2000, h.Month->value, h.Date->value,
                                  h.Hour->value,        h.Minute->value, h.Second->value};
    std::memcpy(r.date, date, sizeof date);
    CopyBytes(h.DataName->bytes, r.name, 16);
    MarkUnkeptConditions(r);
    r.meas_angle = h.MeasCondGeometry->value & 0x3F;
    r.meas_ldirection = 0;
    const std::int32_t info = h.DataInfo->value;
    r.warning = (info & 0x07) | ((info & 0x08) != 0 ? 0x10 : 0);
    r.diagnosis = h.DiagnosisInfo->value & 0x3F;
    r.relation_target = h.LinkTargetNo->value;
    for (std::size_t i = 0; i < 16 && i < h.Uuid->values.size(); ++i) r.uuid[i] = h.Uuid->values[i];
    return r;
}

// One data type's spectrum into a writer: sample number, light type and
// angle of the type, the first 31 values through the protocol's checked
// setter.
template <class P>
void FillSpectrumSave(typename P::SampleSpectrumSet& command, std::int32_t sampleNo, int type,
                      const std::vector<double>& values) {
    command.SetCheckedScalar(0, sampleNo, 1, kSampleCount);
    command.SetCheckedScalar(1, type / 6, 0, 2);
    command.SetCheckedScalar(2, type % 6, 0, 5);
    std::vector<double> sent(kSpectrumValues, 0.0);
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), kSpectrumValues), sent.begin());
    (command.*P::kSampleRef)(sent);
}

}  // namespace

// ------------------------------------------------------------ conversions
void WexoSamplePropertyAllToVALS10(Wexo_1_VALS_10& header, std::int32_t sampleNo, const VeltoSamplePropertyAll& r,
                                   bool uuidGiven) {
    const std::int32_t year = r.date[0] - 2000;
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(year) > 255);
    ThrowUnsupportedValueIf(r.relation_target > 255);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(r.meas_angle) > 63);
    ThrowUnsupportedValueIf((static_cast<std::uint32_t>(r.warning) & ~0x17u) != 0);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(r.diagnosis) > 63);

    header.SetCheckedScalar(0, sampleNo, 1, kSampleCount);
    header.Year->value = static_cast<std::uint8_t>(year);
    WexoStoreHeaderDateParts(header, r.date);
    header.DataName->bytes = CharArrayToVector16(r.name);
    header.MeasCondType->value = 0;
    header.MeasCondMode->value = 0;
    header.SetCheckedScalar(10, r.meas_angle, 1, 63);
    header.SetParamArray11_ExactSize(uuidGiven ? UCharArrayToVector16(r.uuid) : MakeDefaultUuidVector());
    header.DataInfo->value = static_cast<std::uint8_t>((r.warning & 0x07) | ((r.warning & 0x10) != 0 ? 0x08 : 0));
    header.DiagnosisInfo->value = static_cast<std::uint8_t>(r.diagnosis);
    header.SetCheckedScalar(14, r.relation_target, 1, 200);
}

// ------------------------------------------------------- stored samples
void WexoDevice::GetSavedSampleCount(int32_t* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    Wexo_1_VALG_1 command;
    Exchange(command);
    *outCount = command.SavedCount->value;
}

void WexoDevice::DeleteSampleData(int32_t inNum) {
    DeleteStored<Wexo_1_D1DE_0>(inNum, kSampleCount);
}

void WexoDevice::DeleteAllSampleData() {
    Wexo_1_DADE_0 command;
    Exchange(command);
}

// ------------------------------------------------------------------ load
void WexoDevice::LoadSampleInfo(int32_t inNum) { LoadSampleInfoForWexo(inNum, kAllGroups); }

void WexoDevice::LoadSampleInfoForWexo(int32_t inNum, int32_t inLoadMask) {
    LoadSampleInfoWith<WexoProtocol1>(inNum, inLoadMask);
}

template <class P> void WexoDevice::LoadSampleInfoWith(int32_t inNum, int32_t inLoadMask) {
    ThrowUnsupportedValueIf(inLoadMask < 1 || inLoadMask > kAllGroups);
    typename P::SampleHeaderGet header;
    header.SetCheckedScalar(0, inNum, 1, kSampleCount);
    WithNoRecordAsNoData(header, [&] { Exchange(header); });
    VeltoSamplePropertyAll record = RecordOfHeader(header);

    SpectraMap spectra;
    for (int t = 0; t < kDataTypes; ++t) spectra[t] = std::vector<double>(39, 0.0);
    for (int g = 0; g < kGroups; ++g) {
        if ((inLoadMask & (1 << g)) == 0) continue;
        std::array<typename P::SampleSpectraGet, 2> halves;
        for (int half = 0; half < 2; ++half) {
            halves[half].SetCheckedScalar(0, inNum, 1, kSampleCount);
            halves[half].SetCheckedScalar(1, 2 * g + half, 0, 5);
            Exchange(halves[half]);
        }
        for (int half = 0; half < 2; ++half) {
            const std::vector<double>* refs[3] = {&halves[half].Ref1->values, &halves[half].Ref2->values,
                                                  &halves[half].Ref3->values};
            for (int k = 0; k < 3; ++k) {
                std::vector<double>& out = spectra[6 * g + 3 * half + k];
                std::copy_n(refs[k]->begin(), std::min<std::size_t>(refs[k]->size(), 39), out.begin());
                if (!AllZero(out.data())) record.meas_ldirection |= 1 << g;
            }
        }
    }
    SampleLoaded = true;
    SampleLoadedNo = inNum;
    SamplePropertyFilled = true;
    SampleProperty = record;
    SampleData = std::move(spectra);
}

// ------------------------------------------------------ property record
void WexoDevice::GetSampleProperty(VeltoSampleProperty* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!SamplePropertyFilled);
    SamplePropertyAllToSampleProperty(SampleProperty, outProperty);
    MarkUnkeptConditions(*outProperty);
}

void WexoDevice::GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) {
    VeltoDevice::GetSamplePropertyAll(outProperty);
    MarkUnkeptConditions(*outProperty);
    outProperty->step_num = -1;
    std::memset(outProperty->job_name, 0, sizeof outProperty->job_name);
    std::memset(outProperty->job_id, 0, sizeof outProperty->job_id);
}

void WexoDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    const VeltoSamplePropertyAll all = LongForm(*inProperty);
    CheckSampleRecord(all);
    Wexo_1_VALS_10 scratch;
    WexoSamplePropertyAllToVALS10(scratch, 1, all, false);
    VeltoDevice::SetSampleProperty(inProperty);
}

void WexoDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckSampleRecord(*inProperty);
    Wexo_1_VALS_10 scratch;
    WexoSamplePropertyAllToVALS10(scratch, 1, *inProperty, true);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}

// ---------------------------------------------------------------- spectra
void WexoDevice::GetSampleData(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr || static_cast<std::uint32_t>(inDataType) >= kDataTypes);
    const auto it = SampleData.find(inDataType);
    ThrowNoDataIf(it == SampleData.end() || !IsWexoSampleDataTypeValid(*this, inDataType));
    std::fill(outData, outData + 39, 0.0);
    std::copy_n(it->second.begin(), std::min<std::size_t>(it->second.size(), 39), outData);
    ThrowNoDataIf(AllZero(outData));
}

void WexoDevice::SetSampleData(int32_t inDataType, const double* inData) {
    SetSampleDataWith<WexoProtocol1>(inDataType, inData);
}

template <class P> void WexoDevice::SetSampleDataWith(int32_t inDataType, const double* inData) {
    ThrowInvalidArgumentIf(inData == nullptr || static_cast<std::uint32_t>(inDataType) >= kDataTypes);
    ThrowUnsupportedValueIf(!IsWexoSampleDataTypeValid(*this, inDataType));
    typename P::SampleSpectrumSet scratch;
    (scratch.*P::kSampleRef)(std::vector<double>(inData, inData + kSpectrumValues));
    SampleData[inDataType] = std::vector<double>(inData, inData + 39);
}

// ------------------------------------------------------------------ save
void WexoDevice::SaveSampleInfo(int32_t inNum) {
    ThrowUnsupportedValueIf(!SamplePropertyFilled);
    const VeltoSamplePropertyAll record = SampleProperty;
    Wexo_1_VALS_10 header;
    WexoSamplePropertyAllToVALS10(header, inNum, record, SampleIdGiven);
    // The groups' spectra and the mask are checked before the header goes.
    const std::int32_t groups = record.meas_ldirection;
    for (int g = 0; g < kGroups; ++g) {
        if ((groups & (1 << g)) == 0) continue;
        for (int t = 6 * g; t < 6 * g + 6; ++t) ThrowNoDataIf(SampleData.count(t) == 0);
    }
    ThrowNoDataIf((groups & ~2) == 0);
    for (int g = 0; g < kGroups; ++g) {
        if ((groups & (1 << g)) == 0) continue;
        for (int t = 6 * g; t < 6 * g + 6; ++t) CheckSampleSpecSave(inNum, t, SampleData.at(t));
    }
    Exchange(header);
    for (int g = 0; g < kGroups; ++g) {
        if ((groups & (1 << g)) == 0) continue;
        for (int t = 6 * g; t < 6 * g + 6; ++t) SaveSampleSpecData(inNum, t, SampleData);
    }
}

void WexoDevice::SaveSampleSpecData(int32_t inNum, int32_t inDataType, const SpectraMap& spectra) {
    SaveSampleSpecDataWith<WexoProtocol1>(inNum, inDataType, spectra);
}

template <class P>
void WexoDevice::SaveSampleSpecDataWith(int32_t inNum, int32_t inDataType, const SpectraMap& spectra) {
    const auto it = spectra.find(inDataType);
    if (it == spectra.end()) return;
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inDataType) >= kDataTypes);
    typename P::SampleSpectrumSet command;
    FillSpectrumSave<P>(command, inNum, inDataType, it->second);
    Exchange(command);
}

void WexoDevice::CheckSampleSpecSave(int32_t inNum, int32_t inDataType, const std::vector<double>& values) const {
    CheckSampleSpecSaveWith<WexoProtocol1>(inNum, inDataType, values);
}

template <class P>
void WexoDevice::CheckSampleSpecSaveWith(int32_t inNum, int32_t inDataType, const std::vector<double>& values) const {
    typename P::SampleSpectrumSet check;
    FillSpectrumSave<P>(check, inNum, inDataType, values);
}

// The bodies of both protocols.
#define WEXO_SAMPLE_BODIES(P)                                                                        \
    template void WexoDevice::LoadSampleInfoWith<P>(int32_t, int32_t);                                \
    template void WexoDevice::SetSampleDataWith<P>(int32_t, const double*);                           \
    template void WexoDevice::SaveSampleSpecDataWith<P>(int32_t, int32_t, const SpectraMap&);         \
    template void WexoDevice::CheckSampleSpecSaveWith<P>(int32_t, int32_t, const std::vector<double>&) const;
WEXO_SAMPLE_BODIES(WexoProtocol1)
WEXO_SAMPLE_BODIES(WexoProtocol2)
#undef WEXO_SAMPLE_BODIES
