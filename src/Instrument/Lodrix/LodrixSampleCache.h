// The sample-cache routines of the families whose spectra travel without a
// gloss value (Lodrix, Jekra, Dorvo, Brask): the spectra of a VALG_100
// reply into the sample cache, and the sample cache into a VALS_100
// command.  Both take the VALG_100 / VALS_100 class of any of these
// families (fields SampleNo, Ref1, Ref2).
//
// A sample's two spectra are cached under one pair of data types, chosen
// by its record: 3 and 4 for meas_mode 3, else 5 and 6 for meas_uv 7, else
// 1 and 2.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"

namespace lodrix_samples {

// The data types of the record's Ref1 and Ref2.
std::pair<std::int32_t, std::int32_t> SpectrumTypes(const VeltoSamplePropertyAll& record);
// -9953 unless the store holds every data type the record's conditions
// need (meas_mode 1: scie 2 types 1 and 2, else uv 7 types 5 and 6, else
// scie 0 type 1, scie 1 type 2; meas_mode 3: types 3 and 4).
template <class T>
void CheckSpectraHeld(const std::map<std::int32_t, std::vector<T>>& store, const VeltoSamplePropertyAll& record);
// The first `count` values cached under a data type as floats, zeros for a
// type the store lacks.
template <class T>
std::vector<float> CachedSpectrum(const std::map<std::int32_t, std::vector<T>>& store, std::int32_t type,
                                  std::size_t count);

}  // namespace lodrix_samples

// The reply's spectra and the record into the sample cache: data types 1
// to 6 of both stores zeroed first (no spectrum of the previous sample
// stays), the record cached (the flag of a given uuid keeps its value),
// Ref1 and Ref2 stored under the record's pair in both stores; values
// beyond the reply's count stay 0.
template <class Reply>
void VALG100ToSampleCache(VeltoDevice& device, const Reply& reply, std::int32_t inNum,
                          const VeltoSamplePropertyAll& record) {
    constexpr std::size_t kValues = 39;
    for (std::int32_t type = 1; type <= 6; ++type) {
        device.SampleData[type] = std::vector<double>(kValues, 0.0);
        device.SampleData32[type] = std::vector<float>(kValues, 0.0f);
    }
    device.SampleProperty = record;
    device.SamplePropertyFilled = true;
    device.SampleLoaded = true;
    device.SampleLoadedNo = inNum;
    const auto [first, second] = lodrix_samples::SpectrumTypes(record);
    for (auto [type, list] : {std::pair{first, &reply.Ref1->values}, std::pair{second, &reply.Ref2->values}}) {
        const std::size_t n = std::min(kValues, list->size());
        std::copy_n(list->begin(), n, device.SampleData[type].begin());
        std::copy_n(list->begin(), n, device.SampleData32[type].begin());
    }
}

// The sample cache into a VALS_100 command: the sample number 1..lastSample
// (-9992), the record's needed spectra present in the store its data_attr
// names (4: the float store; -9953), then the first `values` cached values
// of the pair into Ref1 and Ref2 (each within the lists' declared range,
// 0..300 or Brask's -10..250, and the field's count, -9992).
template <class Command>
void SampleCacheToVALS100(const VeltoDevice& device, Command& command, std::int32_t inNum,
                          const VeltoSamplePropertyAll& record, std::size_t values, std::int32_t lastSample) {
    ThrowInvalidArgumentIf(inNum < 1 || inNum > lastSample);
    const auto types = lodrix_samples::SpectrumTypes(record);
    const auto fill = [&](const auto& store) {
        lodrix_samples::CheckSpectraHeld(store, record);
        SetListInDeclaredRange(command, 1, lodrix_samples::CachedSpectrum(store, types.first, values));
        SetListInDeclaredRange(command, 2, lodrix_samples::CachedSpectrum(store, types.second, values));
    };
    if (record.data_attr == 4)
        fill(device.SampleData32);
    else
        fill(device.SampleData);
    command.SampleNo->value = static_cast<std::uint16_t>(inNum);
}

// A family's spectra filler: one of the rows below.
template <class Command>
using SampleSpectraFiller = void (*)(const VeltoDevice&, Command&, std::int32_t, const VeltoSamplePropertyAll&);

// The routine's rows: values per spectrum and highest sample number.
template <class Command>
void LodrixSampleCacheToVALS100(const VeltoDevice& device, Command& command, std::int32_t inNum,
                                const VeltoSamplePropertyAll& record) {
    SampleCacheToVALS100(device, command, inNum, record, 39, 5100);
}
template <class Command>
void JekraSampleCacheToVALS100(const VeltoDevice& device, Command& command, std::int32_t inNum,
                               const VeltoSamplePropertyAll& record) {
    SampleCacheToVALS100(device, command, inNum, record, 31, 5100);
}
template <class Command>
void BraskSampleCacheToVALS100(const VeltoDevice& device, Command& command, std::int32_t inNum,
                               const VeltoSamplePropertyAll& record) {
    SampleCacheToVALS100(device, command, inNum, record, 31, 5000);
}
template <class Command>
void DorvoSampleCacheToVALS100(const VeltoDevice& device, Command& command, std::int32_t inNum,
                               const VeltoSamplePropertyAll& record) {
    SampleCacheToVALS100(device, command, inNum, record, 31, 1700);
}
