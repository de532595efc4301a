// JekraDevice2 targets and samples: the shared header checks and transfers
// of NerroDevice over the Jekra protocol-2 record classes, whose declared
// bounds are this class's rows (targets 1..1000, samples 1..5100, mode code
// 0..1, UV code 0..2).  Every check of a save runs before its first command
// goes out.
#include "Instrument/Jekra/JekraDevice2.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"

// ------------------------------------------------------------------ samples
void JekraDevice2::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Jekra_2_VALS_10, Jekra_2_VALS_12>(inProperty);
}

void JekraDevice2::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    SetSamplePropertyAllWith<Jekra_2_VALS_10, Jekra_2_VALS_12>(inProperty);
}

// The header, the job link (only for a sample of a job step) and the two
// reference spectra of the cached sample, all three filled and checked
// before the header goes out: LodrixDevice's save with the protocol-2
// header filler and the Jekra spectra (31 values each).
void JekraDevice2::SaveSampleInfo(int32_t inNum) {
    SaveSampleCacheWith<Jekra_2_VALS_10, Jekra_2_VALS_12, Jekra_2_VALS_100>(
        inNum,
        [this, inNum](Jekra_2_VALS_10& c, const VeltoSamplePropertyAll& r) {
            ::SamplePropertyAllToVALS10V2(*this, c, inNum, r, SampleIdGiven);
        },
        [this](Jekra_2_VALS_10& c) { Perform_VALS_10(c); }, [this](Jekra_2_VALS_12& c) { Perform_VALS_12(c); },
        [this](Jekra_2_VALS_100& c) { Perform_VALS_100(c); }, JekraSampleCacheToVALS100<Jekra_2_VALS_100>);
}

// ------------------------------------------------------------------ targets
void JekraDevice2::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice2::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Jekra_2_STVS_2, Jekra_2_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void JekraDevice2::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice2::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Jekra_2_STVS_2, Jekra_2_STVS_8>(*inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void JekraDevice2::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Jekra_2_STVG_2, Jekra_2_STVG_8>(
        n, [this](Jekra_2_STVG_2& c) { Perform_STVG_2(c); }, [this](Jekra_2_STVG_8& c) { Perform_STVG_8(c); });
}

// The spectra are checked in the class the save sends them in (31 values,
// JekraDevice::SaveTargetSpecDataEx), so that a tail the cache keeps
// beyond them is not tested.
void JekraDevice2::CheckTargetHeaderSave(int32_t n) {
    Jekra_2_STVS_2 header;
    Jekra_2_STVS_8 level;
    FillTargetHeaderSave<Jekra_2_STVS_2, Jekra_2_STVS_8, Jekra_1_STVS_100>(n, header, level);
}

// The target's reference data is checked with the header, so a target
// lacking its data is refused before STVS_2 goes out.
void JekraDevice2::SaveTargetHeader(int32_t n) {
    SaveTargetHeaderWith<Jekra_2_STVS_2, Jekra_2_STVS_8, Jekra_1_STVS_100>(
        n, [this](Jekra_2_STVS_2& c) { Perform_STVS_2(c); }, [this](Jekra_2_STVS_8& c) { Perform_STVS_8(c); });
}
