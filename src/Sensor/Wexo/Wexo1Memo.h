// Wexo protocol 1: the twenty support memos ("SUPG" reads, "SUPS" writes):
// date (1), place (2) and note (3) of memo SupportNoteNo (1..20).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

class Wexo_1_SUPG_1 : public InstrumentCommand {
public:
    Wexo_1_SUPG_1() : InstrumentCommand("SUPG", 1) {}
    P<uint8_t> SupportNoteNo = Send<uint8_t>("SupportNoteNo", Sim(1, 20));
    S SupportNoteDate = RecvBytes("SupportNoteDate", 6);
};

class Wexo_1_SUPG_2 : public InstrumentCommand {
public:
    Wexo_1_SUPG_2() : InstrumentCommand("SUPG", 2) {}
    P<uint8_t> SupportNoteNo = Send<uint8_t>("SupportNoteNo", Sim(1, 20));
    S SupportNotePlace = RecvBytes("SupportNotePlace", 2);
};

class Wexo_1_SUPG_3 : public InstrumentCommand {
public:
    Wexo_1_SUPG_3() : InstrumentCommand("SUPG", 3) {}
    P<uint8_t> SupportNoteNo = Send<uint8_t>("SupportNoteNo", Sim(1, 20));
    S SupportNote = RecvBytes("SupportNote", 50);
};

class Wexo_1_SUPS_1 : public InstrumentCommand {
public:
    Wexo_1_SUPS_1() : InstrumentCommand("SUPS", 1) {}
    P<uint8_t> SupportNoteNo = Send<uint8_t>("SupportNoteNo", Sim(1, 20));
    S SupportNoteDate = SendBytes("SupportNoteDate", 6);
};

class Wexo_1_SUPS_2 : public InstrumentCommand {
public:
    Wexo_1_SUPS_2() : InstrumentCommand("SUPS", 2) {}
    P<uint8_t> SupportNoteNo = Send<uint8_t>("SupportNoteNo", Sim(1, 20));
    S SupportNotePlace = SendBytes("SupportNotePlace", 2);
};

class Wexo_1_SUPS_3 : public InstrumentCommand {
public:
    Wexo_1_SUPS_3() : InstrumentCommand("SUPS", 3) {}
    P<uint8_t> SupportNoteNo = Send<uint8_t>("SupportNoteNo", Sim(1, 20));
    S SupportNote = SendBytes("SupportNote", 50);
};
