// Rilko protocol 1: the user calibration ("UDTG" reads, "UDTS" writes: the
// standard's identifier 2, its data per measurement type, area and data
// type 3, the date and identifier of the single user-calibration record 13,
// "UDT_13_Montth") and the wavelength correction ("WLCG" reads, "WLCS"
// writes: the switch 0, the current diagnosis record 1, a record's
// properties 2).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; UserCalId through SetText (at most 8 bytes).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Layouts/WaveCalLayout.h"

VELTO_COMMAND(Rilko_1_UDTG_2, "UDTG", 2, VELTO_USER_CAL_ID_FIELDS(Recv))
VELTO_COMMAND(Rilko_1_UDTS_2, "UDTS", 2, VELTO_USER_CAL_ID_FIELDS(Send))
VELTO_COMMAND(Rilko_1_UDTG_3, "UDTG", 3, VELTO_CAL_DATA_CONDITION_FIELDS(Recv, UserCalData))
VELTO_COMMAND(Rilko_1_UDTS_3, "UDTS", 3, VELTO_CAL_DATA_CONDITION_FIELDS(Send, UserCalData))
VELTO_COMMAND(Rilko_1_UDTG_13, "UDTG", 13, VELTO_TRACEABILITY_DATE_UUID_FIELDS(Recv))
VELTO_COMMAND(Rilko_1_UDTS_13, "UDTS", 13, VELTO_TRACEABILITY_DATE_UUID_FIELDS(Send))

VELTO_COMMAND(Rilko_1_WLCG_0, "WLCG", 0, VELTO_WAVE_CAL_ENABLE_FIELD(Recv))
VELTO_COMMAND(Rilko_1_WLCS_0, "WLCS", 0, VELTO_WAVE_CAL_ENABLE_FIELD(Send))
VELTO_COMMAND(Rilko_1_WLCG_1, "WLCG", 1, VELTO_WAVE_CAL_TABLE_FIELD(Recv))
VELTO_COMMAND(Rilko_1_WLCS_1, "WLCS", 1, VELTO_WAVE_CAL_TABLE_FIELD(Send))
VELTO_COMMAND(Rilko_1_WLCG_2, "WLCG", 2, VELTO_WAVE_CAL_PROP_FIELDS(Recv, WaveCalTable, 0))
VELTO_COMMAND(Rilko_1_WLCS_2, "WLCS", 2, VELTO_WAVE_CAL_PROP_FIELDS(Send, WaveCalTable, 0))
