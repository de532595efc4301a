// The Dorvo tolerance tables (every protocol): the default table of a data
// type ("LMTG" reads, "LMTS" writes: 141 fields) and the table of one target
// and data type ("STVG" reads, "STVS" writes: 142 fields, targets 1..1000),
// over the Dorvo item list of ToleranceLayout.h: 35 items, set 0 the 18
// items with MI, set 1 the 17 without it (names ending in "_2").  The
// classes check nothing: a reply is stored as it arrives, the writers and
// the offline responders that fill a table apply the item bounds (the
// fields' declared ranges; kDorvo102DefaultTable, kDorvo102TargetTable).
#pragma once

#include "Sensor/Dorvo/DorvoRecords.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

VELTO_COMMAND(Dorvo_1_LMTG_102, "LMTG", 102, VELTO_DORVO_102_DEFAULT_TOLERANCE_FIELDS(Recv))
VELTO_COMMAND(Dorvo_1_LMTS_102, "LMTS", 102, VELTO_DORVO_102_DEFAULT_TOLERANCE_FIELDS(Send))
VELTO_COMMAND(Dorvo_1_STVG_102, "STVG", 102, VELTO_DORVO_102_TARGET_TOLERANCE_FIELDS(Recv, kDorvoTargetCount))
VELTO_COMMAND(Dorvo_1_STVS_102, "STVS", 102, VELTO_DORVO_102_TARGET_TOLERANCE_FIELDS(Send, kDorvoTargetCount))
