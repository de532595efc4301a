// Jekra protocol 5: the colour values of a target ("STVG"/"STVS" 4) with
// the illuminant codes 0..22 in the first display condition and 0..23 in
// the second; every other target command is the protocol-3 class.  A copy
// of a command shares its fields with the command it was made from.
//
// Setters: as Jekra_3_STVS_4 (Jekra3Targets.h).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

class Jekra_5_STVG_4 : public InstrumentCommand {
public:
    Jekra_5_STVG_4() : InstrumentCommand("STVG", 4) {}
    VELTO_TARGET_COLOR_VALUE_FIELDS(Recv, kJekra3TargetCount, 22, 23)
};

class Jekra_5_STVS_4 : public InstrumentCommand {
public:
    Jekra_5_STVS_4() : InstrumentCommand("STVS", 4) {}
    VELTO_TARGET_COLOR_VALUE_FIELDS(Send, kJekra3TargetCount, 22, 23)
};
