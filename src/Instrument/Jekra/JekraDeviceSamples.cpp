// JekraDevice samples: one stored sample (header, spectra, job link) between
// the instrument and the sample cache over the Jekra_1_ sample classes.  The
// load and save are LodrixDevice's routines: the commands go out as VALG_10,
// VALG_100, VALG_12 (a job-link read answered "ER2" 0x100000 means no job
// link, step_num -1), and a save fills and checks header, job link and
// spectra (31 values each) before the header goes out.
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"

void JekraDevice::LoadSampleInfo(int32_t inNum) {
    LoadSampleCacheWith<Jekra_1_VALG_10, Jekra_1_VALG_100, Jekra_1_VALG_12>(
        inNum, [this](Jekra_1_VALG_10& c) { Perform_VALG_10(c); },
        [this](Jekra_1_VALG_100& c) { Perform_VALG_100(c); }, [this](Jekra_1_VALG_12& c) { Perform_VALG_12(c); });
}

void JekraDevice::SaveSampleInfo(int32_t inNum) {
    SaveSampleCacheWith<Jekra_1_VALS_10, Jekra_1_VALS_12, Jekra_1_VALS_100>(
        inNum,
        [this, inNum](Jekra_1_VALS_10& c, const VeltoSamplePropertyAll& r) {
            ::SamplePropertyAllToVALS10(*this, c, inNum, r, SampleIdGiven);
        },
        [this](Jekra_1_VALS_10& c) { Perform_VALS_10(c); }, [this](Jekra_1_VALS_12& c) { Perform_VALS_12(c); },
        [this](Jekra_1_VALS_100& c) { Perform_VALS_100(c); }, JekraSampleCacheToVALS100<Jekra_1_VALS_100>);
}

void JekraDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Jekra_1_VALS_10, Jekra_1_VALS_12>(inProperty);
}

void JekraDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    SetSamplePropertyAllWith<Jekra_1_VALS_10, Jekra_1_VALS_12>(inProperty);
}
