// Protocol 2 of the Quibra and Pavor lines: two twin sets of eight classes
// each, the same fields in both but for the latest data ("MSCG" 100: one
// spectrum of a requested specular condition for Quibra, three spectra for
// Pavor, -10..300 in both).  The others: the finder camera's exposure time
// ("CAIG"/"CAIS" 9, 0..540), the user-calibration switch ("CLSG" 6), the
// switch that lets an expired calibration interval clear the calibration
// status ("CLSG"/"CLSS" 12), the calibration status ("STSG" 4) and its
// clearing ("STSS" 13, 0 written).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/QuibraLayout.h"

// ---- the seven twins: the same fields in both sets.
VELTO_COMMAND(Quibra_2_CAIG_9, "CAIG", 9, QUIBRA_EXPOSURE_TIME_FIELD(Recv))
VELTO_COMMAND(Quibra_2_CAIS_9, "CAIS", 9, QUIBRA_EXPOSURE_TIME_FIELD(Send))
VELTO_COMMAND(Quibra_2_CLSG_6, "CLSG", 6, QUIBRA_USER_CAL_ENABLE_FIELD)
VELTO_COMMAND(Quibra_2_CLSG_12, "CLSG", 12, QUIBRA_CLEAR_USING_INTERVAL_FIELD(Recv))
VELTO_COMMAND(Quibra_2_CLSS_12, "CLSS", 12, QUIBRA_CLEAR_USING_INTERVAL_FIELD(Send))
VELTO_COMMAND(Quibra_2_STSG_4, "STSG", 4, QUIBRA_CALIBRATION_STATUS_FIELD)
VELTO_COMMAND(Quibra_2_STSS_13, "STSS", 13, QUIBRA_STATUS_CLEAR_FIELD)

VELTO_COMMAND(Pavor_2_CAIG_9, "CAIG", 9, QUIBRA_EXPOSURE_TIME_FIELD(Recv))
VELTO_COMMAND(Pavor_2_CAIS_9, "CAIS", 9, QUIBRA_EXPOSURE_TIME_FIELD(Send))
VELTO_COMMAND(Pavor_2_CLSG_6, "CLSG", 6, QUIBRA_USER_CAL_ENABLE_FIELD)
VELTO_COMMAND(Pavor_2_CLSG_12, "CLSG", 12, QUIBRA_CLEAR_USING_INTERVAL_FIELD(Recv))
VELTO_COMMAND(Pavor_2_CLSS_12, "CLSS", 12, QUIBRA_CLEAR_USING_INTERVAL_FIELD(Send))
VELTO_COMMAND(Pavor_2_STSG_4, "STSG", 4, QUIBRA_CALIBRATION_STATUS_FIELD)
VELTO_COMMAND(Pavor_2_STSS_13, "STSS", 13, QUIBRA_STATUS_CLEAR_FIELD)

// ---- the latest data.
VELTO_COMMAND(Quibra_2_MSCG_100, "MSCG", 100, QUIBRA_LATEST_DATA_FIELDS(Sim(-10, 300)))
VELTO_COMMAND(Pavor_2_MSCG_100, "MSCG", 100, PAVOR_LATEST_DATA_FIELDS(Sim(-10, 300)))
