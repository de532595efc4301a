// LodrixDevice2 job steps: the operation and result steps over the
// protocol-2 step classes, each with its four button flags, filled by the
// shared step fillers with the protocol-2 member rows; the step UV table
// (meas_uv 0, 1, 3 <-> codes 0, 1, 2) and the result items through the
// protocol-2 index-item table.  Every check runs before the first
// command; every command goes out untraced.
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Nerro/NerroJobStepFillers.h"
#include "Instrument/UvCodeTables.h"

using namespace job_support;
using namespace nerro_job_tables;

// ---------------------------------------------------------------- converters
void LodrixDevice2::ConvertJobMeasCondUVToInstrument(std::uint8_t* code, const VeltoJobStepOperation* record) {
    ThrowInvalidArgumentIf(code == nullptr || record == nullptr);
    *code = RecordUvTable().ToInstrument(record->meas_uv);
}
void LodrixDevice2::ConvertJobMeasCondUVToSdk(std::uint8_t code, VeltoJobStepOperation* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    record->meas_uv = RecordUvTable().ToInterface(code);
}
void LodrixDevice2::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                    const VeltoJobStepResult* record) {
    ResultItemToCode(Lodrix2IndexItemTable(), item, code, record);
}
void LodrixDevice2::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    ResultItemFromCode(Lodrix2IndexItemTable(), item, code, record);
}

// ----------------------------------------------------------- operation steps
void LodrixDevice2::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    CheckRecord(inOperation);
    Lodrix_2_JOBS_2 step;
    LodrixJobStepOperationToJOBS2V2(*this, step, inJobNum, inStepNum, *inOperation);
    Lodrix_2_JOBS_5 flags;
    FillStepFlags(flags, inJobNum, inStepNum, *inOperation);
    Perform_JOBS_2(step);
    Perform_JOBS_5(flags);
}

void LodrixDevice2::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    CheckRecord(outOperation);
    Lodrix_2_JOBG_2 step;
    SetJobStep(step, inJobNum, inStepNum);
    Lodrix_2_JOBG_5 flags;
    SetJobStep(flags, inJobNum, inStepNum);
    Perform_JOBG_2(step);
    Perform_JOBG_5(flags);
    JOBG2ToJobStepOperation(step, *outOperation);
    ReadStepFlags(flags, *outOperation);
}

// -------------------------------------------------------------- result steps
void LodrixDevice2::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    CheckRecord(inResult);
    Lodrix_2_JOBS_3 step;
    LodrixJobStepResultToJOBS3V2(*this, step, inJobNum, inStepNum, *inResult);
    Lodrix_2_JOBS_5 flags;
    FillStepFlags(flags, inJobNum, inStepNum, *inResult);
    Perform_JOBS_3(step);
    Perform_JOBS_5(flags);
}

void LodrixDevice2::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    CheckRecord(outResult);
    Lodrix_2_JOBG_3 step;
    SetJobStep(step, inJobNum, inStepNum);
    Lodrix_2_JOBG_5 flags;
    SetJobStep(flags, inJobNum, inStepNum);
    Perform_JOBG_3(step);
    Perform_JOBG_5(flags);
    JOBG3ToJobStepResult(step, *outResult);
    ReadStepFlags(flags, *outResult);
}

// ------------------------------------------------------------------ senders
LODRIX2_JOB_SENDERS(LODRIX2_DEFINE_SENDER)
