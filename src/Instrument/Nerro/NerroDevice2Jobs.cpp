// NerroDevice2 job steps: the operation and result steps over the
// protocol-2 step classes, each with its four button flags, filled by the
// shared step fillers with the protocol-2 member rows; the step UV table
// (meas_uv 0, 1, 3 <-> codes 0, 1, 2) and the result items through the
// protocol-2 custom-index table.  Every check runs before the first command;
// every command goes out untraced.
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

using namespace job_support;

namespace {

template <class Record> Record& Checked(Record* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    return *record;
}

// The index element an item number names (0..6; -9992 beyond).
template <class Record> auto& IndexElement(Record& record, std::uint16_t item) {
    ThrowInvalidArgumentIf(item >= kItemCount);
    return record.index[item];
}

}  // namespace

// ---------------------------------------------------------------- converters
void NerroDevice2::ConvertJobMeasCondUVToInstrument(std::uint8_t* code, const VeltoJobStepOperation* record) {
    const std::uint8_t found = RecordUvTable().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}
void NerroDevice2::ConvertJobMeasCondUVToSdk(std::uint8_t code, VeltoJobStepOperation* record) {
    Checked(record).meas_uv = RecordUvTable().ToInterface(code);
}
void NerroDevice2::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                    const VeltoJobStepResult* record) {
    const std::int16_t found = Nerro2CustomIndexTable().ToInstrument(IndexElement(Checked(record), item));
    Checked(code) = static_cast<std::uint16_t>(found);
}
void NerroDevice2::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    auto& element = IndexElement(Checked(record), item);
    element = Nerro2CustomIndexTable().ToInterface(static_cast<std::int16_t>(code));
}

// ----------------------------------------------------------- operation steps
void NerroDevice2::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    nerro_job_steps::SaveJobStep<Nerro_2_JOBS_2, Nerro_2_JOBS_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, inOperation,
        [&](Nerro_2_JOBS_2& c, const VeltoJobStepOperation& r) {
            NerroJobStepOperationToJOBS2V2(*this, c, inJobNum, inStepNum, r);
        },
        [this](Nerro_2_JOBS_2& c) { Perform_JOBS_2(c); }, [this](Nerro_2_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice2::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    nerro_job_steps::LoadJobStep<Nerro_2_JOBG_2, Nerro_2_JOBG_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, outOperation, [this](Nerro_2_JOBG_2& c) { Perform_JOBG_2(c); },
        [this](Nerro_2_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_2_JOBG_2& c, VeltoJobStepOperation& r) { JOBG2ToJobStepOperation(c, r); });
}

// -------------------------------------------------------------- result steps
void NerroDevice2::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    nerro_job_steps::SaveJobStep<Nerro_2_JOBS_3, Nerro_2_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Nerro_2_JOBS_3& c, const VeltoJobStepResult& r) {
            NerroJobStepResultToJOBS3V2(*this, c, inJobNum, inStepNum, r);
        },
        [this](Nerro_2_JOBS_3& c) { Perform_JOBS_3(c); }, [this](Nerro_2_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice2::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    nerro_job_steps::LoadJobStep<Nerro_2_JOBG_3, Nerro_2_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Nerro_2_JOBG_3& c) { Perform_JOBG_3(c); },
        [this](Nerro_2_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_2_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResult(c, r); });
}

// ------------------------------------------------------------------ senders
NERRO2_JOB_SENDERS(NERRO2_DEFINE_SENDER)
