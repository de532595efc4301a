// Nerro protocol 1: the target store ("STVG" reads, "STVS" writes): the
// saved count, the lists of occupied target numbers, a target's header,
// warning level, colour values, spectra, parametric factors and the check
// whether a target identifier is already stored.  Targets are numbered
// 1..1000; every field group is declared in Layouts/RecordFieldLayout.h.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

// ---- Setters.  TargetNo 1..1000, DataType 0..1 and the scalar fields
// through SetCheckedScalar with the declared range; STVS_2 Uuid through
// SetParamArray14_ExactSize; STVS_4 InputData1 / InputData2 through
// SetParamArray6_M300To300 / SetParamArray7_M300To300; STVS_100 Ref1 / Ref2
// through SetParamArray1_0To300 / SetParamArray2_0To300; STVS_101 factors
// through SetParamArray2_0p01To9p99 .. SetParamArray4_0p01To9p99; STVS_104
// Uuid and GroupNo through SetCheckedArray (exactly their count).  The year
// of a header is the calendar year minus 2000, checked by its filler.

class Nerro_1_STVG_1 : public InstrumentCommand {
public:
    Nerro_1_STVG_1() : InstrumentCommand("STVG", 1) {}
    P<uint16_t> SavedCount = Recv<uint16_t>("SavedCount", Sim(0, 1000));
    P<uint16_t> SavedCountLimit = Recv<uint16_t>("SavedCountLimit", Sim(0, 1000));
};

class Nerro_1_STVG_9 : public InstrumentCommand {
public:
    Nerro_1_STVG_9() : InstrumentCommand("STVG", 9) {}
    VELTO_TARGET_BIT_LIST(1000)
};

class Nerro_1_STVG_105 : public InstrumentCommand {
public:
    Nerro_1_STVG_105() : InstrumentCommand("STVG", 105) {}
    VELTO_TARGET_BIT_LIST(1000)
};

class Nerro_1_STVG_2 : public InstrumentCommand {
public:
    Nerro_1_STVG_2() : InstrumentCommand("STVG", 2) {}
    VELTO_TARGET_HEADER_FIELDS(Recv, 1000, 1)
};

class Nerro_1_STVS_2 : public InstrumentCommand {
public:
    Nerro_1_STVS_2() : InstrumentCommand("STVS", 2) {}
    VELTO_TARGET_HEADER_FIELDS(Send, 1000, 1)
};

class Nerro_1_STVG_8 : public InstrumentCommand {
public:
    Nerro_1_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, 1000)
};

class Nerro_1_STVS_8 : public InstrumentCommand {
public:
    Nerro_1_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, 1000)
};

class Nerro_1_STVG_4 : public InstrumentCommand {
public:
    Nerro_1_STVG_4() : InstrumentCommand("STVG", 4) {}
    VELTO_TARGET_COLOR_FIELDS(Recv, 1000)
};

class Nerro_1_STVS_4 : public InstrumentCommand {
public:
    Nerro_1_STVS_4() : InstrumentCommand("STVS", 4) {}
    VELTO_TARGET_COLOR_FIELDS(Send, 1000)
};

class Nerro_1_STVG_100 : public InstrumentCommand {
public:
    Nerro_1_STVG_100() : InstrumentCommand("STVG", 100) {}
    VELTO_TARGET_SPECTRUM_FIELDS(Recv, 1000)
};

class Nerro_1_STVS_100 : public InstrumentCommand {
public:
    Nerro_1_STVS_100() : InstrumentCommand("STVS", 100) {}
    VELTO_TARGET_SPECTRUM_FIELDS(Send, 1000)
};

class Nerro_1_STVG_101 : public InstrumentCommand {
public:
    Nerro_1_STVG_101() : InstrumentCommand("STVG", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Recv, 1000)
};

class Nerro_1_STVS_101 : public InstrumentCommand {
public:
    Nerro_1_STVS_101() : InstrumentCommand("STVS", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Send, 1000)
};

class Nerro_1_STVS_104 : public InstrumentCommand {
public:
    Nerro_1_STVS_104() : InstrumentCommand("STVS", 104) {}
    VELTO_TARGET_DUPLICATE_FIELDS(1000)
};
