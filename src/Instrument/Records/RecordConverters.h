// The data-info and diagnosis-info bytes of stored targets and samples:
// six attribute bits each.  The bodies every family with these fields
// shares (the Nerro line and the Halvo protocol-3 and -4 classes).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "VeltoSDK.h"

// The six bits a data-info or diagnosis-info byte carries.
inline constexpr std::uint8_t kRecordInfoBits = 0x3F;

// Instrument byte -> interface value: bits 0 to 5 kept, 6 and 7 dropped;
// never fails.
std::int32_t RecordInfoToSdk(std::uint8_t code);
// Interface value -> instrument byte: VELTO_ERROR_UNSUPPORTED_VALUE (-9953)
// for a value with a bit above bit 5 set (negative values included).
std::uint8_t RecordInfoToInstrument(std::int32_t value);

// The two ToSdk converters of a record with `warning` and `diagnosis`
// fields (sample or target); -9992 for a null record.
void ConvertDataInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
void ConvertDiagnosisInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
void ConvertDataInfoToSdk(std::uint8_t code, VeltoTargetPropertyAll* record);
void ConvertDiagnosisInfoToSdk(std::uint8_t code, VeltoTargetPropertyAll* record);

// The traceability attribute and calibration flag of stored targets and
// samples (traceability_attr, traceability_cal): 0 and 1 each way, the same
// number on both sides; anything else is VELTO_ERROR_UNSUPPORTED_VALUE
// (-9953) in both directions.  A ToSdk converter writes its one field of
// the record; a ToInstrument converter compares the record's full field
// (256 is not 0) and writes the code to *out.  Nothing is written on a
// refusal; a null record or result place is -9992.
void ConvertTargetTraceabilityAttrToSdk(std::uint8_t code, VeltoTargetPropertyAll* record);
void ConvertTargetTraceabilityCalToSdk(std::uint8_t code, VeltoTargetPropertyAll* record);
void ConvertTargetTraceabilityAttrToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out);
void ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out);
void ConvertSampleTraceabilityAttrToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
void ConvertSampleTraceabilityCalToSdk(std::uint8_t code, VeltoSamplePropertyAll* record);
void ConvertSampleTraceabilityAttrToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out);
void ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out);

// A received group list into a record's five group numbers: the first five
// bytes at most, each zero-extended; numbers beyond the list's length keep
// their values.
inline void UCharVectorToIntArray5(std::vector<std::uint8_t> list, std::int32_t* out) {
    const std::size_t count = std::min<std::size_t>(list.size(), 5);
    for (std::size_t i = 0; i < count; ++i) out[i] = list[i];
}
