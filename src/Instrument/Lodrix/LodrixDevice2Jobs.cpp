// LodrixDevice2 job steps: the operation and result steps over the
// protocol-2 step classes, each with its four button flags, filled by the
// shared step fillers with the protocol-2 member rows; the step UV table
// (meas_uv 0, 1, 3 <-> codes 0, 1, 2) and the result items through the
// protocol-2 index-item table.  Every check runs before the first
// command; every command goes out untraced.
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Nerro/JobStepOperations.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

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

// --------------------------------------------------------------- job steps
LODRIX_JOB_STEP_OPERATIONS(LodrixDevice2, Lodrix_2_, LODRIX_NO_STEP_CHECK, LodrixJobStepOperationToJOBS2V2,
                           LodrixJobStepResultToJOBS3V2)

// ------------------------------------------------------------------ senders
LODRIX2_JOB_SENDERS(LODRIX2_DEFINE_SENDER)
