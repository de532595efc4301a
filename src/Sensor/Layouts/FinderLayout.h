// Field groups of the finder-camera commands ("CAIG" reads, "CAIS" writes)
// that the camera-equipped instrument lines share: the identity strings
// (variants 4 and 8), the finder-centre offset (5) and the lists of four
// points (the mask-marking start points 6, the image-correction corners 7).
// A reading and a writing class declare the same group with DIR Recv or
// Send.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// An identity text NAME ("CameraID", "CameraID_Ex"): 20 bytes, zero-padded,
// set through SetText.
#define VELTO_CAMERA_ID_FIELD(DIR, NAME) S NAME = DIR##Bytes(#NAME, 20);

// The offset of the finder centre, -HI..HI each way.
#define VELTO_FINDER_CENTRE_FIELDS(DIR, HI)                                   \
    P<std::int8_t> CameraPosX = DIR<std::int8_t>("CameraPosX", Sim(-HI, HI)); \
    P<std::int8_t> CameraPosY = DIR<std::int8_t>("CameraPosY", Sim(-HI, HI));

// Four points, x in X and y in Y, each coordinate 0..HI.
#define VELTO_FINDER_POINT_FIELDS(DIR, X, Y, HI)                         \
    A<std::uint16_t> X = DIR##Array<std::uint16_t>(#X, 4, Sim(0, HI));   \
    A<std::uint16_t> Y = DIR##Array<std::uint16_t>(#Y, 4, Sim(0, HI));

// The target mask the finder detected, as the instrument's code 0..HI.
#define VELTO_TARGET_MASK_FIELD(DIR, HI) P<std::uint16_t> TargetMask = DIR<std::uint16_t>("TargetMask", Sim(0, HI));
