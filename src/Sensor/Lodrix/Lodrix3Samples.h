// Lodrix protocol 3: the sample store for the sample numbers 1 to 5100,
// relating to targets 0 to 1100 (0: no target) ("VALG" reads, "VALS"
// writes): the header (10), the header with job link and traceability
// (15), the job link alone (12), the spectra (100, no gloss value) and one
// spectrum (11) behind a reserved word.  The field groups are those of
// Layouts/RecordFieldLayout.h with two measurement modes and four UV
// settings; the traceability is Lodrix3Traceability.h's.
//
// Setters: SampleNo 1..5100, LinkTargetNo 0..1100 and every other field
// through SetCheckedScalar / SetCheckedArray with its declared range (Uuid
// and JobID exactly 16 values, the spectra 39), the texts through SetText;
// VALS_11 Ref through SetParamArray2_0To300.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "Sensor/Lodrix/Lodrix3Conditions.h"
#include "Sensor/Lodrix/Lodrix3Traceability.h"

#define LODRIX3_SAMPLE_HEADER_FIELDS(DIR)                                                            \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, kLodrixSampleCount, 0, kLodrix3TargetCount, kLodrixMeasModeMax, \
                                      kLodrix3UvMax)

VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALS_10, "VALS", 10, LODRIX3_SAMPLE_HEADER_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALG_15, "VALG", 15,
                           LODRIX3_SAMPLE_HEADER_FIELDS(Recv) VELTO_SAMPLE_JOB_FIELDS(Recv)
                               LODRIX3_RECORD_TRACEABILITY_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALS_15, "VALS", 15,
                           LODRIX3_SAMPLE_HEADER_FIELDS(Send) VELTO_SAMPLE_JOB_FIELDS(Send)
                               LODRIX3_RECORD_TRACEABILITY_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALS_12, "VALS", 12, VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kLodrixSampleCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALG_100, "VALG", 100, VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Recv, kLodrixSampleCount, 39))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALS_100, "VALS", 100, VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Send, kLodrixSampleCount, 39))

// One spectrum of a sample; the reserved word travels as given.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_VALS_11, "VALS", 11,
                           VELTO_SAMPLE_NO(kLodrixSampleCount) P<std::uint16_t> Reserved = Send<std::uint16_t>("Reserved");
                           A<float> Ref = SendArray<float>("Ref", 39, Sim(0, 300));)
