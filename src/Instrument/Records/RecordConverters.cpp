#include "Instrument/Records/RecordConverters.h"

#include "Errors/VeltoException.h"
#include "Instrument/Operations/ValueMap.h"

std::int32_t RecordInfoToSdk(std::uint8_t code) { return code & kRecordInfoBits; }

std::uint8_t RecordInfoToInstrument(std::int32_t value) {
    if (static_cast<std::uint32_t>(value) > kRecordInfoBits) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    return static_cast<std::uint8_t>(value);
}

namespace {
template <class Record>
void StoreWarning(std::uint8_t code, Record* record) {
    if (record == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    record->warning = RecordInfoToSdk(code);
}
template <class Record>
void StoreDiagnosis(std::uint8_t code, Record* record) {
    if (record == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    record->diagnosis = RecordInfoToSdk(code);
}
}  // namespace

void ConvertDataInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) { StoreWarning(code, record); }
void ConvertDiagnosisInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) { StoreDiagnosis(code, record); }
void ConvertDataInfoToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) { StoreWarning(code, record); }
void ConvertDiagnosisInfoToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) { StoreDiagnosis(code, record); }

namespace {
// Traceability attribute and calibration flag: interface value, instrument code.
const ValueMap<std::int32_t, std::uint8_t> kTraceabilityValues{
    {0, 0},
    {1, 1},
};

void CheckRecord(const void* p) {
    if (p == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}

// Instrument byte -> interface value, -9953 for a byte without a value.
void StoreTraceability(std::uint8_t code, std::int32_t* field) {
    std::int32_t value = 0;
    if (!kTraceabilityValues.FindValue(code, &value)) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    *field = value;
}
void TraceabilityCode(std::int32_t value, std::uint8_t* out) {
    CheckRecord(out);
    *out = kTraceabilityValues.ToInstrument(value);
}
}  // namespace

void ConvertTargetTraceabilityAttrToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    CheckRecord(record);
    StoreTraceability(code, &record->traceability_attr);
}
void ConvertTargetTraceabilityCalToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    CheckRecord(record);
    StoreTraceability(code, &record->traceability_cal);
}
void ConvertTargetTraceabilityAttrToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out) {
    CheckRecord(record);
    TraceabilityCode(record->traceability_attr, out);
}
void ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out) {
    CheckRecord(record);
    TraceabilityCode(record->traceability_cal, out);
}
void ConvertSampleTraceabilityAttrToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    CheckRecord(record);
    StoreTraceability(code, &record->traceability_attr);
}
void ConvertSampleTraceabilityCalToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    CheckRecord(record);
    StoreTraceability(code, &record->traceability_cal);
}
void ConvertSampleTraceabilityAttrToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out) {
    CheckRecord(record);
    TraceabilityCode(record->traceability_attr, out);
}
void ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out) {
    CheckRecord(record);
    TraceabilityCode(record->traceability_cal, out);
}
