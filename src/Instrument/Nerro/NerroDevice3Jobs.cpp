// NerroDevice3 job steps: the operation and result steps over the
// protocol-3 step classes with their four button flags, filled by the
// shared step fillers with the protocol-3 member rows; the class's step
// condition check runs first on an operation step.  The step UV table is
// the record table (meas_uv 0, 1, 7, 3 <-> codes 0, 1, 3, 2), the result
// items go through the custom-index table (74 rows).  Every check runs
// before the first command; every command goes out untraced.  The
// colour-difference equation travels through its own code table; the
// metrics of protocol 2 stay NerroDevice2's, every other id is a function
// counter through the class's function table.
#include <algorithm>

#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/Records/UserEquationName.h"

namespace {

template <class Record> Record& Checked(Record* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    return *record;
}

// The index element an item number names (0..6; -9992 beyond).
template <class Record> auto& IndexElement(Record& record, std::uint16_t item) {
    ThrowInvalidArgumentIf(item >= job_support::kItemCount);
    return record.index[item];
}

constexpr std::int64_t kLastEquationCode = 6;

// The metric ids NerroDevice2 serves.
constexpr int kNerro2MetricIds[] = {1,   101, 103, 104, 105, 107, 110, 111, 112, 120, 121, 122, 201, 202,
                                    204, 301, 302, 305, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410};
static_assert(std::size(kNerro2MetricIds) == 28);
bool IsNerro2Metric(int id) { return std::ranges::find(kNerro2MetricIds, id) != std::end(kNerro2MetricIds); }

}  // namespace

// ---------------------------------------------------------------- converters
void NerroDevice3::ConvertJobMeasCondUVToInstrument(std::uint8_t* code, const VeltoJobStepOperation* record) {
    const std::uint8_t found = RecordUvTableV3().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}
void NerroDevice3::ConvertJobMeasCondUVToSdk(std::uint8_t code, VeltoJobStepOperation* record) {
    Checked(record).meas_uv = RecordUvTableV3().ToInterface(code);
}
void NerroDevice3::ConvertJobResultItemToInstrument(std::uint16_t item, std::uint16_t* code,
                                                    const VeltoJobStepResult* record) {
    const std::int16_t found = CustomIndexTableV3().ToInstrument(IndexElement(Checked(record), item));
    Checked(code) = static_cast<std::uint16_t>(found);
}
void NerroDevice3::ConvertJobResultItemToSdk(std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    auto& element = IndexElement(Checked(record), item);
    element = CustomIndexTableV3().ToInterface(static_cast<std::int16_t>(code));
}

// ----------------------------------------------------------- operation steps
void NerroDevice3::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    nerro_job_steps::SaveJobStep<Nerro_3_JOBS_2, Nerro_3_JOBS_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, inOperation,
        [&](Nerro_3_JOBS_2& c, const VeltoJobStepOperation& r) {
            CheckJobStepCondition(r);
            NerroJobStepOperationToJOBS2V3(*this, c, inJobNum, inStepNum, r);
        },
        [this](Nerro_3_JOBS_2& c) { Perform_JOBS_2(c); }, [this](Nerro_3_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice3::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    nerro_job_steps::LoadJobStep<Nerro_3_JOBG_2, Nerro_3_JOBG_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, outOperation, [this](Nerro_3_JOBG_2& c) { Perform_JOBG_2(c); },
        [this](Nerro_3_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_3_JOBG_2& c, VeltoJobStepOperation& r) { JOBG2ToJobStepOperation(c, r); });
}

// -------------------------------------------------------------- result steps
void NerroDevice3::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    nerro_job_steps::SaveJobStep<Nerro_3_JOBS_3, Nerro_3_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Nerro_3_JOBS_3& c, const VeltoJobStepResult& r) {
            NerroJobStepResultToJOBS3V3(*this, c, inJobNum, inStepNum, r);
        },
        [this](Nerro_3_JOBS_3& c) { Perform_JOBS_3(c); }, [this](Nerro_3_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice3::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    nerro_job_steps::LoadJobStep<Nerro_3_JOBG_3, Nerro_3_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Nerro_3_JOBG_3& c) { Perform_JOBG_3(c); },
        [this](Nerro_3_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_3_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResult(c, r); });
}

// ------------------------------------------------------------------ metrics
void NerroDevice3::SetMetrics(int inId, int inValue) {
    if (IsNerro2Metric(inId)) return NerroDevice2::SetMetrics(inId, inValue);
    halvo_metrics::SetMetrics(
        *this, std::span<const halvo_metrics::CounterRow>{},
        [this](int code, std::uint16_t* number) { return ConvertFunctionCodeToFuncId(code, number); }, inId, inValue);
}

void NerroDevice3::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (IsNerro2Metric(inId)) return NerroDevice2::GetMetrics(inId, outValue);
    halvo_metrics::GetMetrics(
        *this, std::span<const halvo_metrics::CounterRow>{},
        [this](int code, std::uint16_t* number) { return ConvertFunctionCodeToFuncId(code, number); }, inId, outValue);
}

// ----------------------------------------------------------------- equation
void NerroDevice3::SetEquation(int inEquation) {
    Nerro_3_OCNS_6 command;
    command.SetCheckedScalar(0, nerro_tables::Equation3Codes().ToInstrument(inEquation), 0, kLastEquationCode);
    Perform_OCNS_6(command);
}

void NerroDevice3::GetEquation(int* outEquation) {
    GetSetting(&NerroDevice3::Perform_OCNG_6, &Nerro_3_OCNG_6::DispCondEquation, outEquation,
               &nerro_tables::Equation3Codes());
}

// --------------------------------------------------------- user equations
// The names are checked before the formula and class texts go out; the
// number check of the texts' operation (-9953) runs before the names'
// command is built.
void NerroDevice3::SetUserEquation(int inNum, const VeltoUserEquation* inEquation) {
    user_equation_name::Set(
        *this, inNum, inEquation,
        [this](int num, const VeltoUserEquation* in) { NerroDevice2::SetUserEquation(num, in); },
        &NerroDevice3::Perform_UIXS_1);
}

void NerroDevice3::GetUserEquation(int inNum, VeltoUserEquation* outEquation) {
    user_equation_name::Get(
        *this, inNum, outEquation,
        [this](int num, VeltoUserEquation* out) { NerroDevice2::GetUserEquation(num, out); },
        &NerroDevice3::Perform_UIXG_1);
}

// ------------------------------------------------------- automatic target
// Both values are checked before OCNS_14 goes out.
void NerroDevice3::SetAutoTarget(int32_t inAuto, float inThreshold) {
    SendAutoTarget(*this, &NerroDevice3::Perform_OCNS_14, &NerroDevice3::Perform_OCNS_15, inAuto, inThreshold);
}

void NerroDevice3::GetAutoTarget(int32_t* outAuto, float* outThreshold) {
    ReadAutoTarget(*this, &NerroDevice3::Perform_OCNG_14, &NerroDevice3::Perform_OCNG_15, outAuto, outThreshold);
}

// ------------------------------------------------------------------ senders
NERRO3_JOB_SENDERS(NERRO3_DEFINE_SENDER)
