// LodrixDevice5 job result steps: the shared step transfers over the
// protocol-5 step class and its button flags, filled by the shared
// result-step routine with the protocol-5 display illuminants (1..23 as
// 0..22, 0..23) and the class's own item setters (JobResultCustomSetters,
// -41..31), read back by the protocol-5 reader.  The result items go
// through the inherited protocol-3 item converters; the operation steps
// are LodrixDevice3's.  Every check runs before the first command.
#include "Instrument/Lodrix/LodrixDevice5.h"
#include "Instrument/Nerro/NerroJobStepFillers.h"

// The filler row of the protocol-5 result step.
NERRO_DEFINE_JOB_RESULT_FILLER(LodrixJobStepResultToJOBS3V5, -41, 31, NerroDevice::JobDisplayIlluminants::Protocol5,
                               JobResultCustomSetters)

void LodrixDevice5::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    nerro_job_steps::SaveJobStep<Lodrix_5_JOBS_3, Lodrix_5_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Lodrix_5_JOBS_3& c, const VeltoJobStepResult& r) {
            LodrixJobStepResultToJOBS3V5(*this, c, inJobNum, inStepNum, r);
        },
        [this](Lodrix_5_JOBS_3& c) { Perform_JOBS_3(c); }, [this](Lodrix_5_JOBS_5& c) { Perform_JOBS_5(c); });
}

void LodrixDevice5::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    nerro_job_steps::LoadJobStep<Lodrix_5_JOBG_3, Lodrix_5_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Lodrix_5_JOBG_3& c) { Perform_JOBG_3(c); },
        [this](Lodrix_5_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Lodrix_5_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResultV5(c, r); });
}
