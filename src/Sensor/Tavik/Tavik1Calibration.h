// Tavik protocol 1: the white calibration data ("CDTG"/"CDTS" 0 its
// identifier, 0..99999999; 1 a data set) and the user calibration data
// ("UDTG"/"UDTS" 2 its identifier of eight bytes, 3 a data set).  A data
// set is chosen by DataType (0..1, always sent) and holds 31 values, 400 nm
// to 700 nm in steps of 10 nm, each 50..150.
//
// Setters: WhiteCalId and DataType through SetCheckedScalar with the
// declared range (checked on the full value: -1 and 4294967295 are
// refused), the data lists through SetCheckedArray (exactly 31 values),
// UserCalId through SetText.
#pragma once

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"

VELTO_COMMAND(Tavik_1_CDTG_0, "CDTG", 0, VELTO_WHITE_CAL_ID_FIELD(Recv))
VELTO_COMMAND(Tavik_1_CDTS_0, "CDTS", 0, VELTO_WHITE_CAL_ID_FIELD(Send))
VELTO_COMMAND(Tavik_1_CDTG_1, "CDTG", 1, VELTO_CAL_DATA_SET_FIELDS(Recv, WhiteCalData, kBraskSpectrumPoints))
VELTO_COMMAND(Tavik_1_CDTS_1, "CDTS", 1, VELTO_CAL_DATA_SET_FIELDS(Send, WhiteCalData, kBraskSpectrumPoints))

VELTO_COMMAND(Tavik_1_UDTG_2, "UDTG", 2, VELTO_USER_CAL_ID_FIELDS(Recv))
VELTO_COMMAND(Tavik_1_UDTS_2, "UDTS", 2, VELTO_USER_CAL_ID_FIELDS(Send))
VELTO_COMMAND(Tavik_1_UDTG_3, "UDTG", 3, VELTO_CAL_DATA_SET_FIELDS(Recv, UserCalData, kBraskSpectrumPoints))
VELTO_COMMAND(Tavik_1_UDTS_3, "UDTS", 3, VELTO_CAL_DATA_SET_FIELDS(Send, UserCalData, kBraskSpectrumPoints))
