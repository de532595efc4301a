// Nerro protocol 2: the measurement mode read ("MCNG" 4), the three-way UV
// setting ("MCNG"/"MCNS" 19, codes 0..2) and the latest spectra and gloss of
// one UV condition ("MSCG" 100).  The fields are the groups of the later
// protocols with the UV bound 2.
//
// Setters: every field through SetCheckedScalar with its declared range.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

inline constexpr int kNerro2UvSettingMax = 2;

class Nerro_2_MCNG_4 : public InstrumentCommand {
public:
    Nerro_2_MCNG_4() : InstrumentCommand("MCNG", 4) {}
    VELTO_MEAS_COND_MODE_FIELD(Recv, 3)
};

class Nerro_2_MCNG_19 : public InstrumentCommand {
public:
    Nerro_2_MCNG_19() : InstrumentCommand("MCNG", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Recv, kNerro2UvSettingMax)
};

class Nerro_2_MCNS_19 : public InstrumentCommand {
public:
    Nerro_2_MCNS_19() : InstrumentCommand("MCNS", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Send, kNerro2UvSettingMax)
};

class Nerro_2_MSCG_100 : public InstrumentCommand {
public:
    Nerro_2_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    VELTO_LATEST_SPECTRUM_FIELDS(kNerro2UvSettingMax)
};
