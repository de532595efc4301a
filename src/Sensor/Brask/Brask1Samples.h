// Brask protocol-1 samples ("VALG" reads, "VALS" writes; samples 1..5000,
// relating to targets 0..1100, 0: none): the count of stored samples (1;
// the instrument holds at most 5000), the header (10, write only; no UV
// setting, two measurement modes), one spectrum checked but never sent
// (11), the job link (12), the header with job link and traceability (15;
// the diagnosis table a signed 16-bit number 0..1000, gloss and
// UV-adjustment tables -1 and 0 only) and the two spectra (100; 31 values
// each, -10..250).
//
// Setters: the header's Uuid through SetParamArray12_ExactSize; VALS_100
// Ref1 / Ref2 through SetParamArray1_M10To250 / SetParamArray2_M10To250;
// every other field through SetCheckedScalar / SetCheckedArray with its
// declared range, the texts through SetText.
#pragma once

#include <cstdint>

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

#define BRASK1_SAMPLE_HEADER_FIELDS(DIR) \
    VELTO_SAMPLE_HEADER_FIELDS_WITHOUT_UV(DIR, kBraskSampleCount, 0, kBraskTargetCount, kBraskMeasModeMax)
#define BRASK1_SAMPLE_RECORD_FIELDS(DIR) \
    BRASK1_SAMPLE_HEADER_FIELDS(DIR) VELTO_SAMPLE_JOB_FIELDS(DIR) BRASK1_RECORD_TRACEABILITY_FIELDS(DIR)
#define BRASK1_SAMPLE_SPECTRUM_FIELDS(DIR) \
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS_RANGE(DIR, kBraskSampleCount, kBraskSpectrumPoints, kBraskSpectrumRange)

VELTO_COMMAND(Brask_1_VALG_1, "VALG", 1,
              P<std::uint16_t> SavedCount = Recv<std::uint16_t>("SavedCount", Sim(0, kBraskSampleCount));
              P<std::uint16_t> SavedCountLimit = Recv<std::uint16_t>("SavedCountLimit", Sim(kBraskSampleCount, kBraskSampleCount));)
VELTO_COMMAND(Brask_1_VALS_10, "VALS", 10, BRASK1_SAMPLE_HEADER_FIELDS(Send))
VELTO_COMMAND(Brask_1_VALS_11, "VALS", 11,
              VELTO_SAMPLE_NO(kBraskSampleCount) VELTO_DATA_TYPE
              A<float> Ref = SendArray<float>("Ref", kBraskSpectrumPoints, kBraskSpectrumRange);)
VELTO_COMMAND(Brask_1_VALS_12, "VALS", 12, VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kBraskSampleCount))
VELTO_COMMAND(Brask_1_VALG_15, "VALG", 15, BRASK1_SAMPLE_RECORD_FIELDS(Recv))
VELTO_COMMAND(Brask_1_VALS_15, "VALS", 15, BRASK1_SAMPLE_RECORD_FIELDS(Send))
VELTO_COMMAND(Brask_1_VALG_100, "VALG", 100, BRASK1_SAMPLE_SPECTRUM_FIELDS(Recv))
VELTO_COMMAND(Brask_1_VALS_100, "VALS", 100, BRASK1_SAMPLE_SPECTRUM_FIELDS(Send))
