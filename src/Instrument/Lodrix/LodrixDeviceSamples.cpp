// LodrixDevice samples: one stored sample (header, job link, two spectra)
// between the instrument and the sample cache, and the measurement-mode
// converters of the sample header.  A load changes the cache only once all
// three replies have arrived and been converted; a save fills and checks
// header, job link and spectra before the header goes out, so a refused
// save leaves the stored sample as it was.
#include <algorithm>
#include <utility>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Sensor/Jekra/JekraCommands.h"

namespace lodrix_samples {

// Gives the cache types of a sample's two spectra. Mode 3 is tested before the UV setting, so a
// record with meas_mode 3 and meas_uv 7 yields 3 and 4, not 5 and 6.
std::pair<std::int32_t, std::int32_t> SpectrumTypes(const VeltoSamplePropertyAll& r) {
    if (r.meas_mode == 3) return {3, 4};
    if (r.meas_uv == 7) return {5, 6};
    return {1, 2};
}

// Tests presence by key, not the length or content of a spectrum. With meas_mode 1, meas_scie 0
// and a meas_uv other than 7, type 1 alone is required; with meas_scie 1 it is type 2. A mode
// other than 1 or 3 requires nothing.
template <class T>
void CheckSpectraHeld(const std::map<std::int32_t, std::vector<T>>& store, const VeltoSamplePropertyAll& r) {
    const auto need = [&store](std::int32_t type) { ThrowUnsupportedValueIf(store.count(type) == 0); };
    if (r.meas_mode == 3) {
        need(3);
        need(4);
    } else if (r.meas_mode == 1) {
        if (r.meas_scie == 2) {
            need(1);
            need(2);
        } else if (r.meas_uv == 7) {
            need(5);
            need(6);
        } else if (r.meas_scie == 0) {
            need(1);
        } else if (r.meas_scie == 1) {
            need(2);
        }
    }
}
// The template bodies live in this source file, so other sources can link just the instantiations
// named here, one for the double store and one for the float store.
template void CheckSpectraHeld(const std::map<std::int32_t, std::vector<double>>&, const VeltoSamplePropertyAll&);
template void CheckSpectraHeld(const std::map<std::int32_t, std::vector<float>>&, const VeltoSamplePropertyAll&);

// The result has exactly count values: a longer stored spectrum is cut, a shorter one is padded
// with zeros, and a missing type gives all zeros without an exception. A caller that must refuse a
// missing spectrum has to run CheckSpectraHeld.
template <class T>
std::vector<float> CachedSpectrum(const std::map<std::int32_t, std::vector<T>>& store, std::int32_t type,
                                  std::size_t count) {
    std::vector<float> out(count, 0.0f);
    const auto it = store.find(type);
    if (it != store.end()) std::copy_n(it->second.begin(), std::min(count, it->second.size()), out.begin());
    return out;
}
template std::vector<float> CachedSpectrum(const std::map<std::int32_t, std::vector<double>>&, std::int32_t,
                                           std::size_t);
template std::vector<float> CachedSpectrum(const std::map<std::int32_t, std::vector<float>>&, std::int32_t,
                                           std::size_t);

}  // namespace lodrix_samples

namespace {

// The instrument's answer to a job-link read of a sample measured outside
// any job.
constexpr std::uint32_t kNoJobLinkStatus = 0x100000;
bool IsNoJobLink(const InstrumentStatus& status) {
    // Both the error class and the number must match, so another error of the same class still
    // counts as a failure in LoadSampleCacheWith.
    return IsER2(status) && static_cast<std::uint32_t>(status.number) == kNoJobLinkStatus;
}

}  // namespace

// ------------------------------------------------------------- converters
void LodrixDevice::ConvertSampleMeasCondModeToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    record->meas_mode = LodrixMeasModeTable().ToInterface(code);
}
void LodrixDevice::ConvertSampleMeasCondModeToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    ThrowInvalidArgumentIf(record == nullptr || code == nullptr);
    *code = static_cast<std::uint8_t>(LodrixMeasModeTable().ToInstrument(record->meas_mode));
}

void LodrixDevice::SamplePropertyAllToVALS10(Lodrix_1_VALS_10& command, int32_t inNum,
                                             const VeltoSamplePropertyAll& record, bool uuidGiven) {
    NerroSamplePropertyAllToVALS10(command, inNum, record, uuidGiven);
}

// ------------------------------------------------------------ transfers
template <class Header, class Data, class JobLink>
void LodrixDevice::LoadSampleCacheWith(int32_t inNum, const std::function<void(Header&)>& sendHeader,
                                       const std::function<void(Data&)>& sendData,
                                       const std::function<void(JobLink&)>& sendLink) {
    // Sample numbers start at 1 and the upper bound is included. The test comes before the
    // narrowing to 16 bits, so a negative number cannot wrap into a valid one.
    ThrowInvalidArgumentIf(inNum < 1 || inNum > kLodrixSampleCount);
    const auto number = static_cast<std::uint16_t>(inNum);
    Header header;
    header.SampleNo->value = number;
    sendHeader(header);
    Data data;
    data.SampleNo->value = number;
    sendData(data);
    VeltoSamplePropertyAll record{};
    // A step number of -1 marks a sample without a job link. SaveSampleCacheWith sends the link
    // from 0 upwards, so such a sample can be loaded and saved again without gaining a link.
    record.step_num = -1;
    JobLink link;
    link.SampleNo->value = number;
    bool linked = true;
    try {
        sendLink(link);
    } catch (const VeltoErrorException&) {
        // The status is read from the command object, which is why link is declared outside the
        // try block. The one expected refusal becomes linked = false; any other error is rethrown
        // unchanged and ends the load.
        if (!IsNoJobLink(link.GetStatus())) throw;
        linked = false;
    }
    if (linked) {
        record.step_num = link.StepNum->value;
        // The length is the smaller of the two buffers, so a long name is cut. After a shorter one
        // the zeros from the record's initialisation remain.
        CopyBytes(link.JobName->bytes, record.job_name, std::min(sizeof record.job_name, link.JobName->bytes.size()));
        CopyBytes(link.JobID->values, record.job_id, sizeof record.job_id);
    }
    VALG10ToSamplePropertyAll(header, &record);
    // Comes last because it takes the finished record: the link fields and the converted header
    // must already be in it when the spectra are stored.
    VALG100ToSampleCache(*this, data, inNum, record);
}
template void LodrixDevice::LoadSampleCacheWith(int32_t, const std::function<void(Lodrix_2_VALG_10&)>&,
                                                const std::function<void(Lodrix_2_VALG_100&)>&,
                                                const std::function<void(Lodrix_2_VALG_12&)>&);

// The template arguments run header, job link, data, while LoadSampleCacheWith takes header, data,
// job link; keep to the order when naming them. fillData may be left out, as SaveSampleInfo does,
// and then the default from the declaration applies.
template <class Header, class JobLink, class Data>
void LodrixDevice::SaveSampleCacheWith(int32_t inNum,
                                       const std::function<void(Header&, const VeltoSamplePropertyAll&)>& fillHeader,
                                       const std::function<void(Header&)>& sendHeader,
                                       const std::function<void(JobLink&)>& sendLink,
                                       const std::function<void(Data&)>& sendData, SampleSpectraFiller<Data> fillData) {
    ThrowUnsupportedValueIf(!SamplePropertyFilled);
    // Works on a copy, so header, link and spectra are all built from the same record.
    const VeltoSamplePropertyAll record = SampleProperty;
    Header header;
    fillHeader(header, record);
    JobLink link;
    // Filled even when step_num is negative; only the sending below depends on the step number.
    SamplePropertyAllToVALS12(link, inNum, record);
    // The spectra are checked before the header goes out, so a sample
    // lacking one leaves the instrument's stored sample as it was.
    Data data;
    fillData(*this, data, inNum, record);

    sendHeader(header);
    // Step 0 is a real link and is sent; -1 skips the command.
    if (record.step_num >= 0) sendLink(link);
    sendData(data);
}
template void LodrixDevice::SaveSampleCacheWith(
    int32_t, const std::function<void(Lodrix_2_VALS_10&, const VeltoSamplePropertyAll&)>&,
    const std::function<void(Lodrix_2_VALS_10&)>&, const std::function<void(Lodrix_2_VALS_12&)>&,
    const std::function<void(Lodrix_2_VALS_100&)>&, SampleSpectraFiller<Lodrix_2_VALS_100>);

void LodrixDevice::LoadSampleInfo(int32_t inNum) {
    LoadSampleCacheWith<Lodrix_1_VALG_10, Lodrix_1_VALG_100, Lodrix_1_VALG_12>(
        inNum, [this](Lodrix_1_VALG_10& c) { Perform_VALG_10(c); },
        [this](Lodrix_1_VALG_100& c) { Perform_VALG_100(c); }, [this](Lodrix_1_VALG_12& c) { Perform_VALG_12(c); });
}

void LodrixDevice::SaveSampleInfo(int32_t inNum) {
    // The three classes are named explicitly because a lambda cannot be deduced as a std::function
    // parameter.
    SaveSampleCacheWith<Lodrix_1_VALS_10, Lodrix_1_VALS_12, Lodrix_1_VALS_100>(
        inNum,
        [this, inNum](Lodrix_1_VALS_10& c, const VeltoSamplePropertyAll& r) {
            // SampleIdGiven is read when the header is filled, which happens before the first
            // command.
            SamplePropertyAllToVALS10(c, inNum, r, SampleIdGiven);
        },
        [this](Lodrix_1_VALS_10& c) { Perform_VALS_10(c); }, [this](Lodrix_1_VALS_12& c) { Perform_VALS_12(c); },
        [this](Lodrix_1_VALS_100& c) { Perform_VALS_100(c); });
}

// ------------------------------------------------------ the held record
void LodrixDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Lodrix_1_VALS_10, Lodrix_1_VALS_12>(inProperty);
}

void LodrixDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    SetSamplePropertyAllWith<Lodrix_1_VALS_10, Lodrix_1_VALS_12>(inProperty);
}

// The Jekra protocol-1 sample classes.
template void LodrixDevice::LoadSampleCacheWith(int32_t, const std::function<void(Jekra_1_VALG_10&)>&,
                                                const std::function<void(Jekra_1_VALG_100&)>&,
                                                const std::function<void(Jekra_1_VALG_12&)>&);
// Needed for the same reason as the protocol-2 instantiations above: a caller in another source
// file has no template body to instantiate from.
template void LodrixDevice::SaveSampleCacheWith(
    int32_t, const std::function<void(Jekra_1_VALS_10&, const VeltoSamplePropertyAll&)>&,
    const std::function<void(Jekra_1_VALS_10&)>&, const std::function<void(Jekra_1_VALS_12&)>&,
    const std::function<void(Jekra_1_VALS_100&)>&, SampleSpectraFiller<Jekra_1_VALS_100>);

// The Jekra protocol-2 sample classes.
template void LodrixDevice::SaveSampleCacheWith(
    int32_t, const std::function<void(Jekra_2_VALS_10&, const VeltoSamplePropertyAll&)>&,
    const std::function<void(Jekra_2_VALS_10&)>&, const std::function<void(Jekra_2_VALS_12&)>&,
    const std::function<void(Jekra_2_VALS_100&)>&, SampleSpectraFiller<Jekra_2_VALS_100>);
