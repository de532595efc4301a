// JekraDevice3 job steps and job identifiers: the operation and result
// steps over the protocol-3 step classes with their four button flags,
// filled by the shared step fillers with the Jekra protocol-3 member rows
// (the operation step keeps the geometry only; meas_uv reads back -1), the
// result items through JekraIndexItemTable.  Every check runs before the
// first command; every command goes out untraced.  Nothing here reads a
// member the Brask and Tavik classes lack.
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Nerro/JobStepOperations.h"
#include "Instrument/Nerro/Protocol3Records.h"

void JekraDevice3::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                    const VeltoJobStepResult* record) {
    nerro_job_tables::ResultItemToCode(JekraIndexItemTable(), item, code, record);
}
void JekraDevice3::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    nerro_job_tables::ResultItemFromCode(JekraIndexItemTable(), item, code, record);
}

LODRIX_JOB_STEP_OPERATIONS(JekraDevice3, Jekra_3_, LODRIX_NO_STEP_CHECK, JekraJobStepOperationToJOBS2V3,
                           JekraJobStepResultToJOBS3V3, LodrixStepWithoutUv)

// Offline, the plain writer keeps the sixteen bytes under "JOB_9_JobFileID"
// followed by the job number.
void JekraDevice3::SetJobId(int inJobNum, const unsigned char* inId) {
    protocol3_records::SetJobId<Jekra_3_JOBS_9>(inJobNum, inId, [this](Jekra_3_JOBS_9& c) { Perform_JOBS_9(c); });
}
void JekraDevice3::GetJobId(int inJobNum, unsigned char* outId) {
    protocol3_records::GetJobId<Jekra_3_JOBG_9>(inJobNum, outId, [this](Jekra_3_JOBG_9& c) { Perform_JOBG_9(c); });
}
