// Nerro protocol 2: the eleven measurement counters ("MTRG" reads, "MTRS"
// writes them all), each 32 bits within 0..2147483647.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"

#define NERRO2_MEAS_COUNTERS(DIR)                                                            \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)                  \
    VELTO_COUNTER(DIR, MeasTimesForMAV) VELTO_COUNTER(DIR, MeasTimesForSAV)                \
    VELTO_COUNTER(DIR, MeasTimesForSCI) VELTO_COUNTER(DIR, MeasTimesForSCE)                \
    VELTO_COUNTER(DIR, MeasTimesForSCIE) VELTO_COUNTER(DIR, MeasTimesForRef_UV100)         \
    VELTO_COUNTER(DIR, MeasTimesForRef_UVCut) VELTO_COUNTER(DIR, MeasTimesForRef_Flu)      \
    VELTO_COUNTER(DIR, MeasTimesForGloss)

class Nerro_2_MTRG_4 : public InstrumentCommand {
public:
    Nerro_2_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    NERRO2_MEAS_COUNTERS(Recv)
};

class Nerro_2_MTRS_4 : public InstrumentCommand {
public:
    Nerro_2_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    NERRO2_MEAS_COUNTERS(Send)
};
