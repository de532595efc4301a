// Field groups of the identity commands that several instrument lines read
// alike: the product information ("INIG" 0), the version number ("INIG" 4)
// and the wavelength grid ("GEOG" 1), all received.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// Serial number (0..99999999), model name (32 bytes, zero-padded), receive-
// and packet-buffer sizes and response time.  The fields are 32-bit signed;
// the ranges refuse negative values.
#define VELTO_PRODUCT_INFO_FIELDS                                                              \
    P<std::int32_t> SerialNo = Recv<std::int32_t>("SerialNo", Sim(0, 99999999));               \
    S ProductName = RecvBytes("ProductName", 32);                                              \
    P<std::int32_t> ReceiveBufUpper = Recv<std::int32_t>("ReceiveBufUpper", Sim(24, 8192));    \
    P<std::int32_t> PacketBufUpper = Recv<std::int32_t>("PacketBufUpper", Sim(1, 9999));       \
    P<std::int32_t> ResponseTime = Recv<std::int32_t>("ResponseTime", Sim(0, 100000));

// Major (0..9), minor (0..99) and free (0..9999) part of the version.
#define VELTO_VERSION_FIELDS                                                    \
    P<std::uint32_t> VerMajor = Recv<std::uint32_t>("VerMajor", Sim(0, 9));     \
    P<std::uint32_t> VerMinor = Recv<std::uint32_t>("VerMinor", Sim(0, 99));    \
    P<std::uint32_t> VerFree = Recv<std::uint32_t>("VerFree", Sim(0, 9999));

// First and last wavelength, pitch and number of values, 16 bits each, with
// the ranges an instrument line gives them (SimRange{}: any value).
#define VELTO_WAVELENGTH_GRID_FIELDS(LOWER, UPPER, PITCH, COUNT)                      \
    P<std::uint16_t> WavelengthLower = Recv<std::uint16_t>("WavelengthLower", LOWER); \
    P<std::uint16_t> WavelengthUpper = Recv<std::uint16_t>("WavelengthUpper", UPPER); \
    P<std::uint16_t> WavelengthPitch = Recv<std::uint16_t>("WavelengthPitch", PITCH); \
    P<std::uint16_t> DataCount = Recv<std::uint16_t>("DataCount", COUNT);
