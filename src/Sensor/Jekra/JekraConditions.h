// Jekra display and target-selection conditions, custom and user indices:
// the user illuminant's name ("OCNG"/"OCNS" 13, protocol 2), the colour-
// difference equation (6, 0..6), the automatic target (14 switch, 15
// threshold 0.01..9.99; protocol 3), the display observers (write 3) and
// illuminants (4; protocol 5: 0..22 and 0..23); the fourteen custom index
// codes ("CDPG"/"CDPS" 0, -39..29), the names of a user equation ("UIXG"/
// "UIXS" 1) and the deletion of one target ("D1DE" 2, 1..1100).  The
// automatic-target write stores any value; the read keeps 0..1.
//
// Setters: every field through SetCheckedScalar with its declared range,
// the names through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Jekra/JekraJobs.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

// ---- display conditions.
VELTO_COMMAND(Jekra_2_OCNG_13, "OCNG", 13, VELTO_USER_ILLUMINANT_NAME_FIELD(Recv))
VELTO_COMMAND(Jekra_2_OCNS_13, "OCNS", 13, VELTO_USER_ILLUMINANT_NAME_FIELD(Send))
VELTO_COMMAND(Jekra_3_OCNG_6, "OCNG", 6, VELTO_DISP_COND_EQUATION_FIELD(Recv, 6))
VELTO_COMMAND(Jekra_3_OCNS_6, "OCNS", 6, VELTO_DISP_COND_EQUATION_FIELD(Send, 6))
VELTO_COMMAND(Jekra_3_OCNG_14, "OCNG", 14, VELTO_AUTO_TARGET_FIELD(Recv))
VELTO_COMMAND(Jekra_3_OCNS_14, "OCNS", 14, VELTO_AUTO_TARGET_FIELD_RANGE(Send, SimRange{}))
VELTO_COMMAND(Jekra_3_OCNG_15, "OCNG", 15, VELTO_AUTO_TARGET_THRESHOLD_FIELD(Recv))
VELTO_COMMAND(Jekra_3_OCNS_15, "OCNS", 15, VELTO_AUTO_TARGET_THRESHOLD_FIELD(Send))
VELTO_COMMAND(Jekra_5_OCNS_3, "OCNS", 3, VELTO_DISP_COND_OBSERVER_FIELDS(Send))
VELTO_COMMAND(Jekra_5_OCNG_4, "OCNG", 4, VELTO_PROTOCOL5_DISP_COND_ILLUMINANT_FIELDS(Recv))
VELTO_COMMAND(Jekra_5_OCNS_4, "OCNS", 4, VELTO_PROTOCOL5_DISP_COND_ILLUMINANT_FIELDS(Send))

// ---- custom and user indices, target deletion.
VELTO_COMMAND(Jekra_3_CDPG_0, "CDPG", 0, VELTO_CUSTOM_INDEX_FIELDS(Recv, kJekra3CustomMin, kJekraCustomMax))
VELTO_COMMAND(Jekra_3_CDPS_0, "CDPS", 0, VELTO_CUSTOM_INDEX_FIELDS(Send, kJekra3CustomMin, kJekraCustomMax))
VELTO_COMMAND(Jekra_3_UIXG_1, "UIXG", 1, VELTO_USER_INDEX_NO_FIELD(Send) VELTO_USER_INDEX_NAME_FIELDS(Recv))
VELTO_COMMAND(Jekra_3_UIXS_1, "UIXS", 1, VELTO_USER_INDEX_NO_FIELD(Send) VELTO_USER_INDEX_NAME_FIELDS(Send))
VELTO_COMMAND(Jekra_3_D1DE_2, "D1DE", 2, VELTO_TARGET_NO(kJekra3TargetCount))
