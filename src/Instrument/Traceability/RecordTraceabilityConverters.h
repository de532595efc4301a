// The traceability converters of stored targets and samples (attribute and
// calibration, each a two-value code) for a device class whose records
// carry traceability: the shared converters of Instrument/Records/RecordConverters.h
// behind the class's virtual slots, a code outside 0..255 no value of them
// (-9953 as any other).  A class declares them with
//   VELTO_RECORD_TRACEABILITY_CONVERTERS(VELTO_DECLARE_RECORD_TRACEABILITY)
// in its body and defines them with
//   #define X(KIND, FIELD) VELTO_DEFINE_RECORD_TRACEABILITY(LodrixDevice3, KIND, FIELD)
//   VELTO_RECORD_TRACEABILITY_CONVERTERS(X)
#pragma once

#include <cstdint>

#include "Instrument/Records/RecordConverters.h"
#include "Instrument/VeltoDevice.h"

// X(record kind, field), one line each.
#define VELTO_RECORD_TRACEABILITY_CONVERTERS(X) \
    X(Sample, Attr)                             \
    X(Sample, Cal)                              \
    X(Target, Attr)                             \
    X(Target, Cal)

#define VELTO_DECLARE_RECORD_TRACEABILITY(KIND, FIELD)                                                            \
    void Convert##KIND##Traceability##FIELD##ToSdk(std::int32_t code, Velto##KIND##PropertyAll* record) override; \
    void Convert##KIND##Traceability##FIELD##ToInstrument(const Velto##KIND##PropertyAll* record,                 \
                                                          std::int32_t* code) override;

#define VELTO_DEFINE_RECORD_TRACEABILITY(CLASS, KIND, FIELD)         \
    VELTO_DEFINE_RECORD_TRACEABILITY_TO_SDK(CLASS, KIND, FIELD)          \
    VELTO_DEFINE_RECORD_TRACEABILITY_TO_INSTRUMENT(CLASS, KIND, FIELD)
// Each direction alone, for a class that replaces the other.
#define VELTO_DEFINE_RECORD_TRACEABILITY_TO_SDK(CLASS, KIND, FIELD)                                              \
    void CLASS::Convert##KIND##Traceability##FIELD##ToSdk(std::int32_t code, Velto##KIND##PropertyAll* record) { \
        ThrowUnsupportedValueIf(code < 0 || code > 0xFF);                                                        \
        ::Convert##KIND##Traceability##FIELD##ToSdk(static_cast<std::uint8_t>(code), record);                   \
    }
#define VELTO_DEFINE_RECORD_TRACEABILITY_TO_INSTRUMENT(CLASS, KIND, FIELD)                                       \
    void CLASS::Convert##KIND##Traceability##FIELD##ToInstrument(const Velto##KIND##PropertyAll* record,         \
                                                                 std::int32_t* code) {                           \
        ThrowInvalidArgumentIf(code == nullptr);                                                                 \
        std::uint8_t out = 0;                                                                                    \
        ::Convert##KIND##Traceability##FIELD##ToInstrument(record, &out);                                        \
        *code = out;                                                                                             \
    }
