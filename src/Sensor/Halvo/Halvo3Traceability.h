// Halvo protocol 3: calibration traceability ("CDTG"/"CDTS" for the white
// and the gloss calibration, "UDTG"/"UDTS" for the user calibration) in the
// four shapes of Sensor/Layouts/TraceabilityLayout.h, and the traceability
// of the latest measurement ("MSCG" 15).
//
// Setters: SetParam0_0To1 (the table number); the property date through
// StoreDate from field 1; every other field through SetCheckedScalar /
// SetCheckedArray with its declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// ---- white calibration: table, property, check types 0 and 1.
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTG_10, "CDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_10, "CDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTG_13, "CDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_13, "CDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_14, "CDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))

// ---- gloss calibration.
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTG_20, "CDTG", 20, VELTO_TRACEABILITY_TABLE_READ_FIELDS(GlossCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_20, "CDTS", 20, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(GlossCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTG_23, "CDTG", 23, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_23, "CDTS", 23, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_24, "CDTS", 24, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(GlossCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_25, "CDTS", 25, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(GlossCalTable))

// ---- user calibration.
VELTO_TRACEABILITY_COMMAND(Halvo_3_UDTG_10, "UDTG", 10, VELTO_TRACEABILITY_TABLE_READ_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_UDTS_10, "UDTS", 10, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_UDTG_13, "UDTG", 13, VELTO_TRACEABILITY_PROP_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Halvo_3_UDTS_13, "UDTS", 13, VELTO_TRACEABILITY_PROP_WRITE_FIELDS)
VELTO_TRACEABILITY_COMMAND(Halvo_3_UDTS_14, "UDTS", 14, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))
VELTO_TRACEABILITY_COMMAND(Halvo_3_UDTS_15, "UDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(UserCalTable))

// ---- the latest measurement: the calibration it rests on (0 white, 1
// user), that calibration's table, the gloss table (-1: none), the tables
// of the UV adjustment and of the diagnosis (not read by the device).
class Halvo_3_MSCG_15 : public InstrumentCommand {
public:
    Halvo_3_MSCG_15() : InstrumentCommand("MSCG", 15) {}
    VELTO_MEAS_TRACEABILITY_FIELDS(Recv, 0, Sim(0, 0))
};
