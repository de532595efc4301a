// LodrixDevice job steps: the operation and result steps over the
// protocol-1 step classes, each with its four button flags, filled by the
// shared step fillers with the protocol-1 member rows; the step UV table is
// NerroDevice's (meas_uv 0, 1), the result items go through the protocol-1
// index-item table.  Every check runs before the first command; every
// command is traced.
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Nerro/NerroJobStepFillers.h"

using namespace job_support;
using namespace nerro_job_tables;

// ---------------------------------------------------------------- converters
void LodrixDevice::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                    const VeltoJobStepResult* record) {
    ResultItemToCode(Lodrix1IndexItemTable(), item, code, record);
}
void LodrixDevice::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    ResultItemFromCode(Lodrix1IndexItemTable(), item, code, record);
}

// ----------------------------------------------------------- operation steps
void LodrixDevice::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    CheckRecord(inOperation);
    Lodrix_1_JOBS_2 step;
    LodrixJobStepOperationToJOBS2(*this, step, inJobNum, inStepNum, *inOperation);
    Lodrix_1_JOBS_5 flags;
    FillStepFlags(flags, inJobNum, inStepNum, *inOperation);
    Perform_JOBS_2(step);
    Perform_JOBS_5(flags);
}

void LodrixDevice::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    CheckRecord(outOperation);
    Lodrix_1_JOBG_2 step;
    SetJobStep(step, inJobNum, inStepNum);
    Lodrix_1_JOBG_5 flags;
    SetJobStep(flags, inJobNum, inStepNum);
    Perform_JOBG_2(step);
    Perform_JOBG_5(flags);
    JOBG2ToJobStepOperation(step, *outOperation);
    ReadStepFlags(flags, *outOperation);
}

// -------------------------------------------------------------- result steps
void LodrixDevice::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    CheckRecord(inResult);
    Lodrix_1_JOBS_3 step;
    LodrixJobStepResultToJOBS3(*this, step, inJobNum, inStepNum, *inResult);
    Lodrix_1_JOBS_5 flags;
    FillStepFlags(flags, inJobNum, inStepNum, *inResult);
    Perform_JOBS_3(step);
    Perform_JOBS_5(flags);
}

void LodrixDevice::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    CheckRecord(outResult);
    Lodrix_1_JOBG_3 step;
    SetJobStep(step, inJobNum, inStepNum);
    Lodrix_1_JOBG_5 flags;
    SetJobStep(flags, inJobNum, inStepNum);
    Perform_JOBG_3(step);
    Perform_JOBG_5(flags);
    JOBG3ToJobStepResult(step, *outResult);
    ReadStepFlags(flags, *outResult);
}

// ------------------------------------------------------------------ senders
#define LODRIX1_DEFINE_JOB_SENDER(CODE, TIMEOUT) \
    void LodrixDevice::Perform_##CODE(Lodrix_1_##CODE& command) { Perform(command, TIMEOUT); }
LODRIX1_JOB_SENDERS(LODRIX1_DEFINE_JOB_SENDER)
#undef LODRIX1_DEFINE_JOB_SENDER
