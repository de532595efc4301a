// Halvo protocol 3: the usage count of one instrument function ("MTRG" 7
// reads, "MTRS" 7 writes), addressed by its function number.
//
// Setters: SetParam0_0To32767 (FuncNum); SetParam1_0To2147483647 (FuncTimes
// of MTRS_7).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"

class Halvo_3_MTRG_7 : public InstrumentCommand {
public:
    Halvo_3_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    P<uint16_t> FuncNum = Send<uint16_t>("FuncNum", Sim(0, 32767));
    HALVO1_COUNTER(Recv, FuncID)
    HALVO1_COUNTER(Recv, FuncTimes)
};

class Halvo_3_MTRS_7 : public InstrumentCommand {
public:
    Halvo_3_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    P<uint16_t> FuncNum = Send<uint16_t>("FuncNum", Sim(0, 32767));
    HALVO1_COUNTER(Send, FuncTimes)
};
