// Dorvo protocol 2: the selected default-tolerance items ("LMTG"/"LMTS"
// 106: fourteen item codes, -1 for an empty slot), one function's usage
// counter ("MTRG"/"MTRS" 7, as protocol 1), the automatic target ("OCNG"/
// "OCNS" 14 switch 0..1, 15 threshold 0.01..9.99) and the names of a user
// equation ("UIXG"/"UIXS" 1, numbers 0..2, ten bytes each).
//
// Setters: SetParamArray0_M1To100 for IndexNo; SetParam0_0To32767 for
// FuncNum, SetParam1_0To2147483647 for FuncTimes of MTRS_7;
// SetParam0_0p01To9p99 for AutoTargetThreshold; every other field through
// SetCheckedScalar with its declared range, the names through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/SelectionLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

VELTO_COMMAND(Dorvo_2_LMTG_106, "LMTG", 106, VELTO_SELECTION_INDEX_FIELDS(Recv))
VELTO_COMMAND(Dorvo_2_LMTS_106, "LMTS", 106, VELTO_SELECTION_INDEX_FIELDS(Send))
VELTO_COMMAND(Dorvo_2_MTRG_7, "MTRG", 7, VELTO_FUNCTION_COUNTER_READ_FIELDS)
VELTO_COMMAND(Dorvo_2_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Dorvo_2_OCNG_14, "OCNG", 14, VELTO_AUTO_TARGET_FIELD(Recv))
VELTO_COMMAND(Dorvo_2_OCNS_14, "OCNS", 14, VELTO_AUTO_TARGET_FIELD(Send))
VELTO_COMMAND(Dorvo_2_OCNG_15, "OCNG", 15, VELTO_AUTO_TARGET_THRESHOLD_FIELD(Recv))
VELTO_COMMAND(Dorvo_2_OCNS_15, "OCNS", 15, VELTO_AUTO_TARGET_THRESHOLD_FIELD(Send))
VELTO_COMMAND(Dorvo_2_UIXG_1, "UIXG", 1, VELTO_USER_INDEX_NO_FIELD(Send) VELTO_USER_INDEX_NAME_FIELDS(Recv))
VELTO_COMMAND(Dorvo_2_UIXS_1, "UIXS", 1, VELTO_USER_INDEX_NO_FIELD(Send) VELTO_USER_INDEX_NAME_FIELDS(Send))
