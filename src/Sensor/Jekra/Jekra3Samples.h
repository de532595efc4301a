// Jekra protocol 3 (also protocols 4 and 5): the sample store for the
// sample numbers 1 to 5100, relating to targets 0 to 1100 (0: no target):
// the header (10), the job link (12), the header with job link and
// traceability (15) and the spectra (100, 31 values each).  The field
// groups are those of Layouts/RecordFieldLayout.h with two measurement
// modes and the UV settings 0..2; the traceability is JekraRecords.h's.
//
// Setters: SampleNo 1..5100, LinkTargetNo 0..1100 and every other field
// through SetCheckedScalar / SetCheckedArray with its declared range, the
// texts through SetText; VALS_10 and VALS_15 Uuid through
// SetParamArray13_ExactSize; JobID through SetCheckedArray (exactly 16
// values); VALS_100 Ref1 / Ref2 through SetParamArray1_0To300 /
// SetParamArray2_0To300.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

#define JEKRA3_SAMPLE_HEADER_FIELDS(DIR)                                                             \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, kJekraSampleCount, 0, kJekra3TargetCount, kJekraMeasModeMax, \
                                      kJekra2UvSettingMax)

class Jekra_3_VALS_10 : public InstrumentCommand {
public:
    Jekra_3_VALS_10() : InstrumentCommand("VALS", 10) {}
    JEKRA3_SAMPLE_HEADER_FIELDS(Send)
};

class Jekra_3_VALS_12 : public InstrumentCommand {
public:
    Jekra_3_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kJekraSampleCount)
};

class Jekra_3_VALG_15 : public InstrumentCommand {
public:
    Jekra_3_VALG_15() : InstrumentCommand("VALG", 15) {}
    JEKRA3_SAMPLE_HEADER_FIELDS(Recv)
    VELTO_SAMPLE_JOB_FIELDS(Recv)
    JEKRA_RECORD_TRACEABILITY_FIELDS(Recv)
};

class Jekra_3_VALS_15 : public InstrumentCommand {
public:
    Jekra_3_VALS_15() : InstrumentCommand("VALS", 15) {}
    JEKRA3_SAMPLE_HEADER_FIELDS(Send)
    VELTO_SAMPLE_JOB_FIELDS(Send)
    JEKRA_RECORD_TRACEABILITY_FIELDS(Send)
};

class Jekra_3_VALG_100 : public InstrumentCommand {
public:
    Jekra_3_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Recv, kJekraSampleCount, kJekraSpectrumPoints)
};

class Jekra_3_VALS_100 : public InstrumentCommand {
public:
    Jekra_3_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Send, kJekraSampleCount, kJekraSpectrumPoints)
};
