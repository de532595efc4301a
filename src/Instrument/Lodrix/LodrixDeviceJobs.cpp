// LodrixDevice job steps: the operation and result steps over the
// protocol-1 step classes, each with its four button flags, filled by the
// shared step fillers with the protocol-1 member rows; the step UV table is
// NerroDevice's (meas_uv 0, 1), the result items go through the protocol-1
// index-item table.  Every check runs before the first command; every
// command is traced.
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Nerro/JobStepOperations.h"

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

// --------------------------------------------------------------- job steps
LODRIX_JOB_STEP_OPERATIONS(LodrixDevice, Lodrix_1_, LODRIX_NO_STEP_CHECK, LodrixJobStepOperationToJOBS2,
                           LodrixJobStepResultToJOBS3)

// ------------------------------------------------------------------ senders
#define LODRIX1_DEFINE_JOB_SENDER(CODE, TIMEOUT) \
    void LodrixDevice::Perform_##CODE(Lodrix_1_##CODE& command) { Perform(command, TIMEOUT); }
LODRIX1_JOB_SENDERS(LODRIX1_DEFINE_JOB_SENDER)
#undef LODRIX1_DEFINE_JOB_SENDER
