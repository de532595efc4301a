// Jekra job steps ("JOBG" reads, "JOBS" writes), one layout per variant in
// every protocol version that has it, with the version's bounds: the
// operation step (2; versions 1 and 3; the geometry is the step's only
// measurement condition; DispCondTargetNo 1..1000 in version 1, 0..1100 in
// version 3), the result step (3; versions 1, 3 and 5; item codes -31..29 in
// version 1, -39..29 in versions 3 and 5; illuminants 0..13/0..14, in
// version 5 0..22/0..23), the step's buttons (5; versions 1, 3 and 5; the
// write stores any byte, the instrument restricts it) and the job file
// identifier (9; version 3, exactly 16 bytes).  Jobs 0..4, steps 0..19.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, Comment and DataName through SetText; the seven result
// items of a version-5 result step through JekraCustomItemSetters (entry k
// sets item k + 1, -39..29).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/JobStepLayout.h"

inline constexpr int kJekra1CustomMin = -31;
inline constexpr int kJekra3CustomMin = -39;
inline constexpr int kJekraCustomMax = 29;

#define JEKRA1_JOB_OPERATION_FIELDS(DIR) VELTO_JOB_OPERATION_FIELDS_GEOMETRY_ONLY(DIR, Sim(1, kJekra1TargetCount))
#define JEKRA3_JOB_OPERATION_FIELDS(DIR) VELTO_JOB_OPERATION_FIELDS_GEOMETRY_ONLY(DIR, Sim(0, kJekra3TargetCount))
#define JEKRA1_JOB_RESULT_FIELDS(DIR) VELTO_JOB_RESULT_FIELDS(DIR, kJekra1CustomMin, kJekraCustomMax)
#define JEKRA3_JOB_RESULT_FIELDS(DIR) VELTO_JOB_RESULT_FIELDS(DIR, kJekra3CustomMin, kJekraCustomMax)
#define JEKRA5_JOB_RESULT_FIELDS(DIR) VELTO_JOB_RESULT_FIELDS_PROTOCOL5(DIR, kJekra3CustomMin, kJekraCustomMax)
#define JEKRA_JOB_STEP_ENABLE_READ_FIELDS VELTO_JOB_STEP_ENABLE_FIELDS(Recv)
#define JEKRA_JOB_STEP_ENABLE_WRITE_FIELDS VELTO_JOB_STEP_ENABLE_FIELDS_RANGE(Send, SimRange{})

// ---- operation step.
VELTO_COMMAND(Jekra_1_JOBG_2, "JOBG", 2, JEKRA1_JOB_OPERATION_FIELDS(Recv))
VELTO_COMMAND(Jekra_1_JOBS_2, "JOBS", 2, JEKRA1_JOB_OPERATION_FIELDS(Send))
VELTO_COMMAND(Jekra_3_JOBG_2, "JOBG", 2, JEKRA3_JOB_OPERATION_FIELDS(Recv))
VELTO_COMMAND(Jekra_3_JOBS_2, "JOBS", 2, JEKRA3_JOB_OPERATION_FIELDS(Send))

// ---- result step.
VELTO_COMMAND(Jekra_1_JOBG_3, "JOBG", 3, JEKRA1_JOB_RESULT_FIELDS(Recv))
VELTO_COMMAND(Jekra_1_JOBS_3, "JOBS", 3, JEKRA1_JOB_RESULT_FIELDS(Send))
VELTO_COMMAND(Jekra_3_JOBG_3, "JOBG", 3, JEKRA3_JOB_RESULT_FIELDS(Recv))
VELTO_COMMAND(Jekra_3_JOBS_3, "JOBS", 3, JEKRA3_JOB_RESULT_FIELDS(Send))
VELTO_COMMAND(Jekra_5_JOBG_3, "JOBG", 3, JEKRA5_JOB_RESULT_FIELDS(Recv))
VELTO_COMMAND(Jekra_5_JOBS_3, "JOBS", 3, JEKRA5_JOB_RESULT_FIELDS(Send))

// ---- step buttons.
VELTO_COMMAND(Jekra_1_JOBG_5, "JOBG", 5, JEKRA_JOB_STEP_ENABLE_READ_FIELDS)
VELTO_COMMAND(Jekra_1_JOBS_5, "JOBS", 5, JEKRA_JOB_STEP_ENABLE_WRITE_FIELDS)
VELTO_COMMAND(Jekra_3_JOBG_5, "JOBG", 5, JEKRA_JOB_STEP_ENABLE_READ_FIELDS)
VELTO_COMMAND(Jekra_3_JOBS_5, "JOBS", 5, JEKRA_JOB_STEP_ENABLE_WRITE_FIELDS)
VELTO_COMMAND(Jekra_5_JOBG_5, "JOBG", 5, JEKRA_JOB_STEP_ENABLE_READ_FIELDS)
VELTO_COMMAND(Jekra_5_JOBS_5, "JOBS", 5, JEKRA_JOB_STEP_ENABLE_WRITE_FIELDS)

// ---- job file identifier.
VELTO_COMMAND(Jekra_3_JOBG_9, "JOBG", 9, VELTO_JOB_NO VELTO_JOB_FILE_ID_FIELD(Recv))
VELTO_COMMAND(Jekra_3_JOBS_9, "JOBS", 9, VELTO_JOB_NO VELTO_JOB_FILE_ID_FIELD(Send))

// The setters of the seven result items (fields 7 to 13 of a result step):
// entry k sets item k + 1.
using JekraCheckedSetter = void (InstrumentCommand::*)(std::int64_t);
inline constexpr JekraCheckedSetter JekraCustomItemSetters[7] = {
    &InstrumentCommand::SetParam7_M39To29,  &InstrumentCommand::SetParam8_M39To29,
    &InstrumentCommand::SetParam9_M39To29,  &InstrumentCommand::SetParam10_M39To29,
    &InstrumentCommand::SetParam11_M39To29, &InstrumentCommand::SetParam12_M39To29,
    &InstrumentCommand::SetParam13_M39To29,
};
