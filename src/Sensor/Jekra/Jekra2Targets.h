// Jekra protocol 2 (also the Dorvo devices): the target header (2) and the
// warning level (8) for the target numbers 1 to 1000, as protocol 1 but
// with the UV settings 0..2.  The spectra travel in the protocol-1 classes.
//
// Setters: as Jekra1Targets.h.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

class Jekra_2_STVG_2 : public InstrumentCommand {
public:
    Jekra_2_STVG_2() : InstrumentCommand("STVG", 2) {}
    VELTO_TARGET_HEADER_FIELDS_MODE(Recv, kJekra1TargetCount, kJekraMeasModeMax, kJekra2UvSettingMax)
};

class Jekra_2_STVS_2 : public InstrumentCommand {
public:
    Jekra_2_STVS_2() : InstrumentCommand("STVS", 2) {}
    VELTO_TARGET_HEADER_FIELDS_MODE(Send, kJekra1TargetCount, kJekraMeasModeMax, kJekra2UvSettingMax)
};

class Jekra_2_STVG_8 : public InstrumentCommand {
public:
    Jekra_2_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kJekra1TargetCount)
};

class Jekra_2_STVS_8 : public InstrumentCommand {
public:
    Jekra_2_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kJekra1TargetCount)
};
