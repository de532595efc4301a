// Halvo protocol 2: maintenance counters ("MTRG" reads, "MTRS" writes;
// variants 3 to 8) and the record of the last diagnosis (variant 10).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"

// Setters: SetParam<k>_0To2147483647 for every counter (FuncTimes of MTRS_7
// is field 1, of MTRG_7 field 2); SetParam0_0To32767 (FuncNum); the date
// setters SetParam1_1To12 .. SetParam5_0To59 (Year directly); the three
// results (0..3) through SetCheckedScalar; SetParamArray9_ExactSize (Uuid,
// exactly 16 bytes).

// Date and results of the last diagnosis and the record's 16-byte identifier.
#define HALVO2_DIAGNOSIS_FIELDS(DIR)      \
    HALVO_DIAGNOSIS_RESULT_FIELDS(DIR, 3) \
    A<uint8_t> Uuid = DIR##Array<uint8_t>("Uuid", 16);

class Halvo_2_MTRG_3 : public InstrumentCommand {
public:
    Halvo_2_MTRG_3() : InstrumentCommand("MTRG", 3) {}
    HALVO1_COUNTER(Recv, PowerOnTimes)
};

class Halvo_2_MTRS_3 : public InstrumentCommand {
public:
    Halvo_2_MTRS_3() : InstrumentCommand("MTRS", 3) {}
    HALVO1_COUNTER(Send, PowerOnTimes)
};

class Halvo_2_MTRG_4 : public InstrumentCommand {
public:
    Halvo_2_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    HALVO1_COUNTER(Recv, MeasTimes)
    HALVO1_COUNTER(Recv, MeasTimesForTrigger)
    HALVO1_COUNTER(Recv, MeasTimesForMAV)
    HALVO1_COUNTER(Recv, MeasTimesForSAV)
};

class Halvo_2_MTRS_4 : public InstrumentCommand {
public:
    Halvo_2_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    HALVO1_COUNTER(Send, MeasTimes)
    HALVO1_COUNTER(Send, MeasTimesForTrigger)
    HALVO1_COUNTER(Send, MeasTimesForMAV)
    HALVO1_COUNTER(Send, MeasTimesForSAV)
};

class Halvo_2_MTRG_5 : public InstrumentCommand {
public:
    Halvo_2_MTRG_5() : InstrumentCommand("MTRG", 5) {}
    HALVO1_COUNTER(Recv, TimesForArea)
    HALVO1_COUNTER(Recv, TimesForFinder)
};

class Halvo_2_MTRS_5 : public InstrumentCommand {
public:
    Halvo_2_MTRS_5() : InstrumentCommand("MTRS", 5) {}
    HALVO1_COUNTER(Send, TimesForArea)
    HALVO1_COUNTER(Send, TimesForFinder)
};

class Halvo_2_MTRG_6 : public InstrumentCommand {
public:
    Halvo_2_MTRG_6() : InstrumentCommand("MTRG", 6) {}
    HALVO1_COUNTER(Recv, FlashTimesForColor)
    HALVO1_COUNTER(Recv, FlashTimesForGloss)
};

class Halvo_2_MTRS_6 : public InstrumentCommand {
public:
    Halvo_2_MTRS_6() : InstrumentCommand("MTRS", 6) {}
    HALVO1_COUNTER(Send, FlashTimesForColor)
    HALVO1_COUNTER(Send, FlashTimesForGloss)
};

// FuncNum selects the function whose counter is read; the reply names it.
class Halvo_2_MTRG_7 : public InstrumentCommand {
public:
    Halvo_2_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    P<uint16_t> FuncNum = Send<uint16_t>("FuncNum", Sim(0, 32767));
    HALVO1_COUNTER(Recv, FuncID)
    HALVO1_COUNTER(Recv, FuncTimes)
};

class Halvo_2_MTRS_7 : public InstrumentCommand {
public:
    Halvo_2_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    P<uint16_t> FuncNum = Send<uint16_t>("FuncNum", Sim(0, 32767));
    HALVO1_COUNTER(Send, FuncTimes)
};

class Halvo_2_MTRG_8 : public InstrumentCommand {
public:
    Halvo_2_MTRG_8() : InstrumentCommand("MTRG", 8) {}
    HALVO1_KEY_COUNTERS(Recv)
};

class Halvo_2_MTRS_8 : public InstrumentCommand {
public:
    Halvo_2_MTRS_8() : InstrumentCommand("MTRS", 8) {}
    HALVO1_KEY_COUNTERS(Send)
};

class Halvo_2_MTRG_10 : public InstrumentCommand {
public:
    Halvo_2_MTRG_10() : InstrumentCommand("MTRG", 10) {}
    HALVO2_DIAGNOSIS_FIELDS(Recv)
};

class Halvo_2_MTRS_10 : public InstrumentCommand {
public:
    Halvo_2_MTRS_10() : InstrumentCommand("MTRS", 10) {}
    HALVO2_DIAGNOSIS_FIELDS(Send)
};
