// Brask protocol-1 target headers ("STVG" reads, "STVS" writes; targets
// 1..1100): the header (2, write only; no UV setting, two measurement
// modes, the information bits 0..63), the header with the traceability of
// the measurement it was made from (80; the diagnosis table a signed
// 16-bit number 0..1000, gloss and UV-adjustment tables -1 and 0 only) and
// the warning level (8, 0..100).  A header is always read with variant 80.
//
// Setters: the header's Uuid through SetParamArray13_ExactSize; every other
// field through SetCheckedScalar / SetCheckedArray with its declared range,
// DataName through SetText.
#pragma once

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

#define BRASK1_TARGET_HEADER_FIELDS(DIR) \
    VELTO_TARGET_HEADER_FIELDS_WITHOUT_UV(DIR, kBraskTargetCount, kBraskMeasModeMax, Sim(0, 63))

VELTO_COMMAND(Brask_1_STVS_2, "STVS", 2, BRASK1_TARGET_HEADER_FIELDS(Send))
VELTO_COMMAND(Brask_1_STVG_80, "STVG", 80, BRASK1_TARGET_HEADER_FIELDS(Recv) BRASK1_RECORD_TRACEABILITY_FIELDS(Recv))
VELTO_COMMAND(Brask_1_STVS_80, "STVS", 80, BRASK1_TARGET_HEADER_FIELDS(Send) BRASK1_RECORD_TRACEABILITY_FIELDS(Send))
VELTO_COMMAND(Brask_1_STVG_8, "STVG", 8, VELTO_TARGET_WARNING_FIELDS(Recv, kBraskTargetCount))
VELTO_COMMAND(Brask_1_STVS_8, "STVS", 8, VELTO_TARGET_WARNING_FIELDS(Send, kBraskTargetCount))
