// Halvo protocol 3: the measurement, display and instrument settings.  The
// SMC condition ("MCNG"/"MCNS" 20 switch, 21 threshold, 22 averaging count),
// the user illuminant's name ("OCNG"/"OCNS" 13), the automatic target
// ("OCNG"/"OCNS" 14 switch, 15 threshold), the names of a user equation
// ("UIXG"/"UIXS" 1), the instrument mode ("DEVG"/"DEVS" 19), the
// administrator password ("DEVG"/"DEVS" 18, secret), the screen direction
// ("DEVG"/"DEVS" 9), the zero-calibration skip ("CLSG"/"CLSS" 7) and the
// enable switch of one function ("DEVG"/"DEVS" 13).  The fields are the
// shared groups of Sensor/Layouts/SettingFieldLayout.h.
//
// Setters: SetParam0_0p01To9p99 (SMCThreshold, AutoTargetThreshold, compared
// in single precision), SetParam0_3To10 (MeasCondSMCAve), SetParam0_0To2
// (UserIndexNo), SetParam0_0To1 (InstrumentMode, ScreenDirection,
// ZeroCalibrationSkip), SetParamArray0_0To9 (password: exactly eight
// values), SetParam0_0To32767 (FuncID), SetParam1_0To1 (FuncEnable of
// DEVS_13); the switches SMC and AutoTarget are stored after their code
// table.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

// ------------------------------------------------------------ SMC condition

class Halvo_3_MCNG_20 : public InstrumentCommand {
public:
    Halvo_3_MCNG_20() : InstrumentCommand("MCNG", 20) {}
    VELTO_SMC_SWITCH_FIELD(Recv)
};

class Halvo_3_MCNS_20 : public InstrumentCommand {
public:
    Halvo_3_MCNS_20() : InstrumentCommand("MCNS", 20) {}
    VELTO_SMC_SWITCH_FIELD(Send)
};

class Halvo_3_MCNG_21 : public InstrumentCommand {
public:
    Halvo_3_MCNG_21() : InstrumentCommand("MCNG", 21) {}
    VELTO_SMC_THRESHOLD_FIELD(Recv)
};

class Halvo_3_MCNS_21 : public InstrumentCommand {
public:
    Halvo_3_MCNS_21() : InstrumentCommand("MCNS", 21) {}
    VELTO_SMC_THRESHOLD_FIELD(Send)
};

class Halvo_3_MCNG_22 : public InstrumentCommand {
public:
    Halvo_3_MCNG_22() : InstrumentCommand("MCNG", 22) {}
    VELTO_SMC_AVERAGE_FIELD(Recv)
};

class Halvo_3_MCNS_22 : public InstrumentCommand {
public:
    Halvo_3_MCNS_22() : InstrumentCommand("MCNS", 22) {}
    VELTO_SMC_AVERAGE_FIELD(Send)
};

// ---------------------------------------------- user illuminant's name

class Halvo_3_OCNG_13 : public InstrumentCommand {
public:
    Halvo_3_OCNG_13() : InstrumentCommand("OCNG", 13) {}
    VELTO_USER_ILLUMINANT_NAME_FIELD(Recv)
};

class Halvo_3_OCNS_13 : public InstrumentCommand {
public:
    Halvo_3_OCNS_13() : InstrumentCommand("OCNS", 13) {}
    VELTO_USER_ILLUMINANT_NAME_FIELD(Send)
};

// ---------------------------------------------------- automatic target

class Halvo_3_OCNG_14 : public InstrumentCommand {
public:
    Halvo_3_OCNG_14() : InstrumentCommand("OCNG", 14) {}
    VELTO_AUTO_TARGET_FIELD(Recv)
};

class Halvo_3_OCNS_14 : public InstrumentCommand {
public:
    Halvo_3_OCNS_14() : InstrumentCommand("OCNS", 14) {}
    VELTO_AUTO_TARGET_FIELD(Send)
};

class Halvo_3_OCNG_15 : public InstrumentCommand {
public:
    Halvo_3_OCNG_15() : InstrumentCommand("OCNG", 15) {}
    VELTO_AUTO_TARGET_THRESHOLD_FIELD(Recv)
};

class Halvo_3_OCNS_15 : public InstrumentCommand {
public:
    Halvo_3_OCNS_15() : InstrumentCommand("OCNS", 15) {}
    VELTO_AUTO_TARGET_THRESHOLD_FIELD(Send)
};

// ------------------------------------------------- user equation names

class Halvo_3_UIXG_1 : public InstrumentCommand {
public:
    Halvo_3_UIXG_1() : InstrumentCommand("UIXG", 1) {}
    VELTO_USER_INDEX_NO_FIELD(Send)
    VELTO_USER_INDEX_NAME_FIELDS(Recv)
};

class Halvo_3_UIXS_1 : public InstrumentCommand {
public:
    Halvo_3_UIXS_1() : InstrumentCommand("UIXS", 1) {}
    VELTO_USER_INDEX_NO_FIELD(Send)
    VELTO_USER_INDEX_NAME_FIELDS(Send)
};

// ----------------------------------------------------- instrument mode

class Halvo_3_DEVG_19 : public InstrumentCommand {
public:
    Halvo_3_DEVG_19() : InstrumentCommand("DEVG", 19) {}
    VELTO_INSTRUMENT_MODE_FIELD(Recv)
};

class Halvo_3_DEVS_19 : public InstrumentCommand {
public:
    Halvo_3_DEVS_19() : InstrumentCommand("DEVS", 19) {}
    VELTO_INSTRUMENT_MODE_FIELD(Send)
};

// ----------------------------------------------- administrator password
// Secret: traces print "password=********" and byte dumps show titles only.

class Halvo_3_DEVG_18 : public InstrumentCommand {
public:
    Halvo_3_DEVG_18() : InstrumentCommand("DEVG", 18, Secret) {}
    VELTO_ADMIN_PASSWORD_FIELD(Recv)
};

class Halvo_3_DEVS_18 : public InstrumentCommand {
public:
    Halvo_3_DEVS_18() : InstrumentCommand("DEVS", 18, Secret) {}
    VELTO_ADMIN_PASSWORD_FIELD(Send)
};

// ---------------------------------------- screen direction, zero-calibration skip

class Halvo_3_DEVG_9 : public InstrumentCommand {
public:
    Halvo_3_DEVG_9() : InstrumentCommand("DEVG", 9) {}
    VELTO_SCREEN_DIRECTION_FIELD(Recv)
};

class Halvo_3_DEVS_9 : public InstrumentCommand {
public:
    Halvo_3_DEVS_9() : InstrumentCommand("DEVS", 9) {}
    VELTO_SCREEN_DIRECTION_FIELD(Send)
};

class Halvo_3_CLSG_7 : public InstrumentCommand {
public:
    Halvo_3_CLSG_7() : InstrumentCommand("CLSG", 7) {}
    VELTO_ZERO_CALIBRATION_SKIP_FIELD(Recv)
};

class Halvo_3_CLSS_7 : public InstrumentCommand {
public:
    Halvo_3_CLSS_7() : InstrumentCommand("CLSS", 7) {}
    VELTO_ZERO_CALIBRATION_SKIP_FIELD(Send)
};

// --------------------------------------------------- function enable

class Halvo_3_DEVG_13 : public InstrumentCommand {
public:
    Halvo_3_DEVG_13() : InstrumentCommand("DEVG", 13) {}
    VELTO_FUNCTION_ID_FIELD(Send)
    VELTO_FUNCTION_ENABLE_FIELD(Recv)
};

class Halvo_3_DEVS_13 : public InstrumentCommand {
public:
    Halvo_3_DEVS_13() : InstrumentCommand("DEVS", 13) {}
    VELTO_FUNCTION_ID_FIELD(Send)
    VELTO_FUNCTION_ENABLE_FIELD(Send)
};
