// Nerro protocol 3: the target store for the target numbers 1 to 1100
// ("STVG" reads, "STVS" writes): the list of occupied numbers, the header
// without (2) and with traceability (80), the colour values (4), the warning
// level (8), the spectra (100), the check whether a target identifier is
// already stored (104) and the deletion of one target ("D1DE" 2).  The
// field groups are those of protocol 1 (Layouts/RecordFieldLayout.h) with
// 1100 targets and four UV settings; the header with traceability adds the
// record traceability of Layouts/TraceabilityLayout.h, UV-adjustment tables
// 0..15.
//
// Setters: TargetNo 1..1100 and every other field through SetCheckedScalar /
// SetCheckedArray with its declared range (Uuid exactly 16 values, the
// colour inputs 3, the spectra 39), DataName through SetText.  The year of
// a header is the calendar year minus 2000, checked by its filler.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Nerro/Nerro3Conditions.h"

inline constexpr std::int32_t kNerro3TargetCount = 1100;

// The six traceability values a protocol-3 target or sample stores; the
// diagnosis table is not used and has no range of its own.
#define NERRO3_RECORD_TRACEABILITY_FIELDS(DIR) VELTO_RECORD_TRACEABILITY_FIELDS(DIR, 15, {})

class Nerro_3_STVG_9 : public InstrumentCommand {
public:
    Nerro_3_STVG_9() : InstrumentCommand("STVG", 9) {}
    VELTO_TARGET_BIT_LIST(kNerro3TargetCount)
};

class Nerro_3_D1DE_2 : public InstrumentCommand {
public:
    Nerro_3_D1DE_2() : InstrumentCommand("D1DE", 2) {}
    VELTO_TARGET_NO(kNerro3TargetCount)
};

class Nerro_3_STVS_2 : public InstrumentCommand {
public:
    Nerro_3_STVS_2() : InstrumentCommand("STVS", 2) {}
    VELTO_TARGET_HEADER_FIELDS(Send, kNerro3TargetCount, kNerro3UvSettingMax)
};

class Nerro_3_STVG_80 : public InstrumentCommand {
public:
    Nerro_3_STVG_80() : InstrumentCommand("STVG", 80) {}
    VELTO_TARGET_HEADER_FIELDS(Recv, kNerro3TargetCount, kNerro3UvSettingMax)
    NERRO3_RECORD_TRACEABILITY_FIELDS(Recv)
};

class Nerro_3_STVS_80 : public InstrumentCommand {
public:
    Nerro_3_STVS_80() : InstrumentCommand("STVS", 80) {}
    VELTO_TARGET_HEADER_FIELDS(Send, kNerro3TargetCount, kNerro3UvSettingMax)
    NERRO3_RECORD_TRACEABILITY_FIELDS(Send)
};

class Nerro_3_STVG_4 : public InstrumentCommand {
public:
    Nerro_3_STVG_4() : InstrumentCommand("STVG", 4) {}
    VELTO_TARGET_COLOR_FIELDS(Recv, kNerro3TargetCount)
};

class Nerro_3_STVS_4 : public InstrumentCommand {
public:
    Nerro_3_STVS_4() : InstrumentCommand("STVS", 4) {}
    VELTO_TARGET_COLOR_FIELDS(Send, kNerro3TargetCount)
};

class Nerro_3_STVG_8 : public InstrumentCommand {
public:
    Nerro_3_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kNerro3TargetCount)
};

class Nerro_3_STVS_8 : public InstrumentCommand {
public:
    Nerro_3_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kNerro3TargetCount)
};

class Nerro_3_STVG_100 : public InstrumentCommand {
public:
    Nerro_3_STVG_100() : InstrumentCommand("STVG", 100) {}
    VELTO_TARGET_SPECTRUM_FIELDS(Recv, kNerro3TargetCount)
};

class Nerro_3_STVS_100 : public InstrumentCommand {
public:
    Nerro_3_STVS_100() : InstrumentCommand("STVS", 100) {}
    VELTO_TARGET_SPECTRUM_FIELDS(Send, kNerro3TargetCount)
};

// DuplicationNo 0: the instrument holds no target with this identifier.
class Nerro_3_STVS_104 : public InstrumentCommand {
public:
    Nerro_3_STVS_104() : InstrumentCommand("STVS", 104) {}
    VELTO_TARGET_DUPLICATE_FIELDS(kNerro3TargetCount)
};
