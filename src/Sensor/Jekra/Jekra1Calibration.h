// Jekra protocol 1 (all protocol versions): the white calibration data
// ("CDTG"/"CDTS" 0 its identifier, 1 a data set) and the user calibration
// data ("UDTG"/"UDTS" 2 its identifier of eight bytes, 3 a data set).  A
// data set is chosen by DataType (0..1, always sent) and holds 31 values,
// 400 nm to 700 nm, each 50..150.
//
// Setters: WhiteCalId and DataType through SetCheckedScalar with the
// declared range (a negative identifier is refused), the data lists through
// SetCheckedArray (exactly 31 values), UserCalId through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/CalibrationLayout.h"

class Jekra_1_CDTG_0 : public InstrumentCommand {
public:
    Jekra_1_CDTG_0() : InstrumentCommand("CDTG", 0) {}
    VELTO_WHITE_CAL_ID_FIELD(Recv)
};

class Jekra_1_CDTS_0 : public InstrumentCommand {
public:
    Jekra_1_CDTS_0() : InstrumentCommand("CDTS", 0) {}
    VELTO_WHITE_CAL_ID_FIELD(Send)
};

class Jekra_1_CDTG_1 : public InstrumentCommand {
public:
    Jekra_1_CDTG_1() : InstrumentCommand("CDTG", 1) {}
    VELTO_CAL_DATA_SET_FIELDS(Recv, WhiteCalData, kJekraSpectrumPoints)
};

class Jekra_1_CDTS_1 : public InstrumentCommand {
public:
    Jekra_1_CDTS_1() : InstrumentCommand("CDTS", 1) {}
    VELTO_CAL_DATA_SET_FIELDS(Send, WhiteCalData, kJekraSpectrumPoints)
};

class Jekra_1_UDTG_2 : public InstrumentCommand {
public:
    Jekra_1_UDTG_2() : InstrumentCommand("UDTG", 2) {}
    VELTO_USER_CAL_ID_FIELDS(Recv)
};

class Jekra_1_UDTS_2 : public InstrumentCommand {
public:
    Jekra_1_UDTS_2() : InstrumentCommand("UDTS", 2) {}
    VELTO_USER_CAL_ID_FIELDS(Send)
};

class Jekra_1_UDTG_3 : public InstrumentCommand {
public:
    Jekra_1_UDTG_3() : InstrumentCommand("UDTG", 3) {}
    VELTO_CAL_DATA_SET_FIELDS(Recv, UserCalData, kJekraSpectrumPoints)
};

class Jekra_1_UDTS_3 : public InstrumentCommand {
public:
    Jekra_1_UDTS_3() : InstrumentCommand("UDTS", 3) {}
    VELTO_CAL_DATA_SET_FIELDS(Send, UserCalData, kJekraSpectrumPoints)
};
