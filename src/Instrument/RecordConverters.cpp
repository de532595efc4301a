#include "Instrument/RecordConverters.h"

#include "Errors/VeltoException.h"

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
