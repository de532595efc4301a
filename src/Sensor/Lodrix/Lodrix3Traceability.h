// Lodrix protocol 3: calibration traceability in the shapes of
// Layouts/TraceabilityLayout.h: the white calibration ("CDTG"/"CDTS": table
// 0..1 in use, a table's date and identifier, check kinds 0 and 1) and the
// user calibration ("UDTG"/"UDTS", the same shapes); the UV adjustment
// ("FLOG"/"FLOS": table 0..15 in use with checks 15 and 16, a table's
// properties (13) and one coefficient set (14)); the traceability of the
// latest measurement ("MSCG" 15), whose gloss table is -1 only and whose
// diagnosis table is 0 only; and the deletion of one target ("D1DE" 2).
//
// Setters: the table number of every shape through SetCheckedScalar with its
// declared range; the property date through StoreDate from
// kTraceabilityPropDateField (CDT/UDT 13) or kUvAdjustPropDateField (FLO 13);
// every other field through SetCheckedScalar / SetCheckedArray with its
// declared range (uuid exactly 16 values).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"

inline constexpr int kLodrix3UvCalTableMax = 15;

// The traceability values a protocol-3 measurement or record carries: no
// gloss table (-1), UV-adjustment tables 0..15, no diagnosis table (0).
#define LODRIX3_MEAS_TRACEABILITY_FIELDS(DIR) \
    VELTO_MEAS_TRACEABILITY_FIELDS_RANGES(DIR, Sim(-1, -1), Sim(0, kLodrix3UvCalTableMax), Sim(0, 0))
#define LODRIX3_RECORD_TRACEABILITY_FIELDS(DIR) \
    VELTO_RECORD_TRACEABILITY_FIELDS_RANGES(DIR, Sim(-1, -1), Sim(0, kLodrix3UvCalTableMax), Sim(0, 0))

// ---- white calibration.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDTG_10, "CDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDTS_10, "CDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDTG_13, "CDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDTS_13, "CDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDTS_14, "CDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))

// ---- user calibration.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UDTG_10, "UDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UDTS_10, "UDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UDTG_13, "UDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UDTS_13, "UDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UDTS_14, "UDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UDTS_15, "UDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))

// ---- UV adjustment.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOG_10, "FLOG", 10, VELTO_TRACEABILITY_TABLE_FIELDS(Recv, UvCalTable, kLodrix3UvCalTableMax))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOS_10, "FLOS", 10, VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, kLodrix3UvCalTableMax))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOG_13, "FLOG", 13, VELTO_UV_ADJUST_PROP_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOS_13, "FLOS", 13, VELTO_UV_ADJUST_PROP_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOG_14, "FLOG", 14, VELTO_UV_ADJUST_COEF_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOS_14, "FLOS", 14, VELTO_UV_ADJUST_COEF_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOS_15, "FLOS", 15, VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, kLodrix3UvCalTableMax))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_FLOS_16, "FLOS", 16, VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, kLodrix3UvCalTableMax))

// ---- the latest measurement, and the deletion of one target.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_MSCG_15, "MSCG", 15, LODRIX3_MEAS_TRACEABILITY_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_D1DE_2, "D1DE", 2, VELTO_TARGET_NO(kLodrix3TargetCount))
