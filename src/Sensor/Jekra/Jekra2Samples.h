// Jekra protocol 2 (also the Dorvo devices): the sample header (10) with
// the UV settings 0..2, the job link (12) and the spectra (100) written;
// the reads are the protocol-1 classes.
//
// Setters: as Jekra1Samples.h.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

class Jekra_2_VALS_10 : public InstrumentCommand {
public:
    Jekra_2_VALS_10() : InstrumentCommand("VALS", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(Send, kJekraSampleCount, 1, kJekra1TargetCount, kJekraMeasModeMax,
                                      kJekra2UvSettingMax)
};

class Jekra_2_VALS_12 : public InstrumentCommand {
public:
    Jekra_2_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kJekraSampleCount)
};

class Jekra_2_VALS_100 : public InstrumentCommand {
public:
    Jekra_2_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Send, kJekraSampleCount, kJekraSpectrumPoints)
};
