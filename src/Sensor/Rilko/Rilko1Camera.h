// Rilko protocol 1: the finder camera (power "CAIS" 3, the hub and camera
// identities 4 and 8, the finder-centre offset 5, the mask-marking start
// points 6 and the image-correction corners 7, one point per area code or
// corner), the calibration start ("CALB" 0: 0 zero, 1 white, 2 user, 3
// gloss), the white (0, 1) and gloss (2, 3) calibration identifiers and
// data, the dates and identifiers of the single white (13) and gloss (23)
// calibration records, and the measurement trigger ("COMG" 4 reads the
// request, "COMS" 4 resets it).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range (the device code and the offline responders alike); the
// identity strings through SetText (at most 20 bytes).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/FinderLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// ---- finder camera.
VELTO_COMMAND(Rilko_1_CAIS_3, "CAIS", 3, P<std::uint16_t> CameraPower = Send<std::uint16_t>("CameraPower", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_CAIG_4, "CAIG", 4, VELTO_CAMERA_ID_FIELD(Recv, CameraID))
VELTO_COMMAND(Rilko_1_CAIS_4, "CAIS", 4, VELTO_CAMERA_ID_FIELD(Send, CameraID))
VELTO_COMMAND(Rilko_1_CAIG_8, "CAIG", 8, VELTO_CAMERA_ID_FIELD(Recv, CameraID_Ex))
VELTO_COMMAND(Rilko_1_CAIS_8, "CAIS", 8, VELTO_CAMERA_ID_FIELD(Send, CameraID_Ex))
VELTO_COMMAND(Rilko_1_CAIG_5, "CAIG", 5, VELTO_FINDER_CENTRE_FIELDS(Recv, 50))
VELTO_COMMAND(Rilko_1_CAIS_5, "CAIS", 5, VELTO_FINDER_CENTRE_FIELDS(Send, 50))
VELTO_COMMAND(Rilko_1_CAIG_6, "CAIG", 6, VELTO_FINDER_POINT_FIELDS(Recv, MaskMarkingPosX, MaskMarkingPosY, 500))
VELTO_COMMAND(Rilko_1_CAIS_6, "CAIS", 6, VELTO_FINDER_POINT_FIELDS(Send, MaskMarkingPosX, MaskMarkingPosY, 500))
VELTO_COMMAND(Rilko_1_CAIG_7, "CAIG", 7, VELTO_FINDER_POINT_FIELDS(Recv, ImageCorrectionPosX, ImageCorrectionPosY, 500))
VELTO_COMMAND(Rilko_1_CAIS_7, "CAIS", 7, VELTO_FINDER_POINT_FIELDS(Send, ImageCorrectionPosX, ImageCorrectionPosY, 500))

// ---- calibration start; the device sends only the four kinds.
VELTO_COMMAND(Rilko_1_CALB_0, "CALB", 0, P<std::uint16_t> CalibrationType = Send<std::uint16_t>("CalibrationType", Sim(0, 3));)

// ---- calibration identifiers (0..9999999) and data.
VELTO_COMMAND(Rilko_1_CDTG_0, "CDTG", 0, VELTO_CAL_ID_FIELD(Recv, WhiteCalId, 9999999))
VELTO_COMMAND(Rilko_1_CDTS_0, "CDTS", 0, VELTO_CAL_ID_FIELD(Send, WhiteCalId, 9999999))
VELTO_COMMAND(Rilko_1_CDTG_1, "CDTG", 1, VELTO_CAL_DATA_CONDITION_FIELDS(Recv, WhiteCalData))
VELTO_COMMAND(Rilko_1_CDTS_1, "CDTS", 1, VELTO_CAL_DATA_CONDITION_FIELDS(Send, WhiteCalData))
VELTO_COMMAND(Rilko_1_CDTG_2, "CDTG", 2, VELTO_CAL_ID_FIELD(Recv, GlossCalId, 9999999))
VELTO_COMMAND(Rilko_1_CDTS_2, "CDTS", 2, VELTO_CAL_ID_FIELD(Send, GlossCalId, 9999999))
VELTO_COMMAND(Rilko_1_CDTG_3, "CDTG", 3, VELTO_GLOSS_CAL_DATA_FIELDS(Recv))
VELTO_COMMAND(Rilko_1_CDTS_3, "CDTS", 3, VELTO_GLOSS_CAL_DATA_FIELDS(Send))

// ---- the white and gloss calibration records: date and identifier, no
// table number ("CDT_13_Montth").
VELTO_COMMAND(Rilko_1_CDTG_13, "CDTG", 13, VELTO_TRACEABILITY_DATE_UUID_FIELDS(Recv))
VELTO_COMMAND(Rilko_1_CDTS_13, "CDTS", 13, VELTO_TRACEABILITY_DATE_UUID_FIELDS(Send))
VELTO_COMMAND(Rilko_1_CDTG_23, "CDTG", 23, VELTO_TRACEABILITY_DATE_UUID_FIELDS(Recv))
VELTO_COMMAND(Rilko_1_CDTS_23, "CDTS", 23, VELTO_TRACEABILITY_DATE_UUID_FIELDS(Send))

// ---- trigger: a request is pending when TriggerRequest is 1 (the reply
// is stored as received).
VELTO_COMMAND(Rilko_1_COMG_4, "COMG", 4, P<std::uint16_t> TriggerRequest = Recv<std::uint16_t>("TriggerRequest");)
VELTO_COMMAND(Rilko_1_COMS_4, "COMS", 4, )
