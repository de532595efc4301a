// Halvo protocol 2: auto power-off ("BATG"/"BATS" 1), custom index ("CDPG"/
// "CDPS" 0), group names ten to a block ("DATG"/"DATS" 8), colour-difference
// equation ("OCNG"/"OCNS" 6) and the error log ("gerr" 2 and 3, "serr" 0).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

// Setters: SetParam0_0To4 (GroupList), SetParam0_0To5 (DispCondEquation);
// the group names through SetText; AutoPowerOff (0..60), the custom codes
// (-27..29) and errorNum (1..5) through SetCheckedScalar with the declared
// range.

class Halvo_2_BATG_1 : public InstrumentCommand {
public:
    Halvo_2_BATG_1() : InstrumentCommand("BATG", 1) {}
    P<uint16_t> AutoPowerOff = Recv<uint16_t>("AutoPowerOff", Sim(0, 60));
};

class Halvo_2_BATS_1 : public InstrumentCommand {
public:
    Halvo_2_BATS_1() : InstrumentCommand("BATS", 1) {}
    P<uint16_t> AutoPowerOff = Send<uint16_t>("AutoPowerOff", Sim(0, 60));
};

// The fourteen custom codes of protocol 2 and later.
#define HALVO2_CUSTOM_INDEX_FIELDS(DIR) HALVO1_CUSTOM_INDEX_FIELDS(DIR, -27, 29)

class Halvo_2_CDPG_0 : public InstrumentCommand {
public:
    Halvo_2_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    HALVO2_CUSTOM_INDEX_FIELDS(Recv)
};

class Halvo_2_CDPS_0 : public InstrumentCommand {
public:
    Halvo_2_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    HALVO2_CUSTOM_INDEX_FIELDS(Send)
};

// The ten names of one block (block b holds the groups 10b+1 to 10b+10).
#define HALVO2_GROUP_NAME_FIELDS(DIR)                                      \
    S GroupName1 = DIR##Bytes("GroupName1", 30);                           \
    S GroupName2 = DIR##Bytes("GroupName2", 30);                           \
    S GroupName3 = DIR##Bytes("GroupName3", 30);                           \
    S GroupName4 = DIR##Bytes("GroupName4", 30);                           \
    S GroupName5 = DIR##Bytes("GroupName5", 30);                           \
    S GroupName6 = DIR##Bytes("GroupName6", 30);                           \
    S GroupName7 = DIR##Bytes("GroupName7", 30);                           \
    S GroupName8 = DIR##Bytes("GroupName8", 30);                           \
    S GroupName9 = DIR##Bytes("GroupName9", 30);                           \
    S GroupName10 = DIR##Bytes("GroupName10", 30);

class Halvo_2_DATG_8 : public InstrumentCommand {
public:
    Halvo_2_DATG_8() : InstrumentCommand("DATG", 8) {}
    P<uint8_t> GroupList = Send<uint8_t>("GroupList", Sim(0, 4));
    HALVO2_GROUP_NAME_FIELDS(Recv)
};

class Halvo_2_DATS_8 : public InstrumentCommand {
public:
    Halvo_2_DATS_8() : InstrumentCommand("DATS", 8) {}
    P<uint8_t> GroupList = Send<uint8_t>("GroupList", Sim(0, 4));
    HALVO2_GROUP_NAME_FIELDS(Send)
};

class Halvo_2_OCNG_6 : public InstrumentCommand {
public:
    Halvo_2_OCNG_6() : InstrumentCommand("OCNG", 6) {}
    VELTO_DISP_COND_EQUATION_FIELD(Recv, 5)
};

class Halvo_2_OCNS_6 : public InstrumentCommand {
public:
    Halvo_2_OCNS_6() : InstrumentCommand("OCNS", 6) {}
    VELTO_DISP_COND_EQUATION_FIELD(Send, 5)
};

// Which error-log entry is current.
class Halvo_2_gerr_2 : public InstrumentCommand {
public:
    Halvo_2_gerr_2() : InstrumentCommand("gerr", 2) {}
    P<uint16_t> errorActive = Recv<uint16_t>("errorActive");
};

// One block (1 to 5) of one hundred error-log entries.
class Halvo_2_gerr_3 : public InstrumentCommand {
public:
    Halvo_2_gerr_3() : InstrumentCommand("gerr", 3) {}
    P<uint16_t> errorNum = Send<uint16_t>("errorNum", Sim(1, 5));
    A<int32_t> errorList = RecvArray<int32_t>("errorList", 100);
};

// Clears the error log; no fields.
class Halvo_2_serr_0 : public InstrumentCommand {
public:
    Halvo_2_serr_0() : InstrumentCommand("serr", 0) {}
};
