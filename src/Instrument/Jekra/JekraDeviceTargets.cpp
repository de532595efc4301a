// JekraDevice targets: the header cache and the target data checked on
// scratch Jekra_1_ commands that are never sent, and the header and spectral
// transfers over the Jekra_1_ target classes (31 values a spectrum, no
// gloss).  The whole-target sequences are NerroDevice's: SaveTargetInfo runs
// every check (header, warning level, the data the target's conditions need,
// the spectral ranges, the parametric factors, the tolerance tables) before
// STVS_2 goes out.
#include <algorithm>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Sensor/Brask/Brask1Targets.h"

namespace {

constexpr std::size_t kJekraValues = 31;

// One data type (1..4) of the target's spectra into a store: the type, the
// pointer and the type's validity for the cached header checked in that
// order, then the first 31 values on the spectral field of a scratch
// STVS_100 of class Check (Ref1 for the odd types, Ref2 for the even)
// within the range the class declares, then all 39 values stored with both
// flags set, as given (the tail unchecked; the save sends the first 31).
template <class Check, class T>
void CacheTargetSpectrum(const JekraDevice& device, RecordMap<SpectralRecordOf<T>>& store, int32_t type,
                         const T* data, std::vector<float> (*toList)(const T*)) {
    ThrowUnsupportedValueIf(type < 1 || type > 4);
    ThrowInvalidArgumentIf(data == nullptr);
    ThrowUnsupportedValueIf(!device.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    Check check;
    SetListInDeclaredRange(check, type % 2 == 1 ? 1 : 2, toList(data));
    SpectralRecordOf<T> record;
    record.Valid = record.Dirty = 1;
    std::copy_n(data, record.values.size(), record.values.begin());
    store[type] = record;
}

}  // namespace

std::vector<float> FloatArrayToVector31(const float* values) { return std::vector<float>(values, values + kJekraValues); }

std::vector<float> DoubleArrayToFloatVector31(const double* values) {
    std::vector<float> list(kJekraValues);
    std::transform(values, values + kJekraValues, list.begin(), [](double v) { return static_cast<float>(v); });
    return list;
}

// ------------------------------------------------------------- the header cache
void JekraDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Jekra_1_STVS_2, Jekra_1_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void JekraDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Jekra_1_STVS_2, Jekra_1_STVS_8>(*inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

template <class Check> void JekraDevice::SetTargetDataWith(int32_t inDataType, const double* inData) {
    CacheTargetSpectrum<Check>(*this, NerroCache.SpectralData, inDataType, inData, DoubleArrayToFloatVector31);
}
template <class Check> void JekraDevice::SetTargetData32With(int32_t inDataType, const float* inData) {
    CacheTargetSpectrum<Check>(*this, NerroCache.SpectralData32, inDataType, inData, FloatArrayToVector31);
}
template void JekraDevice::SetTargetDataWith<Brask_1_STVS_100>(int32_t, const double*);
template void JekraDevice::SetTargetData32With<Brask_1_STVS_100>(int32_t, const float*);

void JekraDevice::SetTargetData(int32_t inDataType, const double* inData) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice::SetTargetData", "type=%d", inDataType);
    SetTargetDataWith<Jekra_1_STVS_100>(inDataType, inData);
}

void JekraDevice::SetTargetData32(int32_t inDataType, const float* inData) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice::SetTargetData32", "type=%d", inDataType);
    SetTargetData32With<Jekra_1_STVS_100>(inDataType, inData);
}

// ------------------------------------------------------------- header transfers
void JekraDevice::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Jekra_1_STVG_2, Jekra_1_STVG_8>(
        n, [this](Jekra_1_STVG_2& c) { Perform_STVG_2(c); }, [this](Jekra_1_STVG_8& c) { Perform_STVG_8(c); });
}

void JekraDevice::CheckTargetHeaderSave(int32_t n) {
    Jekra_1_STVS_2 header;
    Jekra_1_STVS_8 level;
    FillTargetHeaderSave<Jekra_1_STVS_2, Jekra_1_STVS_8, Jekra_1_STVS_100, Nerro_1_STVS_4>(n, header, level);
}

void JekraDevice::SaveTargetHeader(int32_t n) {
    SaveTargetHeaderWith<Jekra_1_STVS_2, Jekra_1_STVS_8, Jekra_1_STVS_100, Nerro_1_STVS_4>(
        n, [this](Jekra_1_STVS_2& c) { Perform_STVS_2(c); }, [this](Jekra_1_STVS_8& c) { Perform_STVS_8(c); });
}

// ------------------------------------------------------------- spectral data
void JekraDevice::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    LoadTargetSpectraWith<Jekra_1_STVG_100>(targetNo, measMode, [this](Jekra_1_STVG_100& c) { Perform_STVG_100(c); });
}

void JekraDevice::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpectraWith<Jekra_1_STVS_100>(targetNo, measMode, [this](Jekra_1_STVS_100& c) { Perform_STVS_100(c); });
}
