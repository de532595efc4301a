// Halvo protocol 3: what a stored target carries beside its header and data
// for the numbers 1 to 2600: the tolerance table ("STVG"/"STVS" 200, the 27
// items of the protocol-2 layout for both condition sets), the parametric
// factors ("STVG"/"STVS" 101), and the selected tolerance items of a target
// ("STVG"/"STVS" 106) and of the defaults ("LMTG"/"LMTS" 106).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Targets.h"
#include "Sensor/Halvo/Halvo2Tolerances.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/SelectionLayout.h"

// Setters: TargetNo of every class and the tolerance fields through
// SetCheckedScalar with their declared ranges; SetParamArray1_0p01To9p99 ..
// SetParamArray3_0p01To9p99 (factors of STVS_101); SetParamArray0_M1To100
// (IndexNo of LMTS_106) and SetParamArray1_M1To100 (IndexNo of STVS_106),
// each exactly fourteen indices.

class Halvo_3_STVG_200 : public InstrumentCommand {
public:
    Halvo_3_STVG_200() : InstrumentCommand("STVG", 200) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO2_TOLERANCE_TABLE_FIELDS(Recv)
    HALVO2_TOLERANCE_ITEM_ACCESSOR(Halvo2TargetToleranceIndex)
};

class Halvo_3_STVS_200 : public InstrumentCommand {
public:
    Halvo_3_STVS_200() : InstrumentCommand("STVS", 200) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO2_TOLERANCE_TABLE_FIELDS(Send)
    HALVO2_TOLERANCE_ITEM_ACCESSOR(Halvo2TargetToleranceIndex)
};

class Halvo_3_STVG_101 : public InstrumentCommand {
public:
    Halvo_3_STVG_101() : InstrumentCommand("STVG", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO1_TARGET_PARAMETRIC_FIELDS(Recv)
};

class Halvo_3_STVS_101 : public InstrumentCommand {
public:
    Halvo_3_STVS_101() : InstrumentCommand("STVS", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO1_TARGET_PARAMETRIC_FIELDS(Send)
};

class Halvo_3_LMTG_106 : public InstrumentCommand {
public:
    Halvo_3_LMTG_106() : InstrumentCommand("LMTG", 106) {}
    VELTO_SELECTION_INDEX_FIELDS(Recv)
};

class Halvo_3_LMTS_106 : public InstrumentCommand {
public:
    Halvo_3_LMTS_106() : InstrumentCommand("LMTS", 106) {}
    VELTO_SELECTION_INDEX_FIELDS(Send)
};

class Halvo_3_STVG_106 : public InstrumentCommand {
public:
    Halvo_3_STVG_106() : InstrumentCommand("STVG", 106) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    VELTO_SELECTION_INDEX_FIELDS(Recv)
};

class Halvo_3_STVS_106 : public InstrumentCommand {
public:
    Halvo_3_STVS_106() : InstrumentCommand("STVS", 106) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    VELTO_SELECTION_INDEX_FIELDS(Send)
};
