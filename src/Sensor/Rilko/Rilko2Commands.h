// Rilko protocol 2: what a protocol-2 instrument adds to the protocol-1 set
// (the finder camera's exposure time "CAIG"/"CAIS" 9, 0..540; the switch
// that lets an expired calibration interval clear the calibration status
// "CLSG"/"CLSS" 12; the clearing of a calibration status "STSS" 13, 0 white,
// 1 gloss) and the two classes it uses in place of protocol-1 ones of the
// same layout (the detect-mask write, here 0..1, and the latest data).
// Every other command of a protocol-2 instrument is a protocol-1 class.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Rilko/Rilko1Maintenance.h"

VELTO_COMMAND(Rilko_2_CAIG_9, "CAIG", 9, P<std::uint16_t> ExposureTime = Recv<std::uint16_t>("ExposureTime", Sim(0, 540));)
VELTO_COMMAND(Rilko_2_CAIS_9, "CAIS", 9, P<std::uint16_t> ExposureTime = Send<std::uint16_t>("ExposureTime", Sim(0, 540));)
VELTO_COMMAND(Rilko_2_CLSG_12, "CLSG", 12,
              P<std::uint16_t> EnableClearUsingCalibrationInterval =
                  Recv<std::uint16_t>("EnableClearUsingCalibrationInterval", Sim(0, 1));)
VELTO_COMMAND(Rilko_2_CLSS_12, "CLSS", 12,
              P<std::uint16_t> EnableClearUsingCalibrationInterval =
                  Send<std::uint16_t>("EnableClearUsingCalibrationInterval", Sim(0, 1));)
VELTO_COMMAND(Rilko_2_MCNS_24, "MCNS", 24,
              P<std::uint16_t> MeasCondDetectMask = Send<std::uint16_t>("MeasCondDetectMask", Sim(0, 1));)
VELTO_COMMAND(Rilko_2_MSCG_100, "MSCG", 100, RILKO_LATEST_DATA_FIELDS)
VELTO_COMMAND(Rilko_2_STSS_13, "STSS", 13,
              P<std::uint16_t> CalibrationStatusClear = Send<std::uint16_t>("CalibrationStatusClear");)
