// Brask protocol-1 defaults of the colour-difference evaluation ("LMTG"
// reads, "LMTS" writes): the parametric factors of one data type (101;
// CMC, CIE 1994, CIEDE2000 and a special CIE 1994 variant, each factor
// 0.01..9.99) and the fourteen selected tolerance items (106; each slot an
// item number 0..100, 0 an empty slot, so -1 is refused).
//
// Setters: the factor lists through SetParamArray1_0p01To9p99 ..
// SetParamArray4_0p01To9p99; DataType and IndexNo through SetCheckedScalar
// / SetCheckedArray with their declared ranges (IndexNo exactly 14 values).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SelectionLayout.h"

#define BRASK1_SELECTION_INDEX_FIELDS(DIR) VELTO_SELECTION_INDEX_FIELDS_RANGE(DIR, 0, 100)

VELTO_COMMAND(Brask_1_LMTG_101, "LMTG", 101, VELTO_DEFAULT_PARAMETRIC_FIELDS_SPECIAL(Recv))
VELTO_COMMAND(Brask_1_LMTS_101, "LMTS", 101, VELTO_DEFAULT_PARAMETRIC_FIELDS_SPECIAL(Send))
VELTO_COMMAND(Brask_1_LMTG_106, "LMTG", 106, BRASK1_SELECTION_INDEX_FIELDS(Recv))
VELTO_COMMAND(Brask_1_LMTS_106, "LMTS", 106, BRASK1_SELECTION_INDEX_FIELDS(Send))
