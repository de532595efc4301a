// Nerro protocol 1: the sample store ("VALG" reads, "VALS" writes): the
// saved count (1), a sample's header (10), its job link (12) and its
// spectra with gloss (100), and one spectrum or gloss value (VALS_11), which
// serves only to check values and is never sent.  Samples are numbered
// 1..5100 and relate to targets 1..1000.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

// ---- Setters.  SampleNo 1..5100, LinkTargetNo 1..1000, StepNum 0..19 and
// the scalar fields through SetCheckedScalar with the declared range;
// VALS_10 Uuid through SetParamArray13_ExactSize, VALS_12 JobID through
// SetCheckedArray (exactly 16 bytes); VALS_100 Ref1 / Ref2 through
// SetParamArray1_0To300 / SetParamArray2_0To300, VALS_11 Ref through
// SetParamArray2_0To300; texts through SetText.

class Nerro_1_VALG_1 : public InstrumentCommand {
public:
    Nerro_1_VALG_1() : InstrumentCommand("VALG", 1) {}
    P<uint16_t> SavedCount = Recv<uint16_t>("SavedCount", Sim(0, 5100));
    P<uint16_t> SavedCountLimit = Recv<uint16_t>("SavedCountLimit", Sim(0, 5100));
};

class Nerro_1_VALG_10 : public InstrumentCommand {
public:
    Nerro_1_VALG_10() : InstrumentCommand("VALG", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS(Recv, 5100, 1000, 1)
};

class Nerro_1_VALS_10 : public InstrumentCommand {
public:
    Nerro_1_VALS_10() : InstrumentCommand("VALS", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS(Send, 5100, 1000, 1)
};

class Nerro_1_VALG_12 : public InstrumentCommand {
public:
    Nerro_1_VALG_12() : InstrumentCommand("VALG", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Recv, 5100)
};

class Nerro_1_VALS_12 : public InstrumentCommand {
public:
    Nerro_1_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, 5100)
};

class Nerro_1_VALG_100 : public InstrumentCommand {
public:
    Nerro_1_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_FIELDS(Recv, 5100)
};

class Nerro_1_VALS_100 : public InstrumentCommand {
public:
    Nerro_1_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_FIELDS(Send, 5100)
};

// SampleNo and DataType are left 0 by every user: what the instrument
// would expect in them is unknown, as no operation sends the command.
class Nerro_1_VALS_11 : public InstrumentCommand {
public:
    Nerro_1_VALS_11() : InstrumentCommand("VALS", 11) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo");
    P<uint16_t> DataType = Send<uint16_t>("DataType");
    A<float> Ref = SendArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Send<float>("Gloss", Sim(0, 400));
};
