// NerroDevice2 targets, samples and custom index: NerroDevice's transfers
// and checks over the protocol-2 record classes (UV codes 0..2), the record
// UV table (meas_uv 0, 1, 3 <-> codes 0, 1, 2) and the protocol-2
// custom-index table (codes -34..31).  Every command goes out untraced.
#include "Instrument/Nerro/NerroDevice2.h"

#include <cstddef>

#include "Instrument/UvAdjust/UvCodeTables.h"

namespace {

constexpr std::size_t kCustomCount = 14;

template <class Record> Record& Checked(Record* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    return *record;
}

}  // namespace

// ------------------------------------------------------------- UV converters
void NerroDevice2::ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    Checked(record).meas_uv = RecordUvTable().ToInterface(code);
}
void NerroDevice2::ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    const std::uint8_t found = RecordUvTable().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}
void NerroDevice2::ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    Checked(record).meas_uv = RecordUvTable().ToInterface(code);
}
void NerroDevice2::ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    const std::uint8_t found = RecordUvTable().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}

// ------------------------------------------------------------------ targets
void NerroDevice2::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    NERRO2_LOG(LOG_DEBUG, "NerroDevice2::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Nerro_2_STVS_2, Nerro_2_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void NerroDevice2::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    NERRO2_LOG(LOG_DEBUG, "NerroDevice2::SetTargetPropertyAll", "inProperty=%p",
               static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Nerro_2_STVS_2, Nerro_2_STVS_8>(*inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void NerroDevice2::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Nerro_2_STVG_2, Nerro_2_STVG_8>(
        n, [this](Nerro_2_STVG_2& c) { Perform_STVG_2(c); }, [this](Nerro_2_STVG_8& c) { Perform_STVG_8(c); });
}

void NerroDevice2::CheckTargetHeaderSave(int32_t n) {
    Nerro_2_STVS_2 header;
    Nerro_2_STVS_8 level;
    FillTargetHeaderSave(n, header, level);
}

void NerroDevice2::SaveTargetHeader(int32_t n) {
    SaveTargetHeaderWith<Nerro_2_STVS_2, Nerro_2_STVS_8>(
        n, [this](Nerro_2_STVS_2& c) { Perform_STVS_2(c); }, [this](Nerro_2_STVS_8& c) { Perform_STVS_8(c); });
}

// ------------------------------------------------------------------ samples
void NerroDevice2::LoadSampleInfo(int32_t inNum) {
    LoadSampleInfoWith<Nerro_2_VALG_10, Nerro_2_VALG_100, Nerro_2_VALG_12>(
        inNum, [this](Nerro_2_VALG_10& c) { Perform_VALG_10(c); }, [this](Nerro_2_VALG_100& c) { Perform_VALG_100(c); },
        [this](Nerro_2_VALG_12& c) { Perform_VALG_12(c); });
}

void NerroDevice2::SaveSampleInfo(int32_t inNum) {
    SaveSampleInfoWith<Nerro_2_VALS_10, Nerro_2_VALS_12, Nerro_2_VALS_100>(
        inNum, [this](Nerro_2_VALS_10& c) { Perform_VALS_10(c); }, [this](Nerro_2_VALS_12& c) { Perform_VALS_12(c); },
        [this](Nerro_2_VALS_100& c) { Perform_VALS_100(c); });
}

void NerroDevice2::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Nerro_2_VALS_10, Nerro_2_VALS_12>(inProperty);
}

void NerroDevice2::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    SetSamplePropertyAllWith<Nerro_2_VALS_10, Nerro_2_VALS_12>(inProperty);
}

// ------------------------------------------------------------- custom index
// Every code is translated before the command is built: a code without a
// row (30, above 32, below -34) is refused with nothing sent.
void NerroDevice2::LoadCustomIndex(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Nerro_2_CDPG_0 command;
    Perform_CDPG_0(command);
    for (std::size_t i = 0; i < kCustomCount; ++i)
        out[i] = Nerro2CustomIndexTable().ToInterface(ScalarFieldValue(command.ParamAt(i)));
}

void NerroDevice2::SaveCustomIndex(const int32_t* list) {
    ThrowInvalidArgumentIf(list == nullptr);
    std::int16_t codes[kCustomCount] = {};
    for (std::size_t i = 0; i < kCustomCount; ++i) codes[i] = Nerro2CustomIndexTable().ToInstrument(list[i]);
    Nerro_2_CDPS_0 command;
    for (std::size_t i = 0; i < kCustomCount; ++i)
        command.SetCheckedScalar(i, codes[i], kNerro2CustomCodeMin, kNerro2CustomCodeMax);
    Perform_CDPS_0(command);
}

// ------------------------------------------------------------------ senders
NERRO2_RECORD_SENDERS(NERRO2_DEFINE_SENDER)
