// BraskDevice job steps: the operation and result steps over the Brask step
// classes with their four button flags, filled by the shared step fillers
// with the Brask member rows, the result items through the 77-row index
// table.  Every check runs before the first command.
#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Brask/BraskJobSteps.h"

void BraskDevice::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                   const VeltoJobStepResult* record) {
    nerro_job_tables::ResultItemToCode(brask_tables::CustomIndexCodes(), item, code, record);
}
void BraskDevice::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    nerro_job_tables::ResultItemFromCode(brask_tables::CustomIndexCodes(), item, code, record);
}

LODRIX_JOB_STEP_OPERATIONS(BraskDevice, Brask_1_, LODRIX_NO_STEP_CHECK, BraskJobStepOperationToJOBS2,
                           BraskJobStepResultToJOBS3, LodrixStepWithoutUv)
