// Wexo protocol 3: remote mode ("COMS" 1), operation mode ("COMS" 5), wake
// on communication ("DEVG" / "DEVS" 23) and the shutdown request ("DEVS" 25,
// no fields).  The classes check nothing; the device checks a value before
// it sets a field.  Only WakeOnModeOnOff carries a range: the one an offline
// read of "DEV_23_WakeOnModeOnOff" must meet.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

class Wexo_3_COMS_1 : public InstrumentCommand {
public:
    Wexo_3_COMS_1() : InstrumentCommand("COMS", 1) {}
    P<int32_t> RemoteMode = Send<int32_t>("RemoteMode");
};

class Wexo_3_COMS_5 : public InstrumentCommand {
public:
    Wexo_3_COMS_5() : InstrumentCommand("COMS", 5) {}
    P<int32_t> OperationMode = Send<int32_t>("OperationMode");
};

class Wexo_3_DEVG_23 : public InstrumentCommand {
public:
    Wexo_3_DEVG_23() : InstrumentCommand("DEVG", 23) {}
    P<uint16_t> WakeOnModeOnOff = Recv<uint16_t>("WakeOnModeOnOff", Sim(0, 1));
};

class Wexo_3_DEVS_23 : public InstrumentCommand {
public:
    Wexo_3_DEVS_23() : InstrumentCommand("DEVS", 23) {}
    P<uint16_t> WakeOnModeOnOff = Send<uint16_t>("WakeOnModeOnOff", Sim(0, 1));
};

class Wexo_3_DEVS_25 : public InstrumentCommand {
public:
    Wexo_3_DEVS_25() : InstrumentCommand("DEVS", 25) {}
};
