// Wexo protocol 1: maintenance counters ("MTRG" reads, "MTRS" writes), the
// two stored dates (2 and 9, read only) and the diagnosis record (10).
// Counters through SetParam<k>_0To2147483647 (k the field's index); the
// diagnosis Uuid through SetParamArray9_ExactSize.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// A counter field: unsigned 32-bit, 0..2147483647 when set.
#define WEXO1_COUNTER(DIR, NAME) P<uint32_t> NAME = DIR<uint32_t>(#NAME, Sim(0, 2147483647));

#define WEXO1_KEY_COUNTERS(DIR)                 \
    WEXO1_COUNTER(DIR, KeyTimesForPower)        \
    WEXO1_COUNTER(DIR, KeyTimesForMeas)         \
    WEXO1_COUNTER(DIR, KeyTimesForMenu)         \
    WEXO1_COUNTER(DIR, KeyTimesForEsc)          \
    WEXO1_COUNTER(DIR, KeyTimesForSave)         \
    WEXO1_COUNTER(DIR, KeyTimesForInfo)         \
    WEXO1_COUNTER(DIR, KeyTimesForColor)        \
    WEXO1_COUNTER(DIR, KeyTimesForBackLight)    \
    WEXO1_COUNTER(DIR, KeyTimesForUp)           \
    WEXO1_COUNTER(DIR, KeyTimesForDown)         \
    WEXO1_COUNTER(DIR, KeyTimesForLeft)         \
    WEXO1_COUNTER(DIR, KeyTimesForRight)        \
    WEXO1_COUNTER(DIR, KeyTimesForEnter)        \
    WEXO1_COUNTER(DIR, KeyTimesForMeasSurface)  \
    WEXO1_COUNTER(DIR, KeyTimesForST)

// The diagnosis record: date, three result codes (0..RESULT_MAX: 2 in
// protocol 1, 3 from protocol 2 on), identifier.
#define WEXO_DIAGNOSIS_FIELDS(DIR, ARRAY, RESULT_MAX)                                   \
    VELTO_DATE_FIELDS(DIR)                                                              \
    P<uint8_t> Repeatability = DIR<uint8_t>("Repeatability", Sim(0, RESULT_MAX));       \
    P<uint8_t> Reproducibility = DIR<uint8_t>("Reproducibility", Sim(0, RESULT_MAX));   \
    P<uint8_t> LightSource = DIR<uint8_t>("LightSource", Sim(0, RESULT_MAX));           \
    A<uint8_t> Uuid = ARRAY<uint8_t>("Uuid", 16);

class Wexo_1_MTRG_2 : public InstrumentCommand {
public:
    Wexo_1_MTRG_2() : InstrumentCommand("MTRG", 2) {}
    VELTO_DATE_FIELDS(Recv)
};

class Wexo_1_MTRG_3 : public InstrumentCommand {
public:
    Wexo_1_MTRG_3() : InstrumentCommand("MTRG", 3) {}
    WEXO1_COUNTER(Recv, PowerOnTimes)
};

class Wexo_1_MTRG_4 : public InstrumentCommand {
public:
    Wexo_1_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    WEXO1_COUNTER(Recv, MeasTimes)
    WEXO1_COUNTER(Recv, MeasTimesForTrigger)
};

class Wexo_1_MTRG_5 : public InstrumentCommand {
public:
    Wexo_1_MTRG_5() : InstrumentCommand("MTRG", 5) {}
    WEXO1_COUNTER(Recv, TimesForAngle)
};

class Wexo_1_MTRG_6 : public InstrumentCommand {
public:
    Wexo_1_MTRG_6() : InstrumentCommand("MTRG", 6) {}
    WEXO1_COUNTER(Recv, FlashTimesForColor)
};

class Wexo_1_MTRG_8 : public InstrumentCommand {
public:
    Wexo_1_MTRG_8() : InstrumentCommand("MTRG", 8) {}
    WEXO1_KEY_COUNTERS(Recv)
};

class Wexo_1_MTRG_9 : public InstrumentCommand {
public:
    Wexo_1_MTRG_9() : InstrumentCommand("MTRG", 9) {}
    VELTO_DATE_FIELDS(Recv)
};

class Wexo_1_MTRG_10 : public InstrumentCommand {
public:
    Wexo_1_MTRG_10() : InstrumentCommand("MTRG", 10) {}
    WEXO_DIAGNOSIS_FIELDS(Recv, RecvArray, 2)
};

class Wexo_1_MTRS_3 : public InstrumentCommand {
public:
    Wexo_1_MTRS_3() : InstrumentCommand("MTRS", 3) {}
    WEXO1_COUNTER(Send, PowerOnTimes)
};

class Wexo_1_MTRS_4 : public InstrumentCommand {
public:
    Wexo_1_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    WEXO1_COUNTER(Send, MeasTimes)
    WEXO1_COUNTER(Send, MeasTimesForTrigger)
};

class Wexo_1_MTRS_5 : public InstrumentCommand {
public:
    Wexo_1_MTRS_5() : InstrumentCommand("MTRS", 5) {}
    WEXO1_COUNTER(Send, TimesForAngle)
};

class Wexo_1_MTRS_6 : public InstrumentCommand {
public:
    Wexo_1_MTRS_6() : InstrumentCommand("MTRS", 6) {}
    WEXO1_COUNTER(Send, FlashTimesForColor)
};

class Wexo_1_MTRS_8 : public InstrumentCommand {
public:
    Wexo_1_MTRS_8() : InstrumentCommand("MTRS", 8) {}
    WEXO1_KEY_COUNTERS(Send)
};

class Wexo_1_MTRS_10 : public InstrumentCommand {
public:
    Wexo_1_MTRS_10() : InstrumentCommand("MTRS", 10) {}
    WEXO_DIAGNOSIS_FIELDS(Send, SendArray, 2)
};
