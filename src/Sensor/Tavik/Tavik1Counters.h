// Tavik usage counters ("MTRG" reads, "MTRS" writes a group): power-ons
// (3), measurements (4: in all, triggered, with MAV, SCI, SCE and SCIE),
// uses of the light trap and the cradle (5), lamp flashes for colour and
// for Ne (6), one function (7: the read sends FuncNum and receives only
// FuncTimes, the write sends both) and key presses (8, fifteen keys).
// Every counter is unsigned 32 bits; a reply is stored as it arrives.
#pragma once

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"

#define TAVIK1_PART_USE_COUNTERS(DIR) VELTO_COUNTER(DIR, TimesForLightTrap) VELTO_COUNTER(DIR, TimesForCradle)
#define TAVIK1_FLASH_COUNTERS(DIR) VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForNe)

VELTO_COMMAND(Tavik_1_MTRG_3, "MTRG", 3, VELTO_COUNTER(Recv, PowerOnTimes))
VELTO_COMMAND(Tavik_1_MTRS_3, "MTRS", 3, VELTO_COUNTER(Send, PowerOnTimes))
VELTO_COMMAND(Tavik_1_MTRG_4, "MTRG", 4, VELTO_MEAS_COUNTERS_WITHOUT_SAV_SCIE(Recv))
VELTO_COMMAND(Tavik_1_MTRS_4, "MTRS", 4, VELTO_MEAS_COUNTERS_WITHOUT_SAV_SCIE(Send))
VELTO_COMMAND(Tavik_1_MTRG_5, "MTRG", 5, TAVIK1_PART_USE_COUNTERS(Recv))
VELTO_COMMAND(Tavik_1_MTRS_5, "MTRS", 5, TAVIK1_PART_USE_COUNTERS(Send))
VELTO_COMMAND(Tavik_1_MTRG_6, "MTRG", 6, TAVIK1_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Tavik_1_MTRS_6, "MTRS", 6, TAVIK1_FLASH_COUNTERS(Send))
VELTO_COMMAND(Tavik_1_MTRG_7, "MTRG", 7, VELTO_FUNCTION_NUMBER_FIELD VELTO_COUNTER(Recv, FuncTimes))
VELTO_COMMAND(Tavik_1_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Tavik_1_MTRG_8, "MTRG", 8, HALVO1_KEY_COUNTERS(Recv))
VELTO_COMMAND(Tavik_1_MTRS_8, "MTRS", 8, HALVO1_KEY_COUNTERS(Send))
