// Nerro protocol 3: tolerance tables, parametric factors and the selected
// tolerance items.  DataType (0 or 1) selects one of the two data sets;
// targets are 1..1100.
//   - "LMTG"/"LMTS" and "STVG"/"STVS" 122: the default table and a target's
//     table in the gloss layout, 80 items (ToleranceLayout.h): set 0 the 33
//     classic items and the eight extra items, set 1 the 31 classic items
//     and the eight extra ones with "_2".
//   - 112: the whiteness and tint items WIG and TintG of both sets.
//   - "STVG"/"STVS" 101: a target's parametric factors.
//   - 106: the fourteen selected item indices of a target or the defaults.
// The item ranges are the fields' declared ranges; the writers that fill a
// table apply them (Instrument/Tolerances/ToleranceTables.h), a reply is taken as
// received.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SelectionLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

// ---- the 122 tables.  Their classic and extra parts as tables:
// kGloss122DefaultClassic / kGloss122DefaultExtra (after DataType) and
// kGloss122TargetClassic / kGloss122TargetExtra (after TargetNo, DataType).

class Nerro_3_LMTG_122 : public InstrumentCommand {
public:
    Nerro_3_LMTG_122() : InstrumentCommand("LMTG", 122) {}
    VELTO_GLOSS_122_DEFAULT_TOLERANCE_FIELDS(Recv)
};

class Nerro_3_LMTS_122 : public InstrumentCommand {
public:
    Nerro_3_LMTS_122() : InstrumentCommand("LMTS", 122) {}
    VELTO_GLOSS_122_DEFAULT_TOLERANCE_FIELDS(Send)
};

class Nerro_3_STVG_122 : public InstrumentCommand {
public:
    Nerro_3_STVG_122() : InstrumentCommand("STVG", 122) {}
    VELTO_GLOSS_122_TARGET_TOLERANCE_FIELDS(Recv, 1100)
};

class Nerro_3_STVS_122 : public InstrumentCommand {
public:
    Nerro_3_STVS_122() : InstrumentCommand("STVS", 122) {}
    VELTO_GLOSS_122_TARGET_TOLERANCE_FIELDS(Send, 1100)
};

// ---- the 112 tables (k112DefaultTable, k112TargetTable).

class Nerro_3_LMTG_112 : public InstrumentCommand {
public:
    Nerro_3_LMTG_112() : InstrumentCommand("LMTG", 112) {}
    VELTO_112_DEFAULT_TOLERANCE_FIELDS(Recv)
};

class Nerro_3_LMTS_112 : public InstrumentCommand {
public:
    Nerro_3_LMTS_112() : InstrumentCommand("LMTS", 112) {}
    VELTO_112_DEFAULT_TOLERANCE_FIELDS(Send)
};

class Nerro_3_STVG_112 : public InstrumentCommand {
public:
    Nerro_3_STVG_112() : InstrumentCommand("STVG", 112) {}
    VELTO_112_TARGET_TOLERANCE_FIELDS(Recv, 1100)
};

class Nerro_3_STVS_112 : public InstrumentCommand {
public:
    Nerro_3_STVS_112() : InstrumentCommand("STVS", 112) {}
    VELTO_112_TARGET_TOLERANCE_FIELDS(Send, 1100)
};

// ---- a target's parametric factors: CMC 2, DE94 3, DE00 3, each 0.01..9.99.

class Nerro_3_STVG_101 : public InstrumentCommand {
public:
    Nerro_3_STVG_101() : InstrumentCommand("STVG", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Recv, 1100)
};

class Nerro_3_STVS_101 : public InstrumentCommand {
public:
    Nerro_3_STVS_101() : InstrumentCommand("STVS", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Send, 1100)
};

// ---- the selected item indices (14, each -1..100) of a target and of the
// defaults.

class Nerro_3_STVG_106 : public InstrumentCommand {
public:
    Nerro_3_STVG_106() : InstrumentCommand("STVG", 106) {}
    VELTO_TARGET_NO(1100)
    VELTO_SELECTION_INDEX_FIELDS(Recv)
};

class Nerro_3_STVS_106 : public InstrumentCommand {
public:
    Nerro_3_STVS_106() : InstrumentCommand("STVS", 106) {}
    VELTO_TARGET_NO(1100)
    VELTO_SELECTION_INDEX_FIELDS(Send)
};

class Nerro_3_LMTG_106 : public InstrumentCommand {
public:
    Nerro_3_LMTG_106() : InstrumentCommand("LMTG", 106) {}
    VELTO_SELECTION_INDEX_FIELDS(Recv)
};

class Nerro_3_LMTS_106 : public InstrumentCommand {
public:
    Nerro_3_LMTS_106() : InstrumentCommand("LMTS", 106) {}
    VELTO_SELECTION_INDEX_FIELDS(Send)
};
