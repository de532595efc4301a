// Dorvo protocol 1: the sample store for the sample numbers 1 to 1700,
// relating to targets 1 to 1000 ("VALG" reads, "VALS" writes): the header
// (10) and the spectra (100, 31 values each).  The field groups are those of
// Layouts/RecordFieldLayout.h with two measurement modes and the UV
// settings 0..2.
//
// Setters: SampleNo, LinkTargetNo and every other field through
// SetCheckedScalar with its declared range, DataName through SetText; Uuid
// through SetParamArray13_ExactSize; VALS_100 Ref1 / Ref2 through
// SetParamArray1_0To300 / SetParamArray2_0To300.
#pragma once

#include "Sensor/Dorvo/DorvoRecords.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

VELTO_COMMAND(Dorvo_1_VALG_10, "VALG", 10, DORVO_SAMPLE_HEADER_FIELDS(Recv))
VELTO_COMMAND(Dorvo_1_VALS_10, "VALS", 10, DORVO_SAMPLE_HEADER_FIELDS(Send))
VELTO_COMMAND(Dorvo_1_VALG_100, "VALG", 100, DORVO_SAMPLE_SPECTRUM_FIELDS(Recv))
VELTO_COMMAND(Dorvo_1_VALS_100, "VALS", 100, DORVO_SAMPLE_SPECTRUM_FIELDS(Send))
