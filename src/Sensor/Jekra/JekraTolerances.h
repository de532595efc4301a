// The Jekra tolerance tables: the default table of a data type ("LMTG" reads,
// "LMTS" writes) and the table of one target and data type ("STVG" reads,
// "STVS" writes).
//   - 102 (protocols 1 and 2, targets 1..1000): the layout without GU,
//     63 items; set 0 the 32 classic items with MI, set 1 the 31 items
//     without it (names ending in "_2").
//   - 122 (from protocol 3 on, targets 1..1100): the same classic items,
//     each set followed by the eight extra items KSE .. DCybFMC2, 79 items.
// The Lodrix tables of the same variants are declared over the same item
// lists, so both families carry identical fields, names and bounds.  The
// classes check nothing: a reply is stored as it arrives, the writers and
// the offline responders that fill a table apply the item bounds (the
// fields' declared ranges).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

VELTO_COMMAND(Jekra_1_LMTG_102, "LMTG", 102, VELTO_102_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Recv))
VELTO_COMMAND(Jekra_1_LMTS_102, "LMTS", 102, VELTO_102_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send))
VELTO_COMMAND(Jekra_1_STVG_102, "STVG", 102, VELTO_102_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Recv, kJekra1TargetCount))
VELTO_COMMAND(Jekra_1_STVS_102, "STVS", 102, VELTO_102_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, kJekra1TargetCount))

VELTO_COMMAND(Jekra_3_LMTG_122, "LMTG", 122, VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Recv))
VELTO_COMMAND(Jekra_3_LMTS_122, "LMTS", 122, VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send))
VELTO_COMMAND(Jekra_3_STVG_122, "STVG", 122, VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Recv, kJekra3TargetCount))
VELTO_COMMAND(Jekra_3_STVS_122, "STVS", 122, VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, kJekra3TargetCount))
