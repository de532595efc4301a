// The bodies of the job header and job step operations that every family
// with the shared job field layout runs over its own command classes
// (Instrument/Halvo/HalvoJobSupport.h holds the field routines they use).
// Each command goes out through the caller's `send`, so the family's own
// sender rule holds:
//
//   job_support::ClearJobInfo<Nerro_1_JOBS_6>(inJobNum, [this](Nerro_1_JOBS_6& c) { Perform_JOBS_6(c); });
//
// A write checks everything it sends before its first command goes out.
#pragma once

#include <functional>

#include "Instrument/Halvo/HalvoJobSupport.h"

namespace job_support {

// ------------------------------------------------------------- the header

// JOBS_6: the job number, then the command.
template <class Command, class Send> void ClearJobInfo(int job, Send&& send) {
    Command command;
    SetJob(command, job);
    send(command);
}

// JOBS_0: a record (-9992 without), the header filled by FillJobInfo.
template <class Command, class Send> void SetJobInfo(int job, const VeltoJobInfo* info, Send&& send) {
    CheckRecord(info);
    Command command;
    FillJobInfo(command, job, *info);
    send(command);
}

// JOBG_0: a record (-9992 without), the reply read by ReadJobInfo.
template <class Command, class Send> void GetJobInfo(int job, VeltoJobInfo* out, Send&& send) {
    CheckRecord(out);
    Command command;
    SetJob(command, job);
    send(command);
    ReadJobInfo(command, *out);
}

// JOBG_1: the step type, 0 or 1 (-9952 for another byte).
template <class Command, class Send> void GetJobStepType(int job, int stepNo, int* out, Send&& send) {
    CheckRecord(out);
    Command command;
    SetJobStep(command, job, stepNo);
    send(command);
    *out = Flags().ToInterface(command.StepType->value);
}

// ------------------------------------------------------ the step transfers
// The job-step save and load over a family's step and button-flag classes.
// A save fills the step (fill, after any check of the class) and the four
// button flags before the step goes out; a load sends both requests, then
// reads the step (read) and the flags.
template <class Step, class Flags, class Record>
void SaveJobStep(int job, int stepNo, const Record* in, const std::function<void(Step&, const Record&)>& fill,
                 const std::function<void(Step&)>& sendStep, const std::function<void(Flags&)>& sendFlags) {
    CheckRecord(in);
    Step step;
    fill(step, *in);
    Flags flags;
    FillStepFlags(flags, job, stepNo, *in);
    sendStep(step);
    sendFlags(flags);
}

template <class Step, class Flags, class Record>
void LoadJobStep(int job, int stepNo, Record* out, const std::function<void(Step&)>& sendStep,
                 const std::function<void(Flags&)>& sendFlags, const std::function<void(const Step&, Record&)>& read) {
    CheckRecord(out);
    Step step;
    SetJobStep(step, job, stepNo);
    Flags flags;
    SetJobStep(flags, job, stepNo);
    sendStep(step);
    sendFlags(flags);
    read(step, *out);
    ReadStepFlags(flags, *out);
}

}  // namespace job_support
