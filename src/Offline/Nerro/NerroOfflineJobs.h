// The Nerro protocol-1 offline handlers of a job's operation and result
// steps, over the field layout (the Nerro_2_ and Nerro_3_ classes of the
// same fields call them as they stand).  A step's keys carry the job, "-"
// and the step ("JOB_2_ImageNum1-12"); the responders take each field's
// range from its declaration (-9992 outside it, for unreadable text and
// for a text longer than its byte field).  The job header, step type,
// image rows, button flags and result-step recorder are the shared
// handlers of Offline/OfflineJobs.h.
#pragma once

#include "Offline/OfflineJobs.h"
#include "Offline/OfflineMap.h"

// Every field of an operation step, texts with all their bytes, then its
// step type "0".
template <class Command> void Offline_JOBS_2_Nerro1(OfflineMap& map, const Command& c) {
    RecordOfflineJobStep(map, c, 0);
}
template <class Command> void Offline_JOBG_2_Nerro1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_3_Nerro1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
