// Offline handlers of stored jobs that every family with the same command
// fields shares, and the key forms of a job's records:
//   job (JOB_0, JOB_9):             stem, job number          "JOB_0_JobName3"
//   step (JOB_1, JOB_2, JOB_3, JOB_5): stem, job, "-", step   "JOB_1_StepType1-12"
//   image row (JOB_4):              stem, job, image, "-", row, "-"
//                                                             "JOB_4_Color32-17-"
// A step's suffix has a separator between its two numbers, so no two
// job/step pairs share a key.  Responders read each reply field from its key
// (absent: left as constructed; out of range, unreadable or a list of
// another length: -9992); recorders write every sent field but the numbers
// that form the suffix, texts with all their bytes.
#pragma once

#include <string>
#include <string_view>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

// The suffixes of a job, a step and an image row.
template <class Command> std::string JobSuffix(const Command& c) { return RecordSuffix(c.JobNum->value); }
template <class Command> std::string JobStepSuffix(const Command& c) {
    return IndexSuffix({c.JobNum->value, c.StepNum->value});
}
// The row number field of an image-row command ("LineNum" or "row").
template <class Command> const auto& JobImageRowField(const Command& c) {
    if constexpr (requires { c.LineNum; })
        return c.LineNum;
    else
        return c.row;
}
template <class Command> std::string JobImageRowSuffix(const Command& c) {
    return ThreeNumberSuffix(c.JobNum->value, c.ImageNum->value, JobImageRowField(c)->value);
}

// "JOB_1_StepType" with a step's suffix: 0 an operation step, 1 a result step.
void WriteOfflineJobStepType(OfflineMap& map, std::string_view stepSuffix, int type);

// A step of one kind under its keys, then its step type.
template <class Command> void RecordOfflineJobStep(OfflineMap& map, const Command& c, int type) {
    const std::string suffix = JobStepSuffix(c);
    RecordToOfflineMap(map, c, suffix, {c.JobNum.get(), c.StepNum.get()});
    WriteOfflineJobStepType(map, suffix, type);
}

// Job header.
template <class Command> void Offline_JOBG_0(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobSuffix(c));
}
template <class Command> void Offline_JOBS_0(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, JobSuffix(c), {c.JobNum.get()});
}
// Step type (written by the step recorders).
template <class Command> void Offline_JOBG_1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
// One image row: the image's name and its 240 pixels.
template <class Command> void Offline_JOBG_4(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobImageRowSuffix(c));
}
template <class Command> void Offline_JOBS_4(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, JobImageRowSuffix(c), {c.JobNum.get(), c.ImageNum.get(), JobImageRowField(c).get()});
}
// A step's four button flags.
template <class Command> void Offline_JOBG_5(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBS_5(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, JobStepSuffix(c), {c.JobNum.get(), c.StepNum.get()});
}
// The job file identifier (written by the device operation itself).
template <class Command> void Offline_JOBG_9(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobSuffix(c));
}
// A result step under its "JOB_3_" keys, then its step type "1".
template <class Command> void Offline_JOBS_3(OfflineMap& map, const Command& c) { RecordOfflineJobStep(map, c, 1); }
