// Dorvo protocol 2: the target store for the target numbers 1 to 1000
// ("STVG" reads, "STVS" writes: the header without (2, write only) and with
// traceability (80), the warning level (8), the selected tolerance items
// (106)) and the sample store for the sample numbers 1 to 1700 ("VALG"
// reads, "VALS" writes: the header without (10, write only) and with
// traceability (15; no job fields), the spectra (100)).  The headers carry
// two measurement modes, the UV settings 0..2 and, for targets, the input
// attributes 0..2; the record traceability is Jekra's (JekraRecords.h:
// gloss table -1, UV-adjustment and diagnosis tables 0).
//
// Setters: the record numbers and every other field through
// SetCheckedScalar / SetCheckedArray with its declared range, DataName
// through SetText; the target header's Uuid through
// SetParamArray14_ExactSize, the sample header's through
// SetParamArray13_ExactSize; VALS_100 Ref1 / Ref2 through
// SetParamArray1_0To300 / SetParamArray2_0To300.
#pragma once

#include "Sensor/Dorvo/DorvoRecords.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SelectionLayout.h"

// ---- targets.
VELTO_COMMAND(Dorvo_2_STVS_2, "STVS", 2, DORVO_TARGET_HEADER_FIELDS(Send))
VELTO_COMMAND(Dorvo_2_STVG_80, "STVG", 80, DORVO_TARGET_HEADER_FIELDS(Recv) JEKRA_RECORD_TRACEABILITY_FIELDS(Recv))
VELTO_COMMAND(Dorvo_2_STVS_80, "STVS", 80, DORVO_TARGET_HEADER_FIELDS(Send) JEKRA_RECORD_TRACEABILITY_FIELDS(Send))
VELTO_COMMAND(Dorvo_2_STVG_8, "STVG", 8, VELTO_TARGET_WARNING_FIELDS(Recv, kDorvoTargetCount))
VELTO_COMMAND(Dorvo_2_STVS_8, "STVS", 8, VELTO_TARGET_WARNING_FIELDS(Send, kDorvoTargetCount))
VELTO_COMMAND(Dorvo_2_STVG_106, "STVG", 106, VELTO_TARGET_NO(kDorvoTargetCount) VELTO_SELECTION_INDEX_FIELDS(Recv))
VELTO_COMMAND(Dorvo_2_STVS_106, "STVS", 106, VELTO_TARGET_NO(kDorvoTargetCount) VELTO_SELECTION_INDEX_FIELDS(Send))

// ---- samples.
VELTO_COMMAND(Dorvo_2_VALS_10, "VALS", 10, DORVO_SAMPLE_HEADER_FIELDS(Send))
VELTO_COMMAND(Dorvo_2_VALG_15, "VALG", 15, DORVO_SAMPLE_HEADER_FIELDS(Recv) JEKRA_RECORD_TRACEABILITY_FIELDS(Recv))
VELTO_COMMAND(Dorvo_2_VALS_15, "VALS", 15, DORVO_SAMPLE_HEADER_FIELDS(Send) JEKRA_RECORD_TRACEABILITY_FIELDS(Send))
VELTO_COMMAND(Dorvo_2_VALG_100, "VALG", 100, DORVO_SAMPLE_SPECTRUM_FIELDS(Recv))
VELTO_COMMAND(Dorvo_2_VALS_100, "VALS", 100, DORVO_SAMPLE_SPECTRUM_FIELDS(Send))
