// Nerro protocol 2: the fourteen custom colour-index item codes ("CDPG"
// reads, "CDPS" writes), each -34..31 (SetCheckedScalar with the declared
// range).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CustomIndexLayout.h"

inline constexpr int kNerro2CustomCodeMin = -34;
inline constexpr int kNerro2CustomCodeMax = 31;

class Nerro_2_CDPG_0 : public InstrumentCommand {
public:
    Nerro_2_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Recv, kNerro2CustomCodeMin, kNerro2CustomCodeMax)
};

class Nerro_2_CDPS_0 : public InstrumentCommand {
public:
    Nerro_2_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Send, kNerro2CustomCodeMin, kNerro2CustomCodeMax)
};
