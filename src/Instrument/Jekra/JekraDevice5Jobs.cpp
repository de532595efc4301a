// JekraDevice5 job result steps: the shared step transfers over the
// protocol-5 step class and its button flags, filled by the shared
// result-step routine with the protocol-5 display illuminants (1..23 as
// 0..22, 0..23) and the class's own item setters (JekraCustomItemSetters,
// -39..29), read back by the protocol-5 reader.  The result items go
// through the inherited item converters.  Every check runs before the
// first command.
#include "Instrument/Jekra/JekraDevice5.h"
#include "Instrument/Nerro/NerroJobStepFillers.h"

// The filler row of the protocol-5 result step.
NERRO_DEFINE_JOB_RESULT_FILLER(JekraJobStepResultToJOBS3V5, kJekra3CustomMin, kJekraCustomMax,
                               NerroDevice::JobDisplayIlluminants::Protocol5, JekraCustomItemSetters)

void JekraDevice5::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    nerro_job_steps::SaveJobStep<Jekra_5_JOBS_3, Jekra_5_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Jekra_5_JOBS_3& c, const VeltoJobStepResult& r) {
            JekraJobStepResultToJOBS3V5(*this, c, inJobNum, inStepNum, r);
        },
        [this](Jekra_5_JOBS_3& c) { Perform_JOBS_3(c); }, [this](Jekra_5_JOBS_5& c) { Perform_JOBS_5(c); });
}

void JekraDevice5::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    nerro_job_steps::LoadJobStep<Jekra_5_JOBG_3, Jekra_5_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Jekra_5_JOBG_3& c) { Perform_JOBG_3(c); },
        [this](Jekra_5_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Jekra_5_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResultV5(c, r); });
}
