// Dorvo protocol 2: the traceability of white calibrations in the shapes of
// Layouts/TraceabilityLayout.h ("CDTG"/"CDTS": the table in use (10), a
// table's record (13: date with "Montth", 16-byte uuid), the checks of
// types 0 and 1 (14, 15), each naming its table-number field
// "WhiteCalTable") and the traceability of the latest measurement ("MSCG"
// 15): the instrument keeps no gloss, UV-adjustment or diagnosis tables, so
// those three fields carry -1, 0 and 0 only.
//
// Setters: the table number (field 0 of every CDT shape) through
// SetParam0_0To1; the record date through StoreDate from
// kTraceabilityPropDateField; uuid through SetCheckedArray (exactly 16);
// every MSC field through SetCheckedScalar with its declared range.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

VELTO_TRACEABILITY_COMMAND(Dorvo_2_CDTG_10, "CDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Dorvo_2_CDTS_10, "CDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Dorvo_2_CDTG_13, "CDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS_OF(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Dorvo_2_CDTS_13, "CDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS_OF(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Dorvo_2_CDTS_14, "CDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Dorvo_2_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Dorvo_2_MSCG_15, "MSCG", 15,
                           VELTO_MEAS_TRACEABILITY_FIELDS_RANGES(Recv, Sim(-1, -1), Sim(0, 0), Sim(0, 0)))
