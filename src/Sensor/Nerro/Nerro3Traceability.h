// Nerro protocol 3: calibration traceability ("CDTG"/"CDTS" for the white
// and the gloss calibration, "UDTG"/"UDTS" for the user calibration) in the
// shapes of Layouts/TraceabilityLayout.h, as Halvo protocol 3 declares them;
// the UV adjustment ("FLOG"/"FLOS"): its table number 0..15 (10, checks 15
// and 16), a table's properties (13) and its coefficients per specular
// component (14); and the traceability of the latest measurement ("MSCG"
// 15), whose UV-adjustment table is 0..15.
//
// Setters: the table number of every shape through SetCheckedScalar with its
// declared range (0..1, 0..15 for the UV adjustment); the property date
// through StoreDate from kTraceabilityPropDateField (CDT/UDT 13) or
// kUvAdjustPropDateField (FLO 13); every other field through
// SetCheckedScalar / SetCheckedArray with its declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

inline constexpr int kNerro3UvCalTableMax = 15;

// ---- white calibration: table, property, check types 0 and 1.
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTG_10, "CDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_10, "CDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTG_13, "CDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_13, "CDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_14, "CDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))

// ---- gloss calibration.
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTG_20, "CDTG", 20, VELTO_TRACEABILITY_TABLE_READ_FIELDS(GlossCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_20, "CDTS", 20, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(GlossCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTG_23, "CDTG", 23, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_23, "CDTS", 23, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_24, "CDTS", 24, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(GlossCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_CDTS_25, "CDTS", 25, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(GlossCalTable))

// ---- user calibration.
VELTO_TRACEABILITY_COMMAND(Nerro_3_UDTG_10, "UDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_UDTS_10, "UDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_UDTG_13, "UDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Nerro_3_UDTS_13, "UDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Nerro_3_UDTS_14, "UDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Nerro_3_UDTS_15, "UDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))

// ---- UV adjustment: table, properties, coefficients, check types 0 and 1.
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOG_10, "FLOG", 10, VELTO_TRACEABILITY_TABLE_FIELDS(Recv, UvCalTable, kNerro3UvCalTableMax))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOS_10, "FLOS", 10, VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, kNerro3UvCalTableMax))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOG_13, "FLOG", 13, VELTO_UV_ADJUST_PROP_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOS_13, "FLOS", 13, VELTO_UV_ADJUST_PROP_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOG_14, "FLOG", 14, VELTO_UV_ADJUST_COEF_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOS_14, "FLOS", 14, VELTO_UV_ADJUST_COEF_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOS_15, "FLOS", 15, VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, kNerro3UvCalTableMax))
VELTO_TRACEABILITY_COMMAND(Nerro_3_FLOS_16, "FLOS", 16, VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, kNerro3UvCalTableMax))

// ---- the latest measurement; its diagnosis table is not used and has no
// range of its own.
VELTO_TRACEABILITY_COMMAND(Nerro_3_MSCG_15, "MSCG", 15, VELTO_MEAS_TRACEABILITY_FIELDS(Recv, kNerro3UvCalTableMax, {}))
