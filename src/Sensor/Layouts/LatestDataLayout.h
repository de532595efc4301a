// The latest-data read ("MSCG" 100) of the camera-model lines with a UV
// filter and two measurement types: the UV condition (0 for the SCI and
// SCE spectra of type 0, 1 for the spectrum of type 1) and the trigger
// flag sent, the two 39-point spectra received (each value -10..300).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_TWO_SPECTRA_LATEST_DATA_FIELDS                                      \
    P<std::uint16_t> MeasCondUV = Send<std::uint16_t>("MeasCondUV", Sim(0, 1));   \
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));     \
    A<float> Ref1 = RecvArray<float>("Ref1", 39, Sim(-10, 300));                  \
    A<float> Ref2 = RecvArray<float>("Ref2", 39, Sim(-10, 300));
