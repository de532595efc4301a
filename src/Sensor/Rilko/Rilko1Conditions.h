// Rilko protocol 1: the measurement conditions ("MCNG" reads, "MCNS"
// writes one 16-bit code): type (1, 0..1), area (2, instrument codes
// 0..3), specular component (3, write only, 0..2), mode (4, 0..1), UV
// condition (19, 0..10), mask detection (24, 0..1) and the output of
// negative reference values (25, 0 output, 1 not); the writes of 24 and 25
// store any value.  "MSCG" 15 reads the traceability references of the
// latest measurement: the calibration (0 white, 1 user), its table (0
// only), the gloss table (-1 none, 0), the UV-calibration table (0..96) and
// the diagnosis record (signed 16 bits, 0..1000).
//
// Setters: every field through SetCheckedScalar with its declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

VELTO_COMMAND(Rilko_1_MCNG_1, "MCNG", 1, P<std::uint16_t> MeasCondType = Recv<std::uint16_t>("MeasCondType", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_MCNS_1, "MCNS", 1, P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_MCNG_2, "MCNG", 2, P<std::uint16_t> MeasCondArea = Recv<std::uint16_t>("MeasCondArea", Sim(0, 3));)
VELTO_COMMAND(Rilko_1_MCNS_2, "MCNS", 2, P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 3));)
VELTO_COMMAND(Rilko_1_MCNS_3, "MCNS", 3,
              P<std::uint16_t> MeasCondGeometry = Send<std::uint16_t>("MeasCondGeometry", Sim(0, 2));)
VELTO_COMMAND(Rilko_1_MCNG_4, "MCNG", 4, VELTO_MEAS_COND_MODE_FIELD(Recv, 1))
VELTO_COMMAND(Rilko_1_MCNS_4, "MCNS", 4, VELTO_MEAS_COND_MODE_FIELD(Send, 1))
VELTO_COMMAND(Rilko_1_MCNG_19, "MCNG", 19, VELTO_MEAS_COND_UV_FIELD(Recv, 10))
VELTO_COMMAND(Rilko_1_MCNS_19, "MCNS", 19, VELTO_MEAS_COND_UV_FIELD(Send, 10))
VELTO_COMMAND(Rilko_1_MCNG_24, "MCNG", 24,
              P<std::uint16_t> MeasCondDetectMask = Recv<std::uint16_t>("MeasCondDetectMask", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_MCNS_24, "MCNS", 24, P<std::uint16_t> MeasCondDetectMask = Send<std::uint16_t>("MeasCondDetectMask");)
VELTO_COMMAND(Rilko_1_MCNG_25, "MCNG", 25,
              P<std::uint16_t> MeasCondRefOutputType = Recv<std::uint16_t>("MeasCondRefOutputType", Sim(0, 1));)
VELTO_COMMAND(Rilko_1_MCNS_25, "MCNS", 25,
              P<std::uint16_t> MeasCondRefOutputType = Send<std::uint16_t>("MeasCondRefOutputType");)

VELTO_COMMAND(Rilko_1_MSCG_15, "MSCG", 15,
              VELTO_MEAS_TRACEABILITY_FIELDS_CAL_TYPED(Recv, Sim(0, 0), Sim(-1, 0), Sim(0, 96), std::int16_t, Sim(0, 1000)))
