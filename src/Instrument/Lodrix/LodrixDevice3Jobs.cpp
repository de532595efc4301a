// LodrixDevice3 job steps and the job identifier: the operation and result
// steps over the protocol-3 step classes with their four button flags,
// filled by the shared step fillers with the protocol-3 member rows; the
// class's step condition check runs first on an operation step.  The step
// UV table is the record table (meas_uv 0, 1, 7, 3 <-> codes 0, 1, 3, 2),
// the result items go through the protocol-3 item table (73 rows).  Every
// check runs before the first command; every command goes out untraced.
#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Nerro/Protocol3Records.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/JobStepOperations.h"

using namespace job_support;
using namespace nerro_job_tables;

// ---------------------------------------------------------------- converters
void LodrixDevice3::ConvertJobMeasCondUVToInstrument(std::uint8_t* code, const VeltoJobStepOperation* record) {
    ThrowInvalidArgumentIf(code == nullptr || record == nullptr);
    *code = NerroDevice3::RecordUvTableV3().ToInstrument(record->meas_uv);
}
void LodrixDevice3::ConvertJobMeasCondUVToSdk(std::uint8_t code, VeltoJobStepOperation* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    record->meas_uv = NerroDevice3::RecordUvTableV3().ToInterface(code);
}
void LodrixDevice3::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                     const VeltoJobStepResult* record) {
    ResultItemToCode(Lodrix3IndexItemTable(), item, code, record);
}
void LodrixDevice3::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    ResultItemFromCode(Lodrix3IndexItemTable(), item, code, record);
}

// --------------------------------------------------------------- job steps
LODRIX_JOB_STEP_OPERATIONS(LodrixDevice3, Lodrix_3_, CheckJobStepCondition, LodrixJobStepOperationToJOBS2V3,
                           LodrixJobStepResultToJOBS3V3)

// ------------------------------------------------------- the file identifier
// Offline, the plain writer keeps the sixteen bytes under "JOB_9_JobFileID"
// followed by the job number.
void LodrixDevice3::SetJobId(int inJobNum, const unsigned char* inId) {
    protocol3_records::SetJobId<Lodrix_3_JOBS_9>(inJobNum, inId, [this](Lodrix_3_JOBS_9& c) { Perform_JOBS_9(c); });
}

void LodrixDevice3::GetJobId(int inJobNum, unsigned char* outId) {
    protocol3_records::GetJobId<Lodrix_3_JOBG_9>(inJobNum, outId, [this](Lodrix_3_JOBG_9& c) { Perform_JOBG_9(c); });
}
