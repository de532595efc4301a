// LodrixDevice2 targets, samples and custom index: LodrixDevice's
// transfers and checks over the protocol-2 record classes (record UV codes
// 0..2), the record UV table (meas_uv 0, 1, 3 <-> codes 0, 1, 2) and the
// protocol-2 index-item table (codes -33..31).  Every command goes out
// untraced; the spectral, colour-input and parametric transfers are
// LodrixDevice's.
#include "Instrument/Operations/CustomIndexSlots.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

// ------------------------------------------------------------- UV converters
void LodrixDevice2::ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    // All four converters hand over to a shared pair of helpers and differ only in record type and
    // direction. The interface and instrument numbers part at the last setting: meas_uv 3 travels
    // as code 2, so code 2 read back becomes meas_uv 3 and must not be copied into the record as
    // it stands.
    RecordUvToSdk(code, record);
}
void LodrixDevice2::ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    RecordUvToInstrument(record, code);
}
void LodrixDevice2::ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    RecordUvToSdk(code, record);
}
void LodrixDevice2::ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    RecordUvToInstrument(record, code);
}

// ------------------------------------------------------------- header fillers
void LodrixDevice2::TargetPropertyAllToSTVS2V2(Lodrix_2_STVS_2& command, std::uint32_t number,
                                               const VeltoTargetPropertyAll& record, bool uuidGiven) {
    // The protocol-2 command goes straight to the shared filler, and uuidGiven is passed through
    // rather than worked out here.
    NerroTargetPropertyAllToSTVS2(command, number, record, uuidGiven);
}
void LodrixDevice2::SamplePropertyAllToVALS10V2(Lodrix_2_VALS_10& command, int32_t inNum,
                                                const VeltoSamplePropertyAll& record, bool uuidGiven) {
    NerroSamplePropertyAllToVALS10(command, inNum, record, uuidGiven);
}

// ------------------------------------------------------------------ targets
void LodrixDevice2::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    // Only the pointer value is printed, so this line can stand before the null check and a null
    // argument still shows up in the log.
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice2::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    // The short form is widened first so that both record forms pass the same check over the
    // protocol-2 classes. The flag tells them apart: false here, true in SetTargetPropertyAll. A
    // throw from the check leaves the base call below unreached.
    CheckTargetHeaderRecord<Lodrix_2_STVS_2, Lodrix_2_STVS_8>(LongTargetForm(*inProperty), false);
    // The qualified name is needed: an unqualified call would land in this override again and
    // recurse without end.
    VeltoDevice::SetTargetProperty(inProperty);
}

void LodrixDevice2::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice2::SetTargetPropertyAll", "inProperty=%p",
               static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    // The record already has the long form, so it is checked as given, and before the base class
    // sees it.
    CheckTargetHeaderRecord<Lodrix_2_STVS_2, Lodrix_2_STVS_8>(*inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void LodrixDevice2::LoadTargetHeader(int32_t n) {
    // The shared body is given the command classes and one sender for each. The senders take the
    // command by reference, so the body can read the reply from the object it passed in.
    LoadTargetHeaderWith<Lodrix_2_STVG_2, Lodrix_2_STVG_8>(
        n, [this](Lodrix_2_STVG_2& c) { Perform_STVG_2(c); }, [this](Lodrix_2_STVG_8& c) { Perform_STVG_8(c); });
}

void LodrixDevice2::CheckTargetHeaderSave(int32_t n) {
    Lodrix_2_STVS_2 header;
    Lodrix_2_STVS_8 level;
    // Both commands are scratch objects, filled and then dropped with no sender called here. What
    // the caller gets from this is an exception if the fill throws.
    FillTargetHeaderSave(n, header, level);
}

void LodrixDevice2::SaveTargetHeader(int32_t n) {
    SaveTargetHeaderWith<Lodrix_2_STVS_2, Lodrix_2_STVS_8>(
        n, [this](Lodrix_2_STVS_2& c) { Perform_STVS_2(c); }, [this](Lodrix_2_STVS_8& c) { Perform_STVS_8(c); });
}

// ------------------------------------------------------------------ samples
void LodrixDevice2::LoadSampleInfo(int32_t inNum) {
    // The load names its classes in the order 10, 100, 12, whereas SaveSampleInfo uses 10, 12,
    // 100. The lambdas must follow the order of their own template list.
    LoadSampleCacheWith<Lodrix_2_VALG_10, Lodrix_2_VALG_100, Lodrix_2_VALG_12>(
        inNum, [this](Lodrix_2_VALG_10& c) { Perform_VALG_10(c); },
        [this](Lodrix_2_VALG_100& c) { Perform_VALG_100(c); }, [this](Lodrix_2_VALG_12& c) { Perform_VALG_12(c); });
}

void LodrixDevice2::SaveSampleInfo(int32_t inNum) {
    SaveSampleCacheWith<Lodrix_2_VALS_10, Lodrix_2_VALS_12, Lodrix_2_VALS_100>(
        inNum,
        [this, inNum](Lodrix_2_VALS_10& c, const VeltoSamplePropertyAll& r) {
            // The callback receives just the command and the record, so the sample number is
            // captured by value. SampleIdGiven is reached through this and therefore has the value
            // it holds when the lambda runs, not when it is created.
            SamplePropertyAllToVALS10V2(c, inNum, r, SampleIdGiven);
        },
        [this](Lodrix_2_VALS_10& c) { Perform_VALS_10(c); }, [this](Lodrix_2_VALS_12& c) { Perform_VALS_12(c); },
        [this](Lodrix_2_VALS_100& c) { Perform_VALS_100(c); });
}

void LodrixDevice2::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    // No sender is handed over, unlike in SaveSampleInfo, and the VALS_100 class takes no part.
    SetSamplePropertyWith<Lodrix_2_VALS_10, Lodrix_2_VALS_12>(inProperty);
}

void LodrixDevice2::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    SetSamplePropertyAllWith<Lodrix_2_VALS_10, Lodrix_2_VALS_12>(inProperty);
}

// ------------------------------------------------------------- custom index
void LodrixDevice2::LoadCustomIndex(int32_t* out) {
    // A null pointer is refused before the exchange, so it costs no traffic with the instrument.
    ThrowInvalidArgumentIf(out == nullptr);
    Lodrix_2_CDPG_0 command;
    Perform_CDPG_0(command);
    // The slots are decoded after the exchange has returned. If the sender throws, the caller's
    // array is left untouched.
    lodrix_custom::ReadSlots(command, Lodrix2IndexItemTable(), out);
}

void LodrixDevice2::SaveCustomIndex(const int32_t* list) {
    Lodrix_2_CDPS_0 command;
    // Filling comes before sending, so an exception during the translation of the list means that
    // no command goes out.
    lodrix_custom::FillSlots(command, Lodrix2IndexItemTable(), list);
    Perform_CDPS_0(command);
}

// ------------------------------------------------------------------ senders
LODRIX2_RECORD_SENDERS(LODRIX2_DEFINE_SENDER)
