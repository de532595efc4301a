// Nerro protocol 1: deleting one stored sample or target ("D1DE") and four
// instrument settings ("DEVG" reads, "DEVS" writes): screen direction,
// function enable, administrator password, instrument mode.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

// ---- Request fields through SetCheckedScalar / SetCheckedArray with the
// declared range: SampleNo 1..5100, TargetNo 1..1000, ScreenDirection 0..1,
// FuncID 0..32767, FuncEnable 0..1, password eight digit values 0..9,
// InstrumentMode 0..1.

class Nerro_1_D1DE_0 : public InstrumentCommand {
public:
    Nerro_1_D1DE_0() : InstrumentCommand("D1DE", 0) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 5100));
};

class Nerro_1_D1DE_2 : public InstrumentCommand {
public:
    Nerro_1_D1DE_2() : InstrumentCommand("D1DE", 2) {}
    VELTO_TARGET_NO(1000)
};

class Nerro_1_DEVG_9 : public InstrumentCommand {
public:
    Nerro_1_DEVG_9() : InstrumentCommand("DEVG", 9) {}
    P<uint16_t> ScreenDirection = Recv<uint16_t>("ScreenDirection", Sim(0, 1));
};

class Nerro_1_DEVS_9 : public InstrumentCommand {
public:
    Nerro_1_DEVS_9() : InstrumentCommand("DEVS", 9) {}
    P<uint16_t> ScreenDirection = Send<uint16_t>("ScreenDirection", Sim(0, 1));
};

class Nerro_1_DEVG_13 : public InstrumentCommand {
public:
    Nerro_1_DEVG_13() : InstrumentCommand("DEVG", 13) {}
    P<int16_t> FuncID = Send<int16_t>("FuncID", Sim(0, 32767));
    P<int8_t> FuncEnable = Recv<int8_t>("FuncEnable", Sim(0, 1));
};

class Nerro_1_DEVS_13 : public InstrumentCommand {
public:
    Nerro_1_DEVS_13() : InstrumentCommand("DEVS", 13) {}
    P<int16_t> FuncID = Send<int16_t>("FuncID", Sim(0, 32767));
    P<int8_t> FuncEnable = Send<int8_t>("FuncEnable", Sim(0, 1));
};

// The administrator password: eight bytes, each the value 0..9 of one
// decimal digit, first digit first.  Secret: traces print
// "password=********" and byte dumps show titles only.
class Nerro_1_DEVG_18 : public InstrumentCommand {
public:
    Nerro_1_DEVG_18() : InstrumentCommand("DEVG", 18, Secret) {}
    A<uint8_t> password = RecvArray<uint8_t>("password", 8, Sim(0, 9));
};

class Nerro_1_DEVS_18 : public InstrumentCommand {
public:
    Nerro_1_DEVS_18() : InstrumentCommand("DEVS", 18, Secret) {}
    A<uint8_t> password = SendArray<uint8_t>("password", 8, Sim(0, 9));
};

class Nerro_1_DEVG_19 : public InstrumentCommand {
public:
    Nerro_1_DEVG_19() : InstrumentCommand("DEVG", 19) {}
    P<uint16_t> InstrumentMode = Recv<uint16_t>("InstrumentMode", Sim(0, 1));
};

class Nerro_1_DEVS_19 : public InstrumentCommand {
public:
    Nerro_1_DEVS_19() : InstrumentCommand("DEVS", 19) {}
    P<uint16_t> InstrumentMode = Send<uint16_t>("InstrumentMode", Sim(0, 1));
};
