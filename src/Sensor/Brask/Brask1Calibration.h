// Brask protocol-1 calibration data: the white calibration ("CDTG" reads,
// "CDTS" writes; 0 its identifier 0..99999999, 1 one data set) and the user
// calibration ("UDTG"/"UDTS"; 2 its identifier of eight bytes, 3 one data
// set).  A data set is chosen by measuring area (0..1) and data type
// (0..1), both always sent, and holds 31 values (400 to 700 nm), each
// 50..150.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range (a data set exactly 31 values), UserCalId through SetText.
#pragma once

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"

// ---- white calibration.
VELTO_COMMAND(Brask_1_CDTG_0, "CDTG", 0, VELTO_WHITE_CAL_ID_FIELD(Recv))
VELTO_COMMAND(Brask_1_CDTS_0, "CDTS", 0, VELTO_WHITE_CAL_ID_FIELD(Send))
VELTO_COMMAND(Brask_1_CDTG_1, "CDTG", 1, VELTO_AREA_CAL_DATA_SET_FIELDS(Recv, WhiteCalData, kBraskSpectrumPoints))
VELTO_COMMAND(Brask_1_CDTS_1, "CDTS", 1, VELTO_AREA_CAL_DATA_SET_FIELDS(Send, WhiteCalData, kBraskSpectrumPoints))

// ---- user calibration.
VELTO_COMMAND(Brask_1_UDTG_2, "UDTG", 2, VELTO_USER_CAL_ID_FIELDS(Recv))
VELTO_COMMAND(Brask_1_UDTS_2, "UDTS", 2, VELTO_USER_CAL_ID_FIELDS(Send))
VELTO_COMMAND(Brask_1_UDTG_3, "UDTG", 3, VELTO_AREA_CAL_DATA_SET_FIELDS(Recv, UserCalData, kBraskSpectrumPoints))
VELTO_COMMAND(Brask_1_UDTS_3, "UDTS", 3, VELTO_AREA_CAL_DATA_SET_FIELDS(Send, UserCalData, kBraskSpectrumPoints))
