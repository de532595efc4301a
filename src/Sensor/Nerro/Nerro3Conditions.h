// Nerro protocol 3: the UV setting of the measurement conditions ("MCNG"/
// "MCNS" 19, four settings 0..3), the measurement mode read ("MCNG" 4), the
// latest spectra of a UV setting ("MSCG" 100), the custom colour-index items
// ("CDPG"/"CDPS" 0, each code -42..31), the colour-difference equation of
// the display ("OCNG"/"OCNS" 6, 0..6), the automatic target ("OCNG"/"OCNS"
// 14 switch 0..1, 15 threshold 0.01..9.99), the names of a user equation
// ("UIXG"/"UIXS" 1) and the usage count of one function ("MTRG"/"MTRS" 7).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, the names through SetText.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

inline constexpr int kNerro3UvSettingMax = 3;

// ---------------------------------------------- measurement conditions

class Nerro_3_MCNG_19 : public InstrumentCommand {
public:
    Nerro_3_MCNG_19() : InstrumentCommand("MCNG", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Recv, kNerro3UvSettingMax)
};

class Nerro_3_MCNS_19 : public InstrumentCommand {
public:
    Nerro_3_MCNS_19() : InstrumentCommand("MCNS", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Send, kNerro3UvSettingMax)
};

class Nerro_3_MCNG_4 : public InstrumentCommand {
public:
    Nerro_3_MCNG_4() : InstrumentCommand("MCNG", 4) {}
    VELTO_MEAS_COND_MODE_FIELD(Recv, 3)
};

class Nerro_3_MSCG_100 : public InstrumentCommand {
public:
    Nerro_3_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    VELTO_LATEST_SPECTRUM_FIELDS(kNerro3UvSettingMax)
};

// ---------------------------------------------- custom colour index

class Nerro_3_CDPG_0 : public InstrumentCommand {
public:
    Nerro_3_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Recv, -42, 31)
};

class Nerro_3_CDPS_0 : public InstrumentCommand {
public:
    Nerro_3_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Send, -42, 31)
};

// ---------------------------------------------- display settings

class Nerro_3_OCNG_6 : public InstrumentCommand {
public:
    Nerro_3_OCNG_6() : InstrumentCommand("OCNG", 6) {}
    VELTO_DISP_COND_EQUATION_FIELD(Recv, 6)
};

class Nerro_3_OCNS_6 : public InstrumentCommand {
public:
    Nerro_3_OCNS_6() : InstrumentCommand("OCNS", 6) {}
    VELTO_DISP_COND_EQUATION_FIELD(Send, 6)
};

class Nerro_3_OCNG_14 : public InstrumentCommand {
public:
    Nerro_3_OCNG_14() : InstrumentCommand("OCNG", 14) {}
    VELTO_AUTO_TARGET_FIELD(Recv)
};

class Nerro_3_OCNS_14 : public InstrumentCommand {
public:
    Nerro_3_OCNS_14() : InstrumentCommand("OCNS", 14) {}
    VELTO_AUTO_TARGET_FIELD(Send)
};

class Nerro_3_OCNG_15 : public InstrumentCommand {
public:
    Nerro_3_OCNG_15() : InstrumentCommand("OCNG", 15) {}
    VELTO_AUTO_TARGET_THRESHOLD_FIELD(Recv)
};

class Nerro_3_OCNS_15 : public InstrumentCommand {
public:
    Nerro_3_OCNS_15() : InstrumentCommand("OCNS", 15) {}
    VELTO_AUTO_TARGET_THRESHOLD_FIELD(Send)
};

// ---------------------------------------------- user equation names

class Nerro_3_UIXG_1 : public InstrumentCommand {
public:
    Nerro_3_UIXG_1() : InstrumentCommand("UIXG", 1) {}
    VELTO_USER_INDEX_NO_FIELD(Send)
    VELTO_USER_INDEX_NAME_FIELDS(Recv)
};

class Nerro_3_UIXS_1 : public InstrumentCommand {
public:
    Nerro_3_UIXS_1() : InstrumentCommand("UIXS", 1) {}
    VELTO_USER_INDEX_NO_FIELD(Send)
    VELTO_USER_INDEX_NAME_FIELDS(Send)
};

// ---------------------------------------------- function counter

class Nerro_3_MTRG_7 : public InstrumentCommand {
public:
    Nerro_3_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    VELTO_FUNCTION_COUNTER_READ_FIELDS
};

class Nerro_3_MTRS_7 : public InstrumentCommand {
public:
    Nerro_3_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    VELTO_FUNCTION_COUNTER_WRITE_FIELDS
};
