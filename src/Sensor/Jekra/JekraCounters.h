// Jekra usage counters ("MTRG" reads, "MTRS" writes a group): power-ons
// (3), measurements (4: five counters in protocol 1, SCIE added in protocol
// 2), the finder and the light trap (5), lamp flashes (6), one function (7,
// protocols 1 and 3; FuncNum 0..32767) and key presses (8).  Every counter
// is 32 bits, kept within 0..2147483647.
//
// Setters: SetParam<k>_0To2147483647 for the counter at field k,
// SetParam0_0To32767 for FuncNum; every field also through SetCheckedScalar
// with its declared range.
#pragma once

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"

VELTO_COMMAND(Jekra_1_MTRG_3, "MTRG", 3, VELTO_COUNTER(Recv, PowerOnTimes))
VELTO_COMMAND(Jekra_1_MTRS_3, "MTRS", 3, VELTO_COUNTER(Send, PowerOnTimes))
VELTO_COMMAND(Jekra_1_MTRG_4, "MTRG", 4, VELTO_MEAS_COUNTERS_WITHOUT_SAV(Recv))
VELTO_COMMAND(Jekra_1_MTRS_4, "MTRS", 4, VELTO_MEAS_COUNTERS_WITHOUT_SAV(Send))
VELTO_COMMAND(Jekra_2_MTRG_4, "MTRG", 4, VELTO_MEAS_COUNTERS_WITHOUT_SAV_SCIE(Recv))
VELTO_COMMAND(Jekra_2_MTRS_4, "MTRS", 4, VELTO_MEAS_COUNTERS_WITHOUT_SAV_SCIE(Send))
VELTO_COMMAND(Jekra_1_MTRG_5, "MTRG", 5, VELTO_FINDER_COUNTERS(Recv))
VELTO_COMMAND(Jekra_1_MTRS_5, "MTRS", 5, VELTO_FINDER_COUNTERS(Send))
VELTO_COMMAND(Jekra_1_MTRG_6, "MTRG", 6, VELTO_FLASH_COUNTERS_WITHOUT_XE1(Recv))
VELTO_COMMAND(Jekra_1_MTRS_6, "MTRS", 6, VELTO_FLASH_COUNTERS_WITHOUT_XE1(Send))
VELTO_COMMAND(Jekra_1_MTRG_7, "MTRG", 7, VELTO_FUNCTION_COUNTER_READ_FIELDS)
VELTO_COMMAND(Jekra_1_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Jekra_3_MTRG_7, "MTRG", 7, VELTO_FUNCTION_COUNTER_READ_FIELDS)
VELTO_COMMAND(Jekra_3_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Jekra_1_MTRG_8, "MTRG", 8, HALVO1_KEY_COUNTERS(Recv))
VELTO_COMMAND(Jekra_1_MTRS_8, "MTRS", 8, HALVO1_KEY_COUNTERS(Send))
