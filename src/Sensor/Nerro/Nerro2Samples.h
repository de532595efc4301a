// Nerro protocol 2: a stored sample ("VALG" reads, "VALS" writes): its
// header (10), job link (12) and spectra with gloss (100), the protocol-1
// layouts with the UV codes 0..2.  Samples are numbered 1..5100 and relate
// to targets 1..1000.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range (Uuid and JobID exactly 16 values, Ref1 / Ref2 39), texts
// through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Nerro/Nerro2Conditions.h"

class Nerro_2_VALG_10 : public InstrumentCommand {
public:
    Nerro_2_VALG_10() : InstrumentCommand("VALG", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS(Recv, 5100, 1000, kNerro2UvSettingMax)
};

class Nerro_2_VALS_10 : public InstrumentCommand {
public:
    Nerro_2_VALS_10() : InstrumentCommand("VALS", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS(Send, 5100, 1000, kNerro2UvSettingMax)
};

class Nerro_2_VALG_12 : public InstrumentCommand {
public:
    Nerro_2_VALG_12() : InstrumentCommand("VALG", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Recv, 5100)
};

class Nerro_2_VALS_12 : public InstrumentCommand {
public:
    Nerro_2_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, 5100)
};

class Nerro_2_VALG_100 : public InstrumentCommand {
public:
    Nerro_2_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_FIELDS(Recv, 5100)
};

class Nerro_2_VALS_100 : public InstrumentCommand {
public:
    Nerro_2_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_FIELDS(Send, 5100)
};
