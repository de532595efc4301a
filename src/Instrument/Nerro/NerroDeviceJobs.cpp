// NerroDevice jobs: the five stored jobs, straight to the instrument (no
// host copy): a job's header, its steps (operation or result, each with
// its four button flags) and its ten images of 240 x 128 16-bit pixels,
// one command per row.  A write checks everything it sends before its
// first command goes out; a step write sends the step, then its flags.
#include <cstdint>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Halvo/JobOperations.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/Operations/CodeTables.h"

using halvo_targets::SetInDeclaredRange;
using namespace job_support;
using namespace nerro_tables;
using namespace nerro_job_tables;

const NerroDevice::JobDisplayIlluminants& NerroDevice::Protocol5JobIlluminants() {
    static const JobDisplayIlluminants set{JobDispCondIll1ToInstrumentMap(), JobDispCondIll2ToInstrumentMap(), 22, 23};
    return set;  // 1..23 and 0..23
}

namespace {

// Field positions of JOBS_2 (JobNum and StepNum lead it).
constexpr std::size_t kOpImageNum = 3;
constexpr std::size_t kOpMeasCondAutoAve = 8;
constexpr std::size_t kOpMeasCondManuAve = 9;
constexpr std::size_t kOpDispCondTargetNo = 11;

// The protocol-1 range of a result step's item codes.
constexpr NerroDevice::JobResultLimits kResultLimits{-32, 29};

}  // namespace

// ------------------------------------------------------------- the header

void NerroDevice::ClearJobInfo(int inJobNum) {
    job_support::ClearJobInfo<Nerro_1_JOBS_6>(inJobNum, [this](Nerro_1_JOBS_6& c) { Perform_JOBS_6(c); });
}

void NerroDevice::SetJobInfo(int inJobNum, const VeltoJobInfo* inInfo) {
    job_support::SetJobInfo<Nerro_1_JOBS_0>(inJobNum, inInfo, [this](Nerro_1_JOBS_0& c) { Perform_JOBS_0(c); });
}

void NerroDevice::GetJobInfo(int inJobNum, VeltoJobInfo* outInfo) {
    job_support::GetJobInfo<Nerro_1_JOBG_0>(inJobNum, outInfo, [this](Nerro_1_JOBG_0& c) { Perform_JOBG_0(c); });
}

void NerroDevice::GetJobStepType(int inJobNum, int inStepNum, int* outType) {
    job_support::GetJobStepType<Nerro_1_JOBG_1>(inJobNum, inStepNum, outType,
                                                [this](Nerro_1_JOBG_1& c) { Perform_JOBG_1(c); });
}

// ------------------------------------------------------ operation steps

void NerroDevice::JobStepOperationToJOBS2(Nerro_1_JOBS_2& c, int inJobNum, int inStepNum,
                                          const VeltoJobStepOperation& op) {
    ThrowInvalidArgumentIf(TextLongerThan(op.data_name, kDataNameLength));
    const auto mode = Modes().ToInstrument(op.meas_mode);
    const auto geometry = Geometries().ToInstrument(op.meas_scie);
    const auto area = Areas().ToInstrument(op.meas_area);
    std::uint8_t uv = 0;
    ConvertJobMeasCondUVToInstrument(&uv, &op);
    SetJobStep(c, inJobNum, inStepNum);
    ThrowUnsupportedValueIf(TextLongerThan(op.comment, kCommentLength));
    c.Comment->bytes = CharArrayToVector100(op.comment);
    SetInDeclaredRange(c, kOpImageNum, op.image_num);
    c.MeasCondMode->value = mode;
    c.MeasCondGeometry->value = geometry;
    c.MeasCondUV->value = uv;
    c.MeasCondArea->value = area;
    SetInDeclaredRange(c, kOpMeasCondAutoAve, op.auto_ave_times);
    SetInDeclaredRange(c, kOpMeasCondManuAve, op.manu_ave_times);
    c.DataName->bytes = CharArrayToVector30(op.data_name);
    SetInDeclaredRange(c, kOpDispCondTargetNo, op.relation_target);
}

void NerroDevice::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    SaveJobStep<Nerro_1_JOBS_2, Nerro_1_JOBS_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, inOperation,
        [&](Nerro_1_JOBS_2& c, const VeltoJobStepOperation& r) { JobStepOperationToJOBS2(c, inJobNum, inStepNum, r); },
        [this](Nerro_1_JOBS_2& c) { Perform_JOBS_2(c); }, [this](Nerro_1_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    LoadJobStep<Nerro_1_JOBG_2, Nerro_1_JOBG_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, outOperation, [this](Nerro_1_JOBG_2& c) { Perform_JOBG_2(c); },
        [this](Nerro_1_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_1_JOBG_2& c, VeltoJobStepOperation& r) { JOBG2ToJobStepOperation(c, r); });
}

// --------------------------------------------------------- result steps

void NerroDevice::JobStepResultToJOBS3(Nerro_1_JOBS_3& c, int inJobNum, int inStepNum, const VeltoJobStepResult& r) {
    FillJobResultStep(kResultLimits, c, inJobNum, inStepNum, r);
}

void NerroDevice::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    SaveJobStep<Nerro_1_JOBS_3, Nerro_1_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Nerro_1_JOBS_3& c, const VeltoJobStepResult& r) { JobStepResultToJOBS3(c, inJobNum, inStepNum, r); },
        [this](Nerro_1_JOBS_3& c) { Perform_JOBS_3(c); }, [this](Nerro_1_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    LoadJobStep<Nerro_1_JOBG_3, Nerro_1_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Nerro_1_JOBG_3& c) { Perform_JOBG_3(c); },
        [this](Nerro_1_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_1_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResult(c, r); });
}

// ---------------------------------------------------------------- images

void NerroDevice::SetJobImage(int inJobNum, int inImageNum, const VeltoJobImage* inImage) {
    SendJobImage<Nerro_1_JOBS_4>(inJobNum, inImageNum, inImage, [this](Nerro_1_JOBS_4& c) { Perform_JOBS_4(c); });
}

void NerroDevice::GetJobImage(int inJobNum, int inImageNum, VeltoJobImage* outImage) {
    ReceiveJobImage<Nerro_1_JOBG_4>(inJobNum, inImageNum, outImage, [this](Nerro_1_JOBG_4& c) { Perform_JOBG_4(c); });
}
