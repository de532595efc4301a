// Nerro protocol 2: the sample header read ("VALG" 10), the protocol-1
// layout with the UV codes 0..2.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Nerro/Nerro2Conditions.h"

class Nerro_2_VALG_10 : public InstrumentCommand {
public:
    Nerro_2_VALG_10() : InstrumentCommand("VALG", 10) {}
    VELTO_SAMPLE_HEADER_FIELDS(Recv, 5100, 1000, kNerro2UvSettingMax)
};
