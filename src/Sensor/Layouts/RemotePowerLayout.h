// The remote-mode, operation-mode, wake-on-communication and shutdown
// commands that the protocol-4 lines of several instrument families share
// with the same wire layout: "COMS" 1 (remote mode), "COMS" 5 (operation
// mode), "DEVG" / "DEVS" 23 (wake on communication) and "DEVS" 25 (the
// shutdown order, no fields).
//
// Each macro declares one whole command class named CLASS, so that a family
// declares its twin in one line:
//
//   VELTO_REMOTE_COMS_1(Halvo_4_COMS_1, std::uint16_t)
//
// TYPE is the field type of the two mode commands (an unsigned 16-bit value
// in most families, a signed 32-bit one in others).  No field has a range
// test on the way out (unless a family gives the operation mode a range):
// the operations store the value directly.  The
// wake-on fields carry 0..1 as the range the simulator's map must meet.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_REMOTE_CLASS_(CLASS, CODE, VARIANT, ...)  \
    class CLASS : public InstrumentCommand {             \
    public:                                              \
        CLASS() : InstrumentCommand(CODE, VARIANT) {}    \
        __VA_ARGS__                                      \
    };

#define VELTO_REMOTE_COMS_1(CLASS, TYPE) \
    VELTO_REMOTE_CLASS_(CLASS, "COMS", 1, P<TYPE> RemoteMode = Send<TYPE>("RemoteMode");)
#define VELTO_REMOTE_COMS_5(CLASS, TYPE) VELTO_REMOTE_COMS_5_RANGED(CLASS, TYPE, {})
// The operation mode with a range (RANGE) where a family bounds it.
#define VELTO_REMOTE_COMS_5_RANGED(CLASS, TYPE, RANGE) \
    VELTO_REMOTE_CLASS_(CLASS, "COMS", 5, P<TYPE> OperationMode = Send<TYPE>("OperationMode", RANGE);)
#define VELTO_REMOTE_DEVG_23(CLASS)                                                  \
    VELTO_REMOTE_CLASS_(CLASS, "DEVG", 23,                                           \
        P<std::uint16_t> WakeOnModeOnOff = Recv<std::uint16_t>("WakeOnModeOnOff", Sim(0, 1));)
#define VELTO_REMOTE_DEVS_23(CLASS) \
    VELTO_REMOTE_CLASS_(CLASS, "DEVS", 23, P<std::uint16_t> WakeOnModeOnOff = Send<std::uint16_t>("WakeOnModeOnOff", Sim(0, 1));)
#define VELTO_REMOTE_DEVS_25(CLASS) VELTO_REMOTE_CLASS_(CLASS, "DEVS", 25, )
