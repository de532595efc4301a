// Nerro protocol 1: maintenance counters ("MTRG" reads, "MTRS" writes a
// group): power-ons (3), measurements (4), accessories (5), lamp flashes
// (6), one function (7) and key presses (8).  Every counter is 32 bits,
// kept within 0..2147483647 (SetCheckedScalar with the declared range);
// FuncNum 0..32767.
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"

#define NERRO1_MEAS_COUNTERS(DIR)                                                           \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)                 \
    VELTO_COUNTER(DIR, MeasTimesForMAV) VELTO_COUNTER(DIR, MeasTimesForSAV)               \
    VELTO_COUNTER(DIR, MeasTimesForSCI) VELTO_COUNTER(DIR, MeasTimesForSCE)               \
    VELTO_COUNTER(DIR, MeasTimesForGloss)

class Nerro_1_MTRG_3 : public InstrumentCommand {
public:
    Nerro_1_MTRG_3() : InstrumentCommand("MTRG", 3) {}
    VELTO_COUNTER(Recv, PowerOnTimes)
};

class Nerro_1_MTRS_3 : public InstrumentCommand {
public:
    Nerro_1_MTRS_3() : InstrumentCommand("MTRS", 3) {}
    VELTO_COUNTER(Send, PowerOnTimes)
};

class Nerro_1_MTRG_4 : public InstrumentCommand {
public:
    Nerro_1_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    NERRO1_MEAS_COUNTERS(Recv)
};

class Nerro_1_MTRS_4 : public InstrumentCommand {
public:
    Nerro_1_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    NERRO1_MEAS_COUNTERS(Send)
};

class Nerro_1_MTRG_5 : public InstrumentCommand {
public:
    Nerro_1_MTRG_5() : InstrumentCommand("MTRG", 5) {}
    VELTO_ACCESSORY_COUNTERS(Recv)
};

class Nerro_1_MTRS_5 : public InstrumentCommand {
public:
    Nerro_1_MTRS_5() : InstrumentCommand("MTRS", 5) {}
    VELTO_ACCESSORY_COUNTERS(Send)
};

class Nerro_1_MTRG_6 : public InstrumentCommand {
public:
    Nerro_1_MTRG_6() : InstrumentCommand("MTRG", 6) {}
    VELTO_FLASH_COUNTERS(Recv)
};

class Nerro_1_MTRS_6 : public InstrumentCommand {
public:
    Nerro_1_MTRS_6() : InstrumentCommand("MTRS", 6) {}
    VELTO_FLASH_COUNTERS(Send)
};

// One function's counter (Layouts/CounterLayout.h).
class Nerro_1_MTRG_7 : public InstrumentCommand {
public:
    Nerro_1_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    VELTO_FUNCTION_COUNTER_READ_FIELDS
};

class Nerro_1_MTRS_7 : public InstrumentCommand {
public:
    Nerro_1_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    VELTO_FUNCTION_COUNTER_WRITE_FIELDS
};

class Nerro_1_MTRG_8 : public InstrumentCommand {
public:
    Nerro_1_MTRG_8() : InstrumentCommand("MTRG", 8) {}
    HALVO1_KEY_COUNTERS(Recv)
};

class Nerro_1_MTRS_8 : public InstrumentCommand {
public:
    Nerro_1_MTRS_8() : InstrumentCommand("MTRS", 8) {}
    HALVO1_KEY_COUNTERS(Send)
};
