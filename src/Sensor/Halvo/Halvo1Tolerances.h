// Halvo protocol 1: default parametric factors ("LMTG"/"LMTS" 1 to 3) and the
// default tolerance of one item in one condition set ("LMTG"/"LMTS" 10 to 27
// and 30 to 37, one variant per item of the tolerance layout).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// ---- parametric factors: CMC (1), CIE94 (2), CIEDE2000 (3).  Setter:
// SetParamArray0_0p01To9p99.

class Halvo_1_LMTG_1 : public InstrumentCommand {
public:
    Halvo_1_LMTG_1() : InstrumentCommand("LMTG", 1) {}
    A<float> Parametric = RecvArray<float>("Parametric", 2, Sim(0.01, 9.99));
};

class Halvo_1_LMTG_2 : public InstrumentCommand {
public:
    Halvo_1_LMTG_2() : InstrumentCommand("LMTG", 2) {}
    A<float> Parametric = RecvArray<float>("Parametric", 3, Sim(0.01, 9.99));
};

class Halvo_1_LMTG_3 : public InstrumentCommand {
public:
    Halvo_1_LMTG_3() : InstrumentCommand("LMTG", 3) {}
    A<float> Parametric = RecvArray<float>("Parametric", 3, Sim(0.01, 9.99));
};

class Halvo_1_LMTS_1 : public InstrumentCommand {
public:
    Halvo_1_LMTS_1() : InstrumentCommand("LMTS", 1) {}
    A<float> Parametric = SendArray<float>("Parametric", 2, Sim(0.01, 9.99));
};

class Halvo_1_LMTS_2 : public InstrumentCommand {
public:
    Halvo_1_LMTS_2() : InstrumentCommand("LMTS", 2) {}
    A<float> Parametric = SendArray<float>("Parametric", 3, Sim(0.01, 9.99));
};

class Halvo_1_LMTS_3 : public InstrumentCommand {
public:
    Halvo_1_LMTS_3() : InstrumentCommand("LMTS", 3) {}
    A<float> Parametric = SendArray<float>("Parametric", 3, Sim(0.01, 9.99));
};

// ---- default tolerance items.  One pair of classes per item of the layout:
//   Halvo_1_LMTG_10 .. Halvo_1_LMTG_27, Halvo_1_LMTG_30 .. Halvo_1_LMTG_37
//   Halvo_1_LMTS_10 .. Halvo_1_LMTS_27, Halvo_1_LMTS_30 .. Halvo_1_LMTS_37
// Fields: ObsIllNo (the condition set, 0 or 1), UpperEnable, UpperValue,
// LowerEnable, LowerValue; "LMTG" sends ObsIllNo and receives the rest,
// "LMTS" sends all five.  Setters by index: SetParam0_0To1, SetParam1_0To1,
// SetParam2_M2000To2000 or SetParam2_0To2000, SetParam3_0To1,
// SetParam4_M2000To2000 or SetParam4_0To2000.

#define HALVO1_TOLERANCE_ITEM_CLASS(CODE, DIR, ITEM, VARIANT, LO, HI)                    \
    class Halvo_1_##CODE##_##VARIANT : public InstrumentCommand {                        \
    public:                                                                             \
        Halvo_1_##CODE##_##VARIANT() : InstrumentCommand(#CODE, VARIANT) {}              \
        P<uint16_t> ObsIllNo = Send<uint16_t>("ObsIllNo", Sim(0, 1));                   \
        VELTO_TOLERANCE_GROUP(DIR, , LO, HI)                                             \
    };

#define HALVO1_TOLERANCE_ITEM_CLASSES(DIR_UNUSED, SUFFIX_UNUSED, ITEM, VARIANT, ID, LO, HI) \
    HALVO1_TOLERANCE_ITEM_CLASS(LMTG, Recv, ITEM, VARIANT, LO, HI)                          \
    HALVO1_TOLERANCE_ITEM_CLASS(LMTS, Send, ITEM, VARIANT, LO, HI)

VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_TOLERANCE_ITEM_CLASSES, , )
