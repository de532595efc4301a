// Brask protocol-1 camera information ("CAIG" reads, "CAIS" writes): the
// finder image (1) and the measurement image (2), each 9800 values of two
// YUY2 pixels, row by row; the camera power (3, 0..1); the hub and camera
// identifiers (4 and 8, 20 bytes each); the finder-centre position (5,
// signed offsets -100..100); the exposure time (9, 0..540) and the gain
// (10, 0..319); and the size of the two images (11, rows and pixels per
// row, read only, 0..640 in the simulated instrument).
//
// The identifiers and the finder centre are the shared groups of
// Sensor/Layouts/FinderLayout.h.
//
// Setters: every field through SetCheckedScalar with its declared range,
// the identifiers through SetText.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/FinderLayout.h"

inline constexpr std::uint32_t kBraskCameraImageValues = 9800;

#define BRASK1_CAMERA_IMAGE_FIELD \
    A<std::uint32_t> Color = RecvArray<std::uint32_t>("Color", kBraskCameraImageValues, Sim(0, 65535));
#define BRASK1_CAMERA_POWER_FIELD(DIR) P<std::uint16_t> CameraPower = DIR<std::uint16_t>("CameraPower", Sim(0, 1));
#define BRASK1_CAMERA_EXPOSURE_FIELD(DIR) \
    P<std::uint16_t> ExposureTime = DIR<std::uint16_t>("ExposureTime", Sim(0, 540));
#define BRASK1_CAMERA_GAIN_FIELD(DIR) P<std::uint16_t> CameraGain = DIR<std::uint16_t>("CameraGain", Sim(0, 319));

VELTO_COMMAND(Brask_1_CAIG_1, "CAIG", 1, BRASK1_CAMERA_IMAGE_FIELD)
VELTO_COMMAND(Brask_1_CAIG_2, "CAIG", 2, BRASK1_CAMERA_IMAGE_FIELD)
VELTO_COMMAND(Brask_1_CAIG_3, "CAIG", 3, BRASK1_CAMERA_POWER_FIELD(Recv))
VELTO_COMMAND(Brask_1_CAIS_3, "CAIS", 3, BRASK1_CAMERA_POWER_FIELD(Send))
VELTO_COMMAND(Brask_1_CAIG_4, "CAIG", 4, VELTO_CAMERA_ID_FIELD(Recv, CameraID))
VELTO_COMMAND(Brask_1_CAIS_4, "CAIS", 4, VELTO_CAMERA_ID_FIELD(Send, CameraID))
VELTO_COMMAND(Brask_1_CAIG_5, "CAIG", 5, VELTO_FINDER_CENTRE_FIELDS(Recv, 100))
VELTO_COMMAND(Brask_1_CAIS_5, "CAIS", 5, VELTO_FINDER_CENTRE_FIELDS(Send, 100))
VELTO_COMMAND(Brask_1_CAIG_8, "CAIG", 8, VELTO_CAMERA_ID_FIELD(Recv, CameraID_Ex))
VELTO_COMMAND(Brask_1_CAIS_8, "CAIS", 8, VELTO_CAMERA_ID_FIELD(Send, CameraID_Ex))
VELTO_COMMAND(Brask_1_CAIG_9, "CAIG", 9, BRASK1_CAMERA_EXPOSURE_FIELD(Recv))
VELTO_COMMAND(Brask_1_CAIS_9, "CAIS", 9, BRASK1_CAMERA_EXPOSURE_FIELD(Send))
VELTO_COMMAND(Brask_1_CAIG_10, "CAIG", 10, BRASK1_CAMERA_GAIN_FIELD(Recv))
VELTO_COMMAND(Brask_1_CAIS_10, "CAIS", 10, BRASK1_CAMERA_GAIN_FIELD(Send))
VELTO_COMMAND(Brask_1_CAIG_11, "CAIG", 11,
              P<std::uint16_t> CameraImageDataRow = Recv<std::uint16_t>("CameraImageDataRow", Sim(0, 640));
              P<std::uint16_t> CameraImageDataCol = Recv<std::uint16_t>("CameraImageDataCol", Sim(0, 640));)
