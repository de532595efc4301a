// NerroDevice value converters: each one lookup in a two-way code table
// (CodeTables.h) between a record field and an instrument code.  A
// code without an interface value throws -9952 and leaves the field as it
// was; a value without a code throws -9953 and leaves the code as it was.
// Later classes override single converters (one virtual each).
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"
#include "Instrument/Records/RecordConverters.h"

using namespace nerro_tables;

namespace {

[[noreturn]] void ThrowUnexpected() { throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE); }
[[noreturn]] void ThrowUnsupported() { throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE); }

template <class Map> void ToSdk(const Map& map, std::int64_t code, std::int32_t& field) {
    field = map.ToInterface(code);
}
template <class Map, class Code> void ToInstrument(const Map& map, std::int32_t value, Code* code) {
    ThrowInvalidArgumentIf(code == nullptr);
    *code = map.ToInstrument(value);
}
template <class Record> Record& Checked(Record* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    return *record;
}

}  // namespace

// One line per table converter: record kind, field name, record field, table.
#define NERRO_TABLE_CONVERTERS(X)                                   \
    X(Sample, MeasCondMode, meas_mode, ModeCodes)                   \
    X(Sample, MeasCondArea, meas_area, AreaCodes)                   \
    X(Sample, MeasCondGeometry, meas_scie, GeometryCodes)           \
    X(Sample, MeasCondUV, meas_uv, UvCodes)                         \
    X(Target, MeasCondMode, meas_mode, ModeCodes)                   \
    X(Target, MeasCondArea, meas_area, AreaCodes)                   \
    X(Target, MeasCondGeometry, meas_scie, GeometryCodes)           \
    X(Target, MeasCondUV, meas_uv, UvCodes)

#define NERRO_DEFINE_TABLE_CONVERTER(KIND, NAME, FIELD, TABLE)                                                  \
    void NerroDevice::Convert##KIND##NAME##ToSdk(std::uint8_t code, Velto##KIND##PropertyAll* record) {         \
        ToSdk(TABLE(), code, Checked(record).FIELD);                                                            \
    }                                                                                                           \
    void NerroDevice::Convert##KIND##NAME##ToInstrument(const Velto##KIND##PropertyAll* record, std::uint8_t* code) { \
        ToInstrument(TABLE(), Checked(record).FIELD, code);                                                     \
    }
NERRO_TABLE_CONVERTERS(NERRO_DEFINE_TABLE_CONVERTER)
#undef NERRO_DEFINE_TABLE_CONVERTER

// The input attribute: a table each way (bit 2 of data_attr is not sent).
void NerroDevice::ConvertTargetInputAttrToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    Checked(record).data_attr = InputAttrToSdkCodes().ToInterface(code);
}
void NerroDevice::ConvertTargetInputAttrToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    ToInstrument(InputAttrToInstrumentCodes(), Checked(record).data_attr, code);
}

// Data and diagnosis bits: the shared record converters.  The target's
// ToInstrument forms only check (the caller copies the value); the
// sample's write the checked value.
void NerroDevice::ConvertSampleDataInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ConvertDataInfoToSdk(code, record);
}
void NerroDevice::ConvertSampleDiagnosisInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ConvertDiagnosisInfoToSdk(code, record);
}
void NerroDevice::ConvertTargetDataInfoToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    ConvertDataInfoToSdk(code, record);
}
void NerroDevice::ConvertTargetDiagnosisInfoToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    ConvertDiagnosisInfoToSdk(code, record);
}
void NerroDevice::ConvertSampleDataInfoToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    ThrowInvalidArgumentIf(code == nullptr);
    *code = RecordInfoToInstrument(Checked(record).warning);
}
void NerroDevice::ConvertSampleDiagnosisInfoToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    ThrowInvalidArgumentIf(code == nullptr);
    *code = RecordInfoToInstrument(Checked(record).diagnosis);
}
void NerroDevice::ConvertTargetDataInfoToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* /*code*/) {
    RecordInfoToInstrument(Checked(record).warning);
}
void NerroDevice::ConvertTargetDiagnosisInfoToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* /*code*/) {
    RecordInfoToInstrument(Checked(record).diagnosis);
}

// Traceability: this protocol has none; the classes that do override these.
void NerroDevice::ConvertSampleTraceabilityAttrToSdk(std::int32_t, VeltoSamplePropertyAll*) { ThrowUnexpected(); }
void NerroDevice::ConvertSampleTraceabilityCalToSdk(std::int32_t, VeltoSamplePropertyAll*) { ThrowUnexpected(); }
void NerroDevice::ConvertTargetTraceabilityAttrToSdk(std::int32_t, VeltoTargetPropertyAll*) { ThrowUnexpected(); }
void NerroDevice::ConvertTargetTraceabilityCalToSdk(std::int32_t, VeltoTargetPropertyAll*) { ThrowUnexpected(); }
void NerroDevice::ConvertSampleTraceabilityAttrToInstrument(const VeltoSamplePropertyAll*, std::int32_t*) { ThrowUnsupported(); }
void NerroDevice::ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll*, std::int32_t*) { ThrowUnsupported(); }
void NerroDevice::ConvertTargetTraceabilityAttrToInstrument(const VeltoTargetPropertyAll*, std::int32_t*) { ThrowUnsupported(); }
void NerroDevice::ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll*, std::int32_t*) { ThrowUnsupported(); }

// Jobs: the UV table, and the custom-index items of a step result.
void NerroDevice::ConvertJobMeasCondUVToInstrument(std::uint8_t* code, const VeltoJobStepOperation* record) {
    ToInstrument(UvCodes(), Checked(record).meas_uv, code);
}
void NerroDevice::ConvertJobMeasCondUVToSdk(std::uint8_t code, VeltoJobStepOperation* record) {
    ToSdk(UvCodes(), code, Checked(record).meas_uv);
}
void NerroDevice::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                   const VeltoJobStepResult* record) {
    ThrowInvalidArgumentIf(item > 6);
    ToInstrument(ResultItemCodes(), Checked(record).index[item], code);
}
void NerroDevice::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    ThrowInvalidArgumentIf(item > 6);
    ToSdk(ResultItemCodes(), code, Checked(record).index[item]);
}
