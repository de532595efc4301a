// Lodrix protocol 3: the job steps ("JOBG" reads, "JOBS" writes): the
// operation step (2; no measurement mode, UV settings 0..3,
// DispCondTargetNo 0..1100 with 0 for none), the result step (3; item
// codes -41..31), the step's button flags (5) and the job file identifier
// (9, exactly 16 bytes).  Jobs are numbered 0..4, steps 0..19; the device
// operations check what they fill.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, the texts through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Lodrix/Lodrix3Conditions.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"

#define LODRIX3_JOB_OPERATION_FIELDS(DIR) \
    VELTO_JOB_OPERATION_FIELDS_WITHOUT_MODE(DIR, kLodrix3UvMax, Sim(0, kLodrix3TargetCount))
#define LODRIX3_JOB_RESULT_FIELDS(DIR) VELTO_JOB_RESULT_FIELDS(DIR, kLodrix3CustomMin, kLodrix3CustomMax)

VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBG_2, "JOBG", 2, LODRIX3_JOB_OPERATION_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBS_2, "JOBS", 2, LODRIX3_JOB_OPERATION_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBG_3, "JOBG", 3, LODRIX3_JOB_RESULT_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBS_3, "JOBS", 3, LODRIX3_JOB_RESULT_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBG_5, "JOBG", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBS_5, "JOBS", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBG_9, "JOBG", 9, VELTO_JOB_NO VELTO_JOB_FILE_ID_FIELD(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_JOBS_9, "JOBS", 9, VELTO_JOB_NO VELTO_JOB_FILE_ID_FIELD(Send))
