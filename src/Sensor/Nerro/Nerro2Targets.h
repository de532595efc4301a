// Nerro protocol 2: a stored target's header ("STVG"/"STVS" 2) and warning
// level ("STVG"/"STVS" 8).  The protocol-1 field groups with the UV codes
// 0..2; targets are numbered 1..1000.
//
// Setters: TargetNo 1..1000 and every other field through SetCheckedScalar /
// SetCheckedArray with its declared range (Uuid and GroupNo exactly their
// count), DataName through SetText.  The year of a header is the calendar
// year minus 2000, checked by its filler.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Nerro/Nerro2Conditions.h"

inline constexpr int kNerro2TargetCount = 1000;

class Nerro_2_STVG_2 : public InstrumentCommand {
public:
    Nerro_2_STVG_2() : InstrumentCommand("STVG", 2) {}
    VELTO_TARGET_HEADER_FIELDS(Recv, kNerro2TargetCount, kNerro2UvSettingMax)
};

class Nerro_2_STVS_2 : public InstrumentCommand {
public:
    Nerro_2_STVS_2() : InstrumentCommand("STVS", 2) {}
    VELTO_TARGET_HEADER_FIELDS(Send, kNerro2TargetCount, kNerro2UvSettingMax)
};

class Nerro_2_STVG_8 : public InstrumentCommand {
public:
    Nerro_2_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kNerro2TargetCount)
};

class Nerro_2_STVS_8 : public InstrumentCommand {
public:
    Nerro_2_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kNerro2TargetCount)
};
