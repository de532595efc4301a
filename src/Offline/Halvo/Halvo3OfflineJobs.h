// The Halvo protocol-3 offline handlers of the operation and result steps
// of a job (the Halvo layout of JOBG/JOBS_2 and _3); the job header, step
// type, image rows, button flags and file identifier are answered by the
// shared handlers of Offline/OfflineJobs.h.  A step's keys carry the job,
// "-" and the step ("JOB_2_Comment2-5").
#pragma once

#include "Offline/OfflineJobs.h"
#include "Offline/OfflineMap.h"
#include "Sensor/Halvo/Halvo3Jobs.h"

// Each reply field from its key, checked against its field's range.
void Offline_JOBG_2_Halvo3(const OfflineMap& map, Halvo_3_JOBG_2& c);
void Offline_JOBG_3_Halvo3(const OfflineMap& map, Halvo_3_JOBG_3& c);
// Every content field under its key, then "JOB_1_StepType" of the step:
// "0" for an operation step, "1" for a result step.  The keys of the other
// kind a step held before stay.
void Offline_JOBS_2_Halvo3(OfflineMap& map, const Halvo_3_JOBS_2& c);
void Offline_JOBS_3_Halvo3(OfflineMap& map, const Halvo_3_JOBS_3& c);
