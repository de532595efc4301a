// Nerro protocol 3: the sample store for the sample numbers 1 to 5100,
// relating to targets 1 to 1100 or to none, 0 ("VALG" reads, "VALS" writes): the header
// (10), the header with job link and traceability (15), the job link alone
// (12), the spectra (100) and one spectrum with gloss (11), which serves
// only to check values and is never sent.  The field groups are those of
// protocol 1 (Layouts/RecordFieldLayout.h) with four UV settings.
//
// Setters: SampleNo 1..5100, LinkTargetNo 0..1100 and every other field
// through SetCheckedScalar / SetCheckedArray with its declared range (Uuid
// and JobID exactly 16 values, the spectra 39), the texts through SetText;
// VALS_11 Ref through SetParamArray2_0To300.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Nerro/Nerro1Samples.h"
#include "Sensor/Nerro/Nerro3Targets.h"

inline constexpr std::int32_t kNerro3SampleCount = 5100;
// Measurement modes 0 (colour and gloss) to 3.
inline constexpr std::int32_t kNerro3MeasModeMax = 3;

// The sample header: linked to a target 1 to 1100, or to none (0).
#define NERRO3_SAMPLE_HEADER_FIELDS(DIR)                                                                  \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, kNerro3SampleCount, 0, kNerro3TargetCount, kNerro3MeasModeMax, \
                                      kNerro3UvSettingMax)

class Nerro_3_VALS_10 : public InstrumentCommand {
public:
    Nerro_3_VALS_10() : InstrumentCommand("VALS", 10) {}
    NERRO3_SAMPLE_HEADER_FIELDS(Send)
};

class Nerro_3_VALG_15 : public InstrumentCommand {
public:
    Nerro_3_VALG_15() : InstrumentCommand("VALG", 15) {}
    NERRO3_SAMPLE_HEADER_FIELDS(Recv)
    VELTO_SAMPLE_JOB_FIELDS(Recv)
    NERRO3_RECORD_TRACEABILITY_FIELDS(Recv)
};

class Nerro_3_VALS_15 : public InstrumentCommand {
public:
    Nerro_3_VALS_15() : InstrumentCommand("VALS", 15) {}
    NERRO3_SAMPLE_HEADER_FIELDS(Send)
    VELTO_SAMPLE_JOB_FIELDS(Send)
    NERRO3_RECORD_TRACEABILITY_FIELDS(Send)
};

class Nerro_3_VALS_12 : public InstrumentCommand {
public:
    Nerro_3_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kNerro3SampleCount)
};

class Nerro_3_VALG_100 : public InstrumentCommand {
public:
    Nerro_3_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_FIELDS(Recv, kNerro3SampleCount)
};

class Nerro_3_VALS_100 : public InstrumentCommand {
public:
    Nerro_3_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_FIELDS(Send, kNerro3SampleCount)
};

// The one-spectrum check of protocol 1: SampleNo, DataType, Ref, Gloss.
class Nerro_3_VALS_11 : public Nerro_1_VALS_11 {};
