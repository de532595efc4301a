// Nerro protocol 2: the UV-adjustment coefficient sets ("FLOG" reads,
// "FLOS" writes, variants 0 to 4, the shared groups of
// Layouts/UvAdjustLayout.h: one set per measuring area 0..1, per specular
// component 0 SCI / 1 SCE) and the user illuminant's name ("OCNG"/"OCNS"
// 13, ten bytes).
//
// Setters: FLOS_1 FluCoef and FluRefCorrVal through SetParamArray2_M200To200
// and SetParamArray3_M200To200 (exactly 39 values, each -200..200, nothing
// copied on a refusal); the FLOS_0 date from kFloConditionDateField and
// every other scalar through SetCheckedScalar with its declared range;
// OCNS_13 Name through its bytes (exactly ten).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/UvAdjustLayout.h"

class Nerro_2_FLOG_0 : public InstrumentCommand {
public:
    Nerro_2_FLOG_0() : InstrumentCommand("FLOG", 0) {}
    VELTO_FLO_CONDITION_FIELDS(Recv)
};

class Nerro_2_FLOS_0 : public InstrumentCommand {
public:
    Nerro_2_FLOS_0() : InstrumentCommand("FLOS", 0) {}
    VELTO_FLO_CONDITION_FIELDS(Send)
};

class Nerro_2_FLOG_1 : public InstrumentCommand {
public:
    Nerro_2_FLOG_1() : InstrumentCommand("FLOG", 1) {}
    VELTO_FLO_ARRAY_FIELDS(Recv)
};

class Nerro_2_FLOS_1 : public InstrumentCommand {
public:
    Nerro_2_FLOS_1() : InstrumentCommand("FLOS", 1) {}
    VELTO_FLO_ARRAY_FIELDS(Send)
};

class Nerro_2_FLOG_2 : public InstrumentCommand {
public:
    Nerro_2_FLOG_2() : InstrumentCommand("FLOG", 2) {}
    VELTO_FLO_GANZ_FIELDS(Recv)
};

class Nerro_2_FLOS_2 : public InstrumentCommand {
public:
    Nerro_2_FLOS_2() : InstrumentCommand("FLOS", 2) {}
    VELTO_FLO_GANZ_FIELDS(Send)
};

class Nerro_2_FLOS_3 : public InstrumentCommand {
public:
    Nerro_2_FLOS_3() : InstrumentCommand("FLOS", 3) {}
    VELTO_FLO_AREA_FIELD
};

class Nerro_2_FLOS_4 : public InstrumentCommand {
public:
    Nerro_2_FLOS_4() : InstrumentCommand("FLOS", 4) {}
    VELTO_FLO_EXECUTE_FIELD_NAMED(FluMeasExec)
};

class Nerro_2_OCNG_13 : public InstrumentCommand {
public:
    Nerro_2_OCNG_13() : InstrumentCommand("OCNG", 13) {}
    VELTO_USER_ILLUMINANT_NAME_FIELD(Recv)
};

class Nerro_2_OCNS_13 : public InstrumentCommand {
public:
    Nerro_2_OCNS_13() : InstrumentCommand("OCNS", 13) {}
    VELTO_USER_ILLUMINANT_NAME_FIELD(Send)
};
