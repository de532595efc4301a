// Halvo protocol 3: the usage count of one instrument function ("MTRG" 7
// reads, "MTRS" 7 writes), addressed by its function number.
//
// Setters: SetParam0_0To32767 (FuncNum); SetParam1_0To2147483647 (FuncTimes
// of MTRS_7).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"

class Halvo_3_MTRG_7 : public InstrumentCommand {
public:
    Halvo_3_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    VELTO_FUNCTION_COUNTER_READ_FIELDS
};

class Halvo_3_MTRS_7 : public InstrumentCommand {
public:
    Halvo_3_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    VELTO_FUNCTION_COUNTER_WRITE_FIELDS
};
