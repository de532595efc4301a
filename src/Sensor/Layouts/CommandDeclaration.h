// One whole command class in one line: CLASS, its code and variant, and its
// field groups in wire order.
//
//   VELTO_COMMAND(Jekra_1_MTRG_3, "MTRG", 3, VELTO_COUNTER(Recv, PowerOnTimes))
#pragma once

#include "Sensor/InstrumentCommand.h"

#define VELTO_COMMAND(CLASS, CODE, VARIANT, FIELDS) \
    class CLASS : public InstrumentCommand {        \
    public:                                         \
        CLASS() : InstrumentCommand(CODE, VARIANT) {} \
        FIELDS                                      \
    };
