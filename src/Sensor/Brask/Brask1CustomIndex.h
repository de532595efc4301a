// Brask protocol 1: the fourteen custom colour-index items ("CDPG" reads,
// "CDPS" writes, variant 0), each an instrument code -44..32, and the two
// setter tables through which the device stores such codes: entry k of
// CustomIndexSetters sets custom item k (field k of Brask_1_CDPS_0), entry
// i of JobResultIndexSetters sets result index i of a job's result step
// (field 7 + i of Brask_1_JOBS_3 and of the result steps that share its
// layout).
//
// Setters: SetParam0_M44To32 .. SetParam13_M44To32 (the full value is
// checked: 65492 is refused, not taken as -44).
#pragma once

#include <cstdint>

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CustomIndexLayout.h"

VELTO_COMMAND(Brask_1_CDPG_0, "CDPG", 0, VELTO_CUSTOM_INDEX_FIELDS(Recv, kBraskCustomMin, kBraskCustomMax))
VELTO_COMMAND(Brask_1_CDPS_0, "CDPS", 0, VELTO_CUSTOM_INDEX_FIELDS(Send, kBraskCustomMin, kBraskCustomMax))

using BraskIndexSetter = void (InstrumentCommand::*)(std::int64_t);

inline constexpr BraskIndexSetter CustomIndexSetters[14] = {
    &InstrumentCommand::SetParam0_M44To32,  &InstrumentCommand::SetParam1_M44To32,
    &InstrumentCommand::SetParam2_M44To32,  &InstrumentCommand::SetParam3_M44To32,
    &InstrumentCommand::SetParam4_M44To32,  &InstrumentCommand::SetParam5_M44To32,
    &InstrumentCommand::SetParam6_M44To32,  &InstrumentCommand::SetParam7_M44To32,
    &InstrumentCommand::SetParam8_M44To32,  &InstrumentCommand::SetParam9_M44To32,
    &InstrumentCommand::SetParam10_M44To32, &InstrumentCommand::SetParam11_M44To32,
    &InstrumentCommand::SetParam12_M44To32, &InstrumentCommand::SetParam13_M44To32,
};

inline constexpr BraskIndexSetter JobResultIndexSetters[7] = {
    &InstrumentCommand::SetParam7_M44To32,  &InstrumentCommand::SetParam8_M44To32,
    &InstrumentCommand::SetParam9_M44To32,  &InstrumentCommand::SetParam10_M44To32,
    &InstrumentCommand::SetParam11_M44To32, &InstrumentCommand::SetParam12_M44To32,
    &InstrumentCommand::SetParam13_M44To32,
};
