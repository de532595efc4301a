// Jekra protocol 1: the target store for the target numbers 1 to 1000
// ("STVG" reads, "STVS" writes): the header (2), the warning level (8) and
// the spectra (100, 31 values each, no gloss).  The field groups are those
// of Layouts/RecordFieldLayout.h with two measurement modes and the UV
// settings 0..1.  The colour values and parametric factors of protocols 1
// and 2 travel in the Lodrix protocol-1 classes.
//
// Setters: TargetNo 1..1000 and every other field through SetCheckedScalar /
// SetCheckedArray with its declared range, DataName through SetText; STVS_2
// Uuid through SetParamArray14_ExactSize; STVS_100 Ref1 / Ref2 through
// SetParamArray1_0To300 / SetParamArray2_0To300.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

// The target header; the trace leaves out its area and UV setting.
#define JEKRA1_TARGET_HEADER_FIELDS(DIR)                                                        \
    VELTO_TARGET_HEADER_FIELDS_MODE(DIR, kJekra1TargetCount, kJekraMeasModeMax, kJekra1UvSettingMax, \
                                    TraceOmitted())

class Jekra_1_STVG_2 : public InstrumentCommand {
public:
    Jekra_1_STVG_2() : InstrumentCommand("STVG", 2) {}
    JEKRA1_TARGET_HEADER_FIELDS(Recv)
};

class Jekra_1_STVS_2 : public InstrumentCommand {
public:
    Jekra_1_STVS_2() : InstrumentCommand("STVS", 2) {}
    JEKRA1_TARGET_HEADER_FIELDS(Send)
};

class Jekra_1_STVG_8 : public InstrumentCommand {
public:
    Jekra_1_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kJekra1TargetCount)
};

class Jekra_1_STVS_8 : public InstrumentCommand {
public:
    Jekra_1_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kJekra1TargetCount)
};

class Jekra_1_STVG_100 : public InstrumentCommand {
public:
    Jekra_1_STVG_100() : InstrumentCommand("STVG", 100) {}
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Recv, kJekra1TargetCount, kJekraSpectrumPoints)
};

class Jekra_1_STVS_100 : public InstrumentCommand {
public:
    Jekra_1_STVS_100() : InstrumentCommand("STVS", 100) {}
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Send, kJekra1TargetCount, kJekraSpectrumPoints)
};
