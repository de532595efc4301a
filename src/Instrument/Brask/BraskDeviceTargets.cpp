// BraskDevice target records: the header (STVG_80 read; STVS_2 or, for a
// header given with its identifier, STVS_80 written), the warning level
// (STVG_8 through VeltoDevice's shared sender, STVS_8), the two spectra
// (STVG_100 / STVS_100, 31 values -10..250) and the colour values (STVG_4 /
// STVS_4 with the Brask display tables), and the cache setters that check
// on commands of the same classes.  The whole-target sequences, the data
// completeness test and the getters are inherited (NerroDevice,
// LodrixDevice, JekraDevice3).
#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Brask/BraskValueMaps.h"
#include "Instrument/Lodrix/TargetColorValues.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"

namespace {

// Colour data types 1..4 are taken (the header's mode and geometry decide
// which exist); the display tables of both conditions; no UV pair.
constexpr std::int32_t kColorTypes[] = {1, 2, 3, 4};
const target_colors::Binding kColors{&brask_maps::ObserverToInstrumentMap, &brask_maps::IlluminantToInstrumentMap,
                                     &brask_maps::ObserverToInstrumentMap, &brask_maps::Illuminant2ToInstrumentMap,
                                     kColorTypes, false};

// The traceability of an STVS_80: calibration and table 0..1, no gloss
// table, UV table 0, the record's diagnosis table 0..1000 (-9992).
void StoreTraceability(Brask_1_STVS_80& c, const VeltoTargetPropertyAll& r) {
    nerro_record_fill::StoreJekraTraceability(c, r, r.traceability_diag_table);
}

// The colour commands of a save, filled and discarded: the header's save
// checks its colour values with the Brask tables before the header goes out.
void CheckColorSave(BraskDevice& device, std::int32_t n, const VeltoTargetPropertyAll& r) {
    if (target_colors::HoldsColorValues(r))
        target_colors::Save<Brask_1_STVS_4>(device, kColors, n, [](Brask_1_STVS_4&) {});
}

}  // namespace

// ------------------------------------------------------------- header transfers
void BraskDevice::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Brask_1_STVG_80, Brask_1_STVG_8>(
        n, [this](Brask_1_STVG_80& c) { Perform_STVG_80(c); },
        [this](Brask_1_STVG_8& c) { VeltoDevice::Perform_STVG_8(c); });
}

void BraskDevice::SaveTargetHeader(int32_t n) {
    const auto sendLevel = [this](Brask_1_STVS_8& c) { Perform_STVS_8(c); };
    if (TargetIdGiven) {
        SaveTargetHeaderWith<Brask_1_STVS_80, Brask_1_STVS_8, Brask_1_STVS_100, void>(
            n, [this](Brask_1_STVS_80& c) { Perform_STVS_80(c); }, sendLevel,
            [this, n](Brask_1_STVS_80& c, const VeltoTargetPropertyAll& r) {
                StoreTraceability(c, r);
                CheckColorSave(*this, n, r);
            });
    } else {
        SaveTargetHeaderWith<Brask_1_STVS_2, Brask_1_STVS_8, Brask_1_STVS_100, void>(
            n, [this](Brask_1_STVS_2& c) { Perform_STVS_2(c); }, sendLevel,
            [this, n](Brask_1_STVS_2&, const VeltoTargetPropertyAll& r) { CheckColorSave(*this, n, r); });
    }
}

void BraskDevice::CheckTargetHeaderSave(int32_t n) {
    Brask_1_STVS_8 level;
    if (TargetIdGiven) {
        Brask_1_STVS_80 header;
        StoreTraceability(header,
                          FillTargetHeaderSave<Brask_1_STVS_80, Brask_1_STVS_8, Brask_1_STVS_100, void>(n, header, level));
    } else {
        Brask_1_STVS_2 header;
        FillTargetHeaderSave<Brask_1_STVS_2, Brask_1_STVS_8, Brask_1_STVS_100, void>(n, header, level);
    }
    CheckColorSave(*this, n, TargetProperty);
}

// ------------------------------------------------------------- reference data
void BraskDevice::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    LoadTargetSpecDataWith<Brask_1_STVG_100>(targetNo, measMode, [this](Brask_1_STVG_100& c) { Perform_STVG_100(c); });
}
void BraskDevice::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpecDataWith<Brask_1_STVS_100>(targetNo, measMode, [this](Brask_1_STVS_100& c) { Perform_STVS_100(c); });
}
void BraskDevice::LoadTargetColorData(int32_t n) {
    target_colors::Load<Brask_1_STVG_4>(*this, kColors, n, [this](Brask_1_STVG_4& c) { Perform_STVG_4(c); });
}
void BraskDevice::SaveTargetColorData(int32_t n) {
    target_colors::Save<Brask_1_STVS_4>(*this, kColors, n, [this](Brask_1_STVS_4& c) { Perform_STVS_4(c); });
}

// ------------------------------------------------------------- the cache setters
void BraskDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Brask_1_STVS_2, Brask_1_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void BraskDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Brask_1_STVS_80, Brask_1_STVS_8>(*inProperty, true);
    Brask_1_STVS_80 traceability;
    StoreTraceability(traceability, *inProperty);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void BraskDevice::SetTargetData(int32_t inDataType, const double* inData) {
    SetTargetDataWith<Brask_1_STVS_100>(inDataType, inData);
}
void BraskDevice::SetTargetData32(int32_t inDataType, const float* inData) {
    SetTargetData32With<Brask_1_STVS_100>(inDataType, inData);
}
void BraskDevice::SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                     const double* inData) {
    target_colors::SetEntry<Brask_1_STVS_4>(*this, kColors, inDataType, inDispCondNo, inCond, inData);
}
void BraskDevice::SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                       const float* inData) {
    target_colors::SetEntry<Brask_1_STVS_4>(*this, kColors, inDataType, inDispCondNo, inCond, inData);
}
