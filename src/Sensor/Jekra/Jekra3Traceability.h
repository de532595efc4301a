// Jekra protocol 3 (also protocols 4 and 5): calibration traceability of
// the white ("CDTG"/"CDTS") and the user calibration ("UDTG"/"UDTS") in the
// shapes of Layouts/TraceabilityLayout.h: the table in use (10), a table's
// record (13: date with "Montth", 16-byte uuid) and the checks of types 0
// and 1 (14, 15).  Every shape names its table-number field after the
// calibration kind ("WhiteCalTable", "UserCalTable"), the record commands
// included.
//
// Setters: the table number (field 0 of every shape) through
// SetParam0_0To1; the record date through StoreDate from
// kTraceabilityPropDateField; uuid through SetCheckedArray (exactly 16).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// ---- white calibration.
VELTO_TRACEABILITY_COMMAND(Jekra_3_CDTG_10, "CDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_CDTS_10, "CDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_CDTG_13, "CDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS_OF(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_CDTS_13, "CDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS_OF(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_CDTS_14, "CDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))

// ---- user calibration.
VELTO_TRACEABILITY_COMMAND(Jekra_3_UDTG_10, "UDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_UDTS_10, "UDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_UDTG_13, "UDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS_OF(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_UDTS_13, "UDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS_OF(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_UDTS_14, "UDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Jekra_3_UDTS_15, "UDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
