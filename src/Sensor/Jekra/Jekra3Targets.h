// Jekra protocol 3 (also protocols 4 and 5 unless Jekra5Targets.h has a
// class of their own): the target store for the target numbers 1 to 1100
// ("STVG" reads, "STVS" writes): the header without (2, write only) and
// with traceability (80), the warning level (8), the spectra (100, 31
// values each), the colour values (4, no gloss value), the parametric
// factors (101), the list of occupied numbers (9), the check whether a
// target identifier is already stored (104) and the selected tolerance
// items of a target ("STVG"/"STVS" 106) and of the defaults ("LMTG"/"LMTS"
// 106).  The field groups are those of Layouts/RecordFieldLayout.h with two
// measurement modes and the UV settings 0..2; the header with traceability
// adds the record traceability of JekraRecords.h.
//
// Setters: TargetNo 1..1100 and every other field through SetCheckedScalar /
// SetCheckedArray with its declared range, DataName through SetText; the
// header's Uuid through SetParamArray14_ExactSize; STVS_100 Ref1 / Ref2
// through SetParamArray1_0To300 / SetParamArray2_0To300; STVS_4 InputData1 /
// InputData2 through SetParamArray6_M300To300 / SetParamArray7_M300To300;
// STVS_101 factors through SetParamArray2_0p01To9p99 ..
// SetParamArray4_0p01To9p99.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SelectionLayout.h"
#include "Sensor/Layouts/TargetBitList.h"

class Jekra_3_STVS_2 : public InstrumentCommand {
public:
    Jekra_3_STVS_2() : InstrumentCommand("STVS", 2) {}
    VELTO_TARGET_HEADER_FIELDS_MODE(Send, kJekra3TargetCount, kJekraMeasModeMax, kJekra2UvSettingMax)
};

class Jekra_3_STVG_80 : public InstrumentCommand {
public:
    Jekra_3_STVG_80() : InstrumentCommand("STVG", 80) {}
    VELTO_TARGET_HEADER_FIELDS_MODE(Recv, kJekra3TargetCount, kJekraMeasModeMax, kJekra2UvSettingMax)
    JEKRA_RECORD_TRACEABILITY_FIELDS(Recv)
};

class Jekra_3_STVS_80 : public InstrumentCommand {
public:
    Jekra_3_STVS_80() : InstrumentCommand("STVS", 80) {}
    VELTO_TARGET_HEADER_FIELDS_MODE(Send, kJekra3TargetCount, kJekraMeasModeMax, kJekra2UvSettingMax)
    JEKRA_RECORD_TRACEABILITY_FIELDS(Send)
};

class Jekra_3_STVG_8 : public InstrumentCommand {
public:
    Jekra_3_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kJekra3TargetCount)
};

class Jekra_3_STVS_8 : public InstrumentCommand {
public:
    Jekra_3_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kJekra3TargetCount)
};

class Jekra_3_STVG_100 : public InstrumentCommand {
public:
    Jekra_3_STVG_100() : InstrumentCommand("STVG", 100) {}
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Recv, kJekra3TargetCount, kJekraSpectrumPoints)
};

class Jekra_3_STVS_100 : public InstrumentCommand {
public:
    Jekra_3_STVS_100() : InstrumentCommand("STVS", 100) {}
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Send, kJekra3TargetCount, kJekraSpectrumPoints)
};

// Illuminant codes 0..13 in the first display condition, 0..14 in the
// second (which has the code 0 of its own).
class Jekra_3_STVG_4 : public InstrumentCommand {
public:
    Jekra_3_STVG_4() : InstrumentCommand("STVG", 4) {}
    VELTO_TARGET_COLOR_VALUE_FIELDS(Recv, kJekra3TargetCount, 13, 14)
};

class Jekra_3_STVS_4 : public InstrumentCommand {
public:
    Jekra_3_STVS_4() : InstrumentCommand("STVS", 4) {}
    VELTO_TARGET_COLOR_VALUE_FIELDS(Send, kJekra3TargetCount, 13, 14)
};

class Jekra_3_STVG_101 : public InstrumentCommand {
public:
    Jekra_3_STVG_101() : InstrumentCommand("STVG", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Recv, kJekra3TargetCount)
};

class Jekra_3_STVS_101 : public InstrumentCommand {
public:
    Jekra_3_STVS_101() : InstrumentCommand("STVS", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Send, kJekra3TargetCount)
};

// 138 bytes, targets 1 to 1100; the four low bits of the last byte belong
// to no target.
class Jekra_3_STVG_9 : public InstrumentCommand {
public:
    Jekra_3_STVG_9() : InstrumentCommand("STVG", 9) {}
    VELTO_TARGET_BIT_LIST(kJekra3TargetCount)
};

// DuplicationNo 0: no other stored target holds this identifier.
class Jekra_3_STVS_104 : public InstrumentCommand {
public:
    Jekra_3_STVS_104() : InstrumentCommand("STVS", 104) {}
    VELTO_TARGET_DUPLICATE_FIELDS(kJekra3TargetCount)
};

class Jekra_3_STVG_106 : public InstrumentCommand {
public:
    Jekra_3_STVG_106() : InstrumentCommand("STVG", 106) {}
    VELTO_TARGET_NO(kJekra3TargetCount)
    VELTO_SELECTION_INDEX_FIELDS(Recv)
};

class Jekra_3_STVS_106 : public InstrumentCommand {
public:
    Jekra_3_STVS_106() : InstrumentCommand("STVS", 106) {}
    VELTO_TARGET_NO(kJekra3TargetCount)
    VELTO_SELECTION_INDEX_FIELDS(Send)
};

class Jekra_3_LMTG_106 : public InstrumentCommand {
public:
    Jekra_3_LMTG_106() : InstrumentCommand("LMTG", 106) {}
    VELTO_SELECTION_INDEX_FIELDS(Recv)
};

class Jekra_3_LMTS_106 : public InstrumentCommand {
public:
    Jekra_3_LMTS_106() : InstrumentCommand("LMTS", 106) {}
    VELTO_SELECTION_INDEX_FIELDS(Send)
};
