// DorvoDevice samples: the saved count, one stored sample (header and
// spectra, no job link) between the instrument and the sample cache over
// the Dorvo_1_ sample classes, and the UV code of stored samples and
// targets (RecordUvTable).
#include <algorithm>

#include "Instrument/Dorvo/DorvoDevice.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

// LodrixDevice's read with the Dorvo offline answer: the Lodrix one wants
// the limit of 5100 samples, which the Dorvo map does not hold.
void DorvoDevice::GetSavedSampleCount(int32_t* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    Lodrix_1_VALG_1 count;
    SendCommand(count, -1, [this, &count](InstrumentCommand&) { Offline_VALG_1_Dorvo1(OfflineMap, count); });
    *outCount = count.SavedCount->value;
}

// Both exchanges come before any conversion, so a failing exchange or a
// header that cannot be converted leaves the cache as it was.
void DorvoDevice::LoadSampleInfo(int32_t inNum) {
    ThrowInvalidArgumentIf(inNum < 1 || inNum > kDorvoSampleCount);
    const auto number = static_cast<std::uint16_t>(inNum);
    Dorvo_1_VALG_10 header;
    header.SampleNo->value = number;
    Perform_VALG_10(header);
    Dorvo_1_VALG_100 data;
    data.SampleNo->value = number;
    Perform_VALG_100(data);
    VeltoSamplePropertyAll record{};
    record.step_num = -1;
    VALG10ToSamplePropertyAll(header, &record);
    VALG100ToSampleCache(*this, data, inNum, record);
}

// The header and the spectra are both filled and checked before the header
// goes out; a failure of the spectra leaves the header written.
void DorvoDevice::SaveSampleInfo(int32_t inNum) {
    ThrowUnsupportedValueIf(!SamplePropertyFilled);
    const VeltoSamplePropertyAll record = SampleProperty;
    Dorvo_1_VALS_10 header;
    DorvoSamplePropertyAllToVALS10(*this, header, inNum, record, SampleIdGiven);
    Dorvo_1_VALS_100 data;
    DorvoSampleCacheToVALS100(*this, data, inNum, record);
    Perform_VALS_10(header);
    Perform_VALS_100(data);
}

// The conditions a Dorvo header does not hold read as fixed, and a Dorvo
// sample belongs to no job step.
void DorvoDevice::GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) {
    JekraDevice2::GetSamplePropertyAll(outProperty);
    outProperty->step_num = -1;
    std::fill(std::begin(outProperty->job_name), std::end(outProperty->job_name), '\0');
    std::fill(std::begin(outProperty->job_id), std::end(outProperty->job_id), '\0');
}

// ------------------------------------------------------------- UV converters
void DorvoDevice::ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    RecordUvToSdk(code, record);
}
void DorvoDevice::ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    RecordUvToInstrument(record, code);
}
void DorvoDevice::ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    RecordUvToSdk(code, record);
}
void DorvoDevice::ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    RecordUvToInstrument(record, code);
}
