// Nerro protocol 2: the tolerance commands of its own.
//   - "LMTS"/"STVS" 102: the default table and a target's table in the
//     Nerro layout (64 items; ToleranceLayout.h), send only.  The device
//     builds them as scratch commands to check one item before it caches
//     it; the tables travel in the protocol-1 classes of the same layout.
//   - "LMTG"/"LMTS" and "STVG"/"STVS" 112: the whiteness and tint items WIG
//     and TintG of both condition sets (k112DefaultTable, k112TargetTable).
// DataType (0 or 1) selects one of the two data sets; targets are 1..1000.
// The classes check nothing; the writers that fill a table apply the item
// ranges (Instrument/Tolerances/ToleranceTables.h), a reply is taken as received.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"
#include "Sensor/Nerro/Nerro2Targets.h"

VELTO_COMMAND(Nerro_2_LMTS_102, "LMTS", 102, VELTO_NERRO_DEFAULT_TOLERANCE_FIELDS(Send))
VELTO_COMMAND(Nerro_2_STVS_102, "STVS", 102, VELTO_NERRO_TARGET_TOLERANCE_FIELDS(Send, kNerro2TargetCount))

VELTO_COMMAND(Nerro_2_LMTG_112, "LMTG", 112, VELTO_112_DEFAULT_TOLERANCE_FIELDS(Recv))
VELTO_COMMAND(Nerro_2_LMTS_112, "LMTS", 112, VELTO_112_DEFAULT_TOLERANCE_FIELDS(Send))
VELTO_COMMAND(Nerro_2_STVG_112, "STVG", 112, VELTO_112_TARGET_TOLERANCE_FIELDS(Recv, kNerro2TargetCount))
VELTO_COMMAND(Nerro_2_STVS_112, "STVS", 112, VELTO_112_TARGET_TOLERANCE_FIELDS(Send, kNerro2TargetCount))
