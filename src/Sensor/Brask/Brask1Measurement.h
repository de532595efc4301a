// Brask protocol-1 measurement condition and latest measurement: the
// reference output type ("MCNG"/"MCNS" 25, 0..1: 0 while the output-minus
// switch is on), the traceability of the latest measurement ("MSCG" 15:
// calibration, its table, no gloss (-1) or UV-adjustment (0) table, the
// diagnosis record 0..1000 as a signed 16-bit number) and its SCI and SCE
// spectra ("MSCG" 100, read for the trigger-data flag; 31 values each,
// -10..250).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range.
#pragma once

#include <cstdint>

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

#define BRASK1_REF_OUTPUT_TYPE_FIELD(DIR) \
    P<std::uint16_t> MeasCondRefOutputType = DIR<std::uint16_t>("MeasCondRefOutputType", Sim(0, 1));

VELTO_COMMAND(Brask_1_MCNG_25, "MCNG", 25, BRASK1_REF_OUTPUT_TYPE_FIELD(Recv))
VELTO_COMMAND(Brask_1_MCNS_25, "MCNS", 25, BRASK1_REF_OUTPUT_TYPE_FIELD(Send))
VELTO_COMMAND(Brask_1_MSCG_15, "MSCG", 15, BRASK1_MEAS_TRACEABILITY_FIELDS(Recv))
VELTO_COMMAND(Brask_1_MSCG_100, "MSCG", 100,
              P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));
              VELTO_SPECTRUM_PAIR_FIELDS_RANGE(Recv, kBraskSpectrumPoints, kBraskSpectrumRange))
