// The four job-step operations of a Lodrix device class, over its version's
// step and button-flag classes (PREFIX##JOBS_2 .. JOBG_5) and the shared
// step transfers: OP_FILL and RESULT_FILL are the member rows that fill a
// step; OP_CHECK(r) runs on an operation step before it is filled; an
// optional last argument OP_READ(r) runs on an operation step after it is
// read (a version that reports a condition the layout does not keep).
#pragma once

#include "Instrument/Nerro/JobStepFillers.h"

#define LODRIX_JOB_STEP_OPERATIONS(CLASS, PREFIX, OP_CHECK, OP_FILL, RESULT_FILL, ...)                            \
    void CLASS::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) { \
        nerro_job_steps::SaveJobStep<PREFIX##JOBS_2, PREFIX##JOBS_5, VeltoJobStepOperation>(                    \
            inJobNum, inStepNum, inOperation,                                                                    \
            [&](PREFIX##JOBS_2& c, const VeltoJobStepOperation& r) {                                             \
                OP_CHECK(r);                                                                                     \
                OP_FILL(*this, c, inJobNum, inStepNum, r);                                                       \
            },                                                                                                   \
            [this](PREFIX##JOBS_2& c) { Perform_JOBS_2(c); }, [this](PREFIX##JOBS_5& c) { Perform_JOBS_5(c); }); \
    }                                                                                                            \
    void CLASS::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {      \
        nerro_job_steps::LoadJobStep<PREFIX##JOBG_2, PREFIX##JOBG_5, VeltoJobStepOperation>(                    \
            inJobNum, inStepNum, outOperation, [this](PREFIX##JOBG_2& c) { Perform_JOBG_2(c); },                 \
            [this](PREFIX##JOBG_5& c) { Perform_JOBG_5(c); },                                                    \
            [this](const PREFIX##JOBG_2& c, VeltoJobStepOperation& r) {                                        \
                JOBG2ToJobStepOperation(c, r);                                                                   \
                __VA_OPT__(__VA_ARGS__(r);)                                                                      \
            });                                                                                                  \
    }                                                                                                            \
    void CLASS::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {          \
        nerro_job_steps::SaveJobStep<PREFIX##JOBS_3, PREFIX##JOBS_5, VeltoJobStepResult>(                       \
            inJobNum, inStepNum, inResult,                                                                       \
            [&](PREFIX##JOBS_3& c, const VeltoJobStepResult& r) { RESULT_FILL(*this, c, inJobNum, inStepNum, r); }, \
            [this](PREFIX##JOBS_3& c) { Perform_JOBS_3(c); }, [this](PREFIX##JOBS_5& c) { Perform_JOBS_5(c); }); \
    }                                                                                                            \
    void CLASS::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {               \
        nerro_job_steps::LoadJobStep<PREFIX##JOBG_3, PREFIX##JOBG_5, VeltoJobStepResult>(                       \
            inJobNum, inStepNum, outResult, [this](PREFIX##JOBG_3& c) { Perform_JOBG_3(c); },                    \
            [this](PREFIX##JOBG_5& c) { Perform_JOBG_5(c); },                                                    \
            [this](const PREFIX##JOBG_3& c, VeltoJobStepResult& r) {                                         \
                JOBG3ToJobStepResult(c, r, nerro_job_tables::JobIlluminantsOf(c));                               \
            });                                                                                          \
    }

// OP_CHECK of the versions without a step-condition check.
#define LODRIX_NO_STEP_CHECK(r) static_cast<void>(r)

// OP_READ of the versions whose operation step keeps no UV setting: the
// step reads back as none.
inline void LodrixStepWithoutUv(VeltoJobStepOperation& r) { r.meas_uv = -1; }
