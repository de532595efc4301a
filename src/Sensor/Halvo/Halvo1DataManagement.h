// Halvo protocol 1: deletion of stored records, target protection, group
// names, target filter, warning level, active groups and support memos.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// ---- deletion and data management.  Setters: SetParam0_1To7500 (SampleNo),
// SetParam0_1To2500 (TargetNo), SetParam0_0To1 (DataProtect),
// SetParam0_1To50 (single GroupNo), SetParam0_0To2 (FilterAttr),
// SetParam0_0To100 (WarningLevel), SetParamArray1_0To50 / SetParamArray0_0To50
// (five-group lists); GroupName through SetText.

class Halvo_1_D1DE_0 : public InstrumentCommand {
public:
    Halvo_1_D1DE_0() : InstrumentCommand("D1DE", 0) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
};

class Halvo_1_D1DE_2 : public InstrumentCommand {
public:
    Halvo_1_D1DE_2() : InstrumentCommand("D1DE", 2) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2500));
};

// Deletes every stored sample; no fields.
class Halvo_1_DADE_0 : public InstrumentCommand {
public:
    Halvo_1_DADE_0() : InstrumentCommand("DADE", 0) {}
};

// Deletes every stored target; no fields.
class Halvo_1_DADE_1 : public InstrumentCommand {
public:
    Halvo_1_DADE_1() : InstrumentCommand("DADE", 1) {}
};

class Halvo_1_DATG_2 : public InstrumentCommand {
public:
    Halvo_1_DATG_2() : InstrumentCommand("DATG", 2) {}
    P<uint16_t> DataProtect = Recv<uint16_t>("DataProtect", Sim(0, 1));
};

class Halvo_1_DATS_2 : public InstrumentCommand {
public:
    Halvo_1_DATS_2() : InstrumentCommand("DATS", 2) {}
    P<uint16_t> DataProtect = Send<uint16_t>("DataProtect", Sim(0, 1));
};

class Halvo_1_DATG_3 : public InstrumentCommand {
public:
    Halvo_1_DATG_3() : InstrumentCommand("DATG", 3) {}
    P<uint8_t> GroupNo = Send<uint8_t>("GroupNo", Sim(1, 50));
    S GroupName = RecvBytes("GroupName", 30);
};

class Halvo_1_DATS_3 : public InstrumentCommand {
public:
    Halvo_1_DATS_3() : InstrumentCommand("DATS", 3) {}
    P<uint8_t> GroupNo = Send<uint8_t>("GroupNo", Sim(1, 50));
    S GroupName = SendBytes("GroupName", 30);
};

class Halvo_1_DATG_5 : public InstrumentCommand {
public:
    Halvo_1_DATG_5() : InstrumentCommand("DATG", 5) {}
    P<uint16_t> FilterAttr = Recv<uint16_t>("FilterAttr", Sim(0, 2));
    A<uint8_t> GroupNo = RecvArray<uint8_t>("GroupNo", 5, Sim(0, 50));
};

class Halvo_1_DATS_5 : public InstrumentCommand {
public:
    Halvo_1_DATS_5() : InstrumentCommand("DATS", 5) {}
    P<uint16_t> FilterAttr = Send<uint16_t>("FilterAttr", Sim(0, 2));
    A<uint8_t> GroupNo = SendArray<uint8_t>("GroupNo", 5, Sim(0, 50));
};

class Halvo_1_DATG_6 : public InstrumentCommand {
public:
    Halvo_1_DATG_6() : InstrumentCommand("DATG", 6) {}
    P<uint16_t> WarningLevel = Recv<uint16_t>("WarningLevel", Sim(0, 100));
};

class Halvo_1_DATS_6 : public InstrumentCommand {
public:
    Halvo_1_DATS_6() : InstrumentCommand("DATS", 6) {}
    P<uint16_t> WarningLevel = Send<uint16_t>("WarningLevel", Sim(0, 100));
};

class Halvo_1_DATG_7 : public InstrumentCommand {
public:
    Halvo_1_DATG_7() : InstrumentCommand("DATG", 7) {}
    A<uint8_t> GroupNo = RecvArray<uint8_t>("GroupNo", 5, Sim(0, 50));
};

class Halvo_1_DATS_7 : public InstrumentCommand {
public:
    Halvo_1_DATS_7() : InstrumentCommand("DATS", 7) {}
    A<uint8_t> GroupNo = SendArray<uint8_t>("GroupNo", 5, Sim(0, 50));
};

// ---- support memos 1..20: date (variant 1), place (2), text (3).  Setter:
// SetParam0_1To20 (SupportNoteNo); the parts through SetText.

class Halvo_1_SUPG_1 : public InstrumentCommand {
public:
    Halvo_1_SUPG_1() : InstrumentCommand("SUPG", 1) {}
    P<uint16_t> SupportNoteNo = Send<uint16_t>("SupportNoteNo", Sim(1, 20));
    S SupportNoteDate = RecvBytes("SupportNoteDate", 6);
};

class Halvo_1_SUPG_2 : public InstrumentCommand {
public:
    Halvo_1_SUPG_2() : InstrumentCommand("SUPG", 2) {}
    P<uint16_t> SupportNoteNo = Send<uint16_t>("SupportNoteNo", Sim(1, 20));
    S SupportNotePlace = RecvBytes("SupportNotePlace", 2);
};

class Halvo_1_SUPG_3 : public InstrumentCommand {
public:
    Halvo_1_SUPG_3() : InstrumentCommand("SUPG", 3) {}
    P<uint16_t> SupportNoteNo = Send<uint16_t>("SupportNoteNo", Sim(1, 20));
    S SupportNote = RecvBytes("SupportNote", 50);
};

class Halvo_1_SUPS_1 : public InstrumentCommand {
public:
    Halvo_1_SUPS_1() : InstrumentCommand("SUPS", 1) {}
    P<uint16_t> SupportNoteNo = Send<uint16_t>("SupportNoteNo", Sim(1, 20));
    S SupportNoteDate = SendBytes("SupportNoteDate", 6);
};

class Halvo_1_SUPS_2 : public InstrumentCommand {
public:
    Halvo_1_SUPS_2() : InstrumentCommand("SUPS", 2) {}
    P<uint16_t> SupportNoteNo = Send<uint16_t>("SupportNoteNo", Sim(1, 20));
    S SupportNotePlace = SendBytes("SupportNotePlace", 2);
};

class Halvo_1_SUPS_3 : public InstrumentCommand {
public:
    Halvo_1_SUPS_3() : InstrumentCommand("SUPS", 3) {}
    P<uint16_t> SupportNoteNo = Send<uint16_t>("SupportNoteNo", Sim(1, 20));
    S SupportNote = SendBytes("SupportNote", 50);
};
