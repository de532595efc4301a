// BraskDevice samples: the saved count (VALG_1), one stored sample between
// the instrument and the sample cache (VALG_15 / VALG_100 read; VALS_15 or
// VALS_10, then VALS_100 and VALS_12 written) and the cache setters that
// check on commands of the same classes (samples 1..5000, linked targets
// 0..1100, spectra of 31 values -10..250, no UV setting).
#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Nerro/Protocol3Records.h"

namespace {

// The whole record with its traceability: calibration and table 0..1, no
// gloss table, UV table 0, the record's diagnosis table 0..1000 (-9992).
void FillWholeSample(BraskDevice& device, Brask_1_VALS_15& c, std::int32_t n, const VeltoSamplePropertyAll& r) {
    BraskSamplePropertyAllToVALS15(device, c, n, r, true);
    nerro_record_fill::StoreJekraTraceability(c, r, r.traceability_diag_table);
}

}  // namespace

void BraskDevice::GetSavedSampleCount(int32_t* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    Brask_1_VALG_1 command;
    Perform_VALG_1(command);
    *outCount = command.SavedCount->value;
}

void BraskDevice::LoadSampleInfo(int32_t inNum) {
    protocol3_records::LoadSampleInfo<Brask_1_VALG_15, Brask_1_VALG_100>(
        *this, inNum, kBraskSampleCount, [this](Brask_1_VALG_15& c) { Perform_VALG_15(c); },
        [this](Brask_1_VALG_100& c) { Perform_VALG_100(c); });
}

void BraskDevice::SaveSampleInfo(int32_t inNum) {
    protocol3_records::SaveSampleInfo<Brask_1_VALS_15, Brask_1_VALS_10, Brask_1_VALS_12, Brask_1_VALS_100>(
        *this, inNum,
        [this, inNum](Brask_1_VALS_15& c, const VeltoSamplePropertyAll& r) { FillWholeSample(*this, c, inNum, r); },
        [this, inNum](Brask_1_VALS_10& c, const VeltoSamplePropertyAll& r) {
            BraskSamplePropertyAllToVALS10(*this, c, inNum, r, false);
        },
        [this, inNum](Brask_1_VALS_100& c, const VeltoSamplePropertyAll& r) {
            BraskSampleCacheToVALS100(*this, c, inNum, r);
        },
        [this](Brask_1_VALS_15& c) { Perform_VALS_15(c); }, [this](Brask_1_VALS_10& c) { Perform_VALS_10(c); },
        [this](Brask_1_VALS_12& c) { Perform_VALS_12(c); }, [this](Brask_1_VALS_100& c) { Perform_VALS_100(c); });
}

// A Brask header keeps no UV setting: the record reads meas_uv -1.
void BraskDevice::GetSampleProperty(VeltoSampleProperty* outProperty) {
    NerroDevice::GetSampleProperty(outProperty);
    outProperty->meas_uv = -1;
}

void BraskDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Brask_1_VALS_10, Brask_1_VALS_12>(inProperty);
}

void BraskDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    halvo_samples::CheckName(inProperty->name);
    Brask_1_VALS_15 header;
    FillWholeSample(*this, header, 1, *inProperty);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}

void BraskDevice::SetSampleData(int32_t inDataType, const double* inData) {
    SetSampleDataWith<Brask_1_VALS_11>(inDataType, inData);
}
void BraskDevice::SetSampleData32(int32_t inDataType, const float* inData) {
    SetSampleData32With<Brask_1_VALS_11>(inDataType, inData);
}
