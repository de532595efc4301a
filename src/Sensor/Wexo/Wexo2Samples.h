// Wexo protocol 2: the stored samples (1..800).  Header (VALG 10, whose
// DataName the trace prints as its 16 byte values), three spectra of one
// light-type number (VALG 100) and one spectrum (VALS 11, the light type
// named LightTypeFull); spectrum values -100..1000.
//
// Setters: SetParamArray3_M100To1000 (Ref of VALS 11); the other fields
// through SetCheckedScalar with the declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Wexo/Wexo1Samples.h"

class Wexo_2_VALG_10 : public InstrumentCommand {
public:
    Wexo_2_VALG_10() : InstrumentCommand("VALG", 10) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 800));
    WEXO_SAMPLE_HEADER(Recv, TraceAsNumbers())
};

class Wexo_2_VALG_100 : public InstrumentCommand {
public:
    Wexo_2_VALG_100() : InstrumentCommand("VALG", 100) {}
    WEXO_SAMPLE_SPECTRA_FIELDS(-100)
};

class Wexo_2_VALS_11 : public InstrumentCommand {
public:
    Wexo_2_VALS_11() : InstrumentCommand("VALS", 11) {}
    WEXO_SAMPLE_SPECTRUM_FIELDS(LightTypeFull, -100)
};
