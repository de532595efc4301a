// Jekra protocol 1 (the read classes also serve protocol 2): the sample
// store for the sample numbers 1 to 5100, relating to targets 1 to 1000
// ("VALG" reads, "VALS" writes): the header (10), the job link (12) and the
// spectra (100, 31 values each, no gloss).  The field groups are those of
// Layouts/RecordFieldLayout.h with two measurement modes and the UV
// settings 0..1.
//
// Setters: SampleNo 1..5100, LinkTargetNo 1..1000 and every other field
// through SetCheckedScalar / SetCheckedArray with its declared range, the
// texts through SetText; VALS_10 Uuid through SetParamArray13_ExactSize;
// VALS_12 JobID through SetCheckedArray (exactly 16 values); VALS_100 Ref1 /
// Ref2 through SetParamArray1_0To300 / SetParamArray2_0To300.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

// The sample header; the trace leaves out its area and UV setting.
#define JEKRA1_SAMPLE_HEADER_FIELDS(DIR)                                                           \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, kJekraSampleCount, 1, kJekra1TargetCount, kJekraMeasModeMax, \
                                      kJekra1UvSettingMax, TraceOmitted())

class Jekra_1_VALG_10 : public InstrumentCommand {
public:
    Jekra_1_VALG_10() : InstrumentCommand("VALG", 10) {}
    JEKRA1_SAMPLE_HEADER_FIELDS(Recv)
};

class Jekra_1_VALS_10 : public InstrumentCommand {
public:
    Jekra_1_VALS_10() : InstrumentCommand("VALS", 10) {}
    JEKRA1_SAMPLE_HEADER_FIELDS(Send)
};

// A sample without a job link is answered with "ER2" and the status number
// 0x100000.
class Jekra_1_VALG_12 : public InstrumentCommand {
public:
    Jekra_1_VALG_12() : InstrumentCommand("VALG", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Recv, kJekraSampleCount)
};

class Jekra_1_VALS_12 : public InstrumentCommand {
public:
    Jekra_1_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kJekraSampleCount)
};

class Jekra_1_VALG_100 : public InstrumentCommand {
public:
    Jekra_1_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Recv, kJekraSampleCount, kJekraSpectrumPoints)
};

class Jekra_1_VALS_100 : public InstrumentCommand {
public:
    Jekra_1_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Send, kJekraSampleCount, kJekraSpectrumPoints)
};
