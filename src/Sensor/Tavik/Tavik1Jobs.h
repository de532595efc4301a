// Tavik job steps ("JOBG" reads, "JOBS" writes), jobs 0..4, steps 0..19:
// the measurement step (2; the geometry is the step's only measurement
// condition, no area; DispCondTargetNo 0..1100), the result step (3; the
// Brask step: illuminants 0..24 and 0..25, seven colour-index codes
// -44..32) and the step's buttons (5; 0..1 each, both directions).
//
// Setters: the seven index codes of a result step through
// JobResultIndexSetters (Brask1CustomIndex.h); every other field through
// SetCheckedScalar with its declared range (checked on the full value:
// JobNum 65540 is refused), Comment and DataName through SetText.
#pragma once

#include "Sensor/Brask/Brask1Jobs.h"
#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/JobStepLayout.h"

#define TAVIK1_JOB_OPERATION_FIELDS(DIR) VELTO_JOB_OPERATION_FIELDS_GEOMETRY_ONLY(DIR, Sim(0, kBraskTargetCount))

VELTO_COMMAND(Tavik_1_JOBG_2, "JOBG", 2, TAVIK1_JOB_OPERATION_FIELDS(Recv))
VELTO_COMMAND(Tavik_1_JOBS_2, "JOBS", 2, TAVIK1_JOB_OPERATION_FIELDS(Send))
VELTO_COMMAND(Tavik_1_JOBG_3, "JOBG", 3, BRASK1_JOB_RESULT_FIELDS(Recv))
VELTO_COMMAND(Tavik_1_JOBS_3, "JOBS", 3, BRASK1_JOB_RESULT_FIELDS(Send))
VELTO_COMMAND(Tavik_1_JOBG_5, "JOBG", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Recv))
VELTO_COMMAND(Tavik_1_JOBS_5, "JOBS", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Send))
