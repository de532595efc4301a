// Brask protocol-1 job steps ("JOBG" reads, "JOBS" writes; jobs 0..4,
// steps 0..19): the measurement step (2: comment, image, geometry and
// measuring area, averaging counts, data name and the related target
// 0..1100), the result step (3: geometry, observers, illuminant codes
// 0..24 and 0..25, seven colour-index codes -44..32) and the step's four
// buttons (5, 0..1 each); and the trigger request ("COMG" 4 reads it, 1
// while a request is pending; "COMS" 4, without fields, clears it).
//
// Setters: the seven index codes of a result step through
// JobResultIndexSetters (Brask1CustomIndex.h); every other field through
// SetCheckedScalar with its declared range, Comment and DataName through
// SetText.
#pragma once

#include <cstdint>

#include "Sensor/Brask/Brask1CustomIndex.h"
#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/JobStepLayout.h"

#define BRASK1_JOB_OPERATION_FIELDS(DIR) VELTO_JOB_OPERATION_FIELDS_GEOMETRY_AREA(DIR, Sim(0, kBraskTargetCount))
#define BRASK1_JOB_RESULT_FIELDS(DIR) \
    VELTO_JOB_RESULT_FIELDS_ILLUMINANTS(DIR, kBraskDispIll1Max, kBraskDispIll2Max, kBraskCustomMin, kBraskCustomMax)

VELTO_COMMAND(Brask_1_JOBG_2, "JOBG", 2, BRASK1_JOB_OPERATION_FIELDS(Recv))
VELTO_COMMAND(Brask_1_JOBS_2, "JOBS", 2, BRASK1_JOB_OPERATION_FIELDS(Send))
VELTO_COMMAND(Brask_1_JOBG_3, "JOBG", 3, BRASK1_JOB_RESULT_FIELDS(Recv))
VELTO_COMMAND(Brask_1_JOBS_3, "JOBS", 3, BRASK1_JOB_RESULT_FIELDS(Send))
VELTO_COMMAND(Brask_1_JOBG_5, "JOBG", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Recv))
VELTO_COMMAND(Brask_1_JOBS_5, "JOBS", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Send))

VELTO_COMMAND(Brask_1_COMG_4, "COMG", 4, P<std::uint16_t> TriggerRequest = Recv<std::uint16_t>("TriggerRequest");)
VELTO_COMMAND(Brask_1_COMS_4, "COMS", 4, )
