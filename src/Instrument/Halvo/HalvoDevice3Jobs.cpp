// HalvoDevice3: the five stored jobs: a job's header, its steps (operation
// or result, each with its four button flags), its ten images of 240 x 128
// 16-bit pixels (one command per line) and its 16-byte file identifier.
// Every write checks all it sends before its first command goes out; a step
// write sends the step, then its flags, and an image write its 128 lines,
// with no undo when a later command fails.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Halvo/JobOperations.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Operations/ValueMap.h"

using namespace halvo_codes;
using halvo_targets::SetInDeclaredRange;
using namespace job_support;

namespace {

// Field positions of JOBS_2 (JobNum and StepNum lead it).
constexpr std::size_t kOpImageNum = 3;
constexpr std::size_t kOpMeasCondAutoAve = 6;
constexpr std::size_t kOpMeasCondManuAve = 7;
constexpr std::size_t kOpDispCondTargetNo = 9;

// The result items: 0 to 29, then -1 to -27, each its own code.
ValueMap<std::int32_t, std::int16_t> MakeResultItems() {
    std::vector<ValueMap<std::int32_t, std::int16_t>::Row> rows;
    for (std::int16_t v = 0; v <= 29; ++v) rows.push_back({v, v});
    for (std::int16_t v = -1; v >= -27; --v) rows.push_back({v, v});
    return ValueMap<std::int32_t, std::int16_t>(std::move(rows));
}
const ValueMap<std::int32_t, std::int16_t> kResultItemCodes = MakeResultItems();

// A JOBG_2 reply into the record; the conditions the step does not store
// are marked as such.
void JOBG2ToJobStepOperation(const Halvo_3_JOBG_2& step, VeltoJobStepOperation& r) {
    CopyBytes(step.Comment->bytes, r.comment, kCommentLength);
    CopyBytes(step.DataName->bytes, r.data_name, kDataNameLength);
    r.image_num = step.ImageNum->value;
    r.meas_mode = kMeasModes.ToInterface(step.MeasCondMode->value);
    r.meas_area = kMeasAreas.ToInterface(step.MeasCondArea->value);
    r.auto_ave_times = step.MeasCondAutoAve->value;
    r.manu_ave_times = step.MeasCondManuAve->value;
    r.relation_target = step.DispCondTargetNo->value;
    MarkUnstoredConditions(r);
}

}  // namespace

// ------------------------------------------------------------- the header

void HalvoDevice3::ClearJobInfo(int inJobNum) {
    job_support::ClearJobInfo<Halvo_3_JOBS_6>(inJobNum, [this](Halvo_3_JOBS_6& c) { PerformUntraced(c); });
}

void HalvoDevice3::SetJobInfo(int inJobNum, const VeltoJobInfo* inInfo) {
    job_support::SetJobInfo<Halvo_3_JOBS_0>(inJobNum, inInfo, [this](Halvo_3_JOBS_0& c) { PerformUntraced(c); });
}

void HalvoDevice3::GetJobInfo(int inJobNum, VeltoJobInfo* outInfo) {
    job_support::GetJobInfo<Halvo_3_JOBG_0>(inJobNum, outInfo, [this](Halvo_3_JOBG_0& c) { PerformUntraced(c); });
}

void HalvoDevice3::GetJobStepType(int inJobNum, int inStepNum, int* outType) {
    job_support::GetJobStepType<Halvo_3_JOBG_1>(inJobNum, inStepNum, outType,
                                                [this](Halvo_3_JOBG_1& c) { PerformUntraced(c); });
}

// ------------------------------------------------------ operation steps

void HalvoJobStepOperationToJOBS2(Halvo_3_JOBS_2& command, int inJobNum, int inStepNum,
                                  const VeltoJobStepOperation& operation) {
    ThrowInvalidArgumentIf(TextLongerThan(operation.data_name, kDataNameLength));
    const auto mode = kMeasModes.ToInstrument(operation.meas_mode);
    const auto area = kMeasAreas.ToInstrument(operation.meas_area);
    SetJobStep(command, inJobNum, inStepNum);
    ThrowUnsupportedValueIf(TextLongerThan(operation.comment, kCommentLength));
    command.Comment->bytes = FixedTextToVector<kCommentLength>(operation.comment);
    SetInDeclaredRange(command, kOpImageNum, operation.image_num);
    command.MeasCondMode->value = static_cast<std::uint16_t>(mode);
    command.MeasCondArea->value = static_cast<std::uint8_t>(area);
    SetInDeclaredRange(command, kOpMeasCondAutoAve, operation.auto_ave_times);
    SetInDeclaredRange(command, kOpMeasCondManuAve, operation.manu_ave_times);
    command.DataName->bytes = CharArrayToVector30(operation.data_name);
    SetInDeclaredRange(command, kOpDispCondTargetNo, operation.relation_target);
}

void HalvoDevice3::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    SaveJobStep<Halvo_3_JOBS_2, Halvo_3_JOBS_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, inOperation,
        [&](Halvo_3_JOBS_2& c, const VeltoJobStepOperation& r) {
            HalvoJobStepOperationToJOBS2(c, inJobNum, inStepNum, r);
        },
        [this](Halvo_3_JOBS_2& c) { PerformUntraced(c); }, [this](Halvo_3_JOBS_5& c) { PerformUntraced(c); });
}

void HalvoDevice3::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    LoadJobStep<Halvo_3_JOBG_2, Halvo_3_JOBG_5, VeltoJobStepOperation>(
        inJobNum, inStepNum, outOperation, [this](Halvo_3_JOBG_2& c) { PerformUntraced(c); },
        [this](Halvo_3_JOBG_5& c) { PerformUntraced(c); }, JOBG2ToJobStepOperation);
}

// --------------------------------------------------------- result steps

void HalvoDevice3::ConvertJobResultItemToInstrument(int inItem, std::int16_t* outCode,
                                                    const VeltoJobStepResult* inResult) {
    ThrowInvalidArgumentIf(inResult == nullptr || outCode == nullptr || inItem < 0 || inItem >= kItemCount);
    *outCode = kResultItemCodes.ToInstrument(inResult->index[inItem]);
}

void HalvoDevice3::ConvertJobResultItemToSdk(int inItem, std::int16_t inCode, VeltoJobStepResult* outResult) {
    ThrowInvalidArgumentIf(outResult == nullptr || inItem < 0 || inItem >= kItemCount);
    outResult->index[inItem] = kResultItemCodes.ToInterface(inCode);
}

void HalvoDevice3::JobStepResultToJOBS3(Halvo_3_JOBS_3& command, int inJobNum, int inStepNum,
                                        const VeltoJobStepResult& result) {
    const auto obs1 = kObservers.ToInstrument(result.obs1);
    const auto obs2 = kObservers.ToInstrument(result.obs2);
    const auto ill1 = kIlluminants1.ToInstrument(result.ill1);
    const auto ill2 = kIlluminants2.ToInstrument(result.ill2);
    std::int16_t items[kItemCount] = {};
    for (int i = 0; i < kItemCount; ++i) ConvertJobResultItemToInstrument(i, &items[i], &result);
    SetJobStep(command, inJobNum, inStepNum);
    command.DispCondObs1->value = static_cast<std::uint16_t>(obs1);
    command.DispCondObs2->value = static_cast<std::uint16_t>(obs2);
    command.DispCondIll1->value = static_cast<std::uint16_t>(ill1);
    command.DispCondIll2->value = static_cast<std::uint16_t>(ill2);
    Param_t<std::int16_t>* const custom[kItemCount] = {command.Custom1.get(), command.Custom2.get(),
                                                         command.Custom3.get(), command.Custom4.get(),
                                                         command.Custom5.get(), command.Custom6.get(),
                                                         command.Custom7.get()};
    for (int i = 0; i < kItemCount; ++i) custom[i]->value = items[i];
}

void HalvoDevice3::JOBG3ToJobStepResult(const Halvo_3_JOBG_3& reply, VeltoJobStepResult* result) {
    CheckRecord(result);
    result->obs1 = kObservers.ToInterface(reply.DispCondObs1->value);
    result->obs2 = kObservers.ToInterface(reply.DispCondObs2->value);
    result->ill1 = kIlluminants1.ToInterface(reply.DispCondIll1->value);
    result->ill2 = kIlluminants2.ToInterface(reply.DispCondIll2->value);
    const Param_t<std::int16_t>* const custom[kItemCount] = {reply.Custom1.get(), reply.Custom2.get(),
                                                               reply.Custom3.get(), reply.Custom4.get(),
                                                               reply.Custom5.get(), reply.Custom6.get(),
                                                               reply.Custom7.get()};
    for (int i = 0; i < kItemCount; ++i) ConvertJobResultItemToSdk(i, custom[i]->value, result);
    result->meas_scie = -1;
}

void HalvoDevice3::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    SaveJobStep<Halvo_3_JOBS_3, Halvo_3_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Halvo_3_JOBS_3& c, const VeltoJobStepResult& r) { JobStepResultToJOBS3(c, inJobNum, inStepNum, r); },
        [this](Halvo_3_JOBS_3& c) { PerformUntraced(c); }, [this](Halvo_3_JOBS_5& c) { PerformUntraced(c); });
}

void HalvoDevice3::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    LoadJobStep<Halvo_3_JOBG_3, Halvo_3_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Halvo_3_JOBG_3& c) { PerformUntraced(c); },
        [this](Halvo_3_JOBG_5& c) { PerformUntraced(c); },
        [this](const Halvo_3_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResult(c, &r); });
}

// ---------------------------------------------------------------- images

void HalvoDevice3::SetJobImage(int inJobNum, int inImageNum, const VeltoJobImage* inImage) {
    SendJobImage<Halvo_3_JOBS_4>(inJobNum, inImageNum, inImage, [this](Halvo_3_JOBS_4& c) { PerformUntraced(c); });
}

void HalvoDevice3::GetJobImage(int inJobNum, int inImageNum, VeltoJobImage* outImage) {
    ReceiveJobImage<Halvo_3_JOBG_4>(inJobNum, inImageNum, outImage, [this](Halvo_3_JOBG_4& c) { PerformUntraced(c); });
}

// ------------------------------------------------------- the file identifier

void HalvoDevice3::SetJobId(int inJobNum, const unsigned char* inId) {
    CheckRecord(inId);
    Halvo_3_JOBS_9 command;
    SetJob(command, inJobNum);
    command.JobFileID->values = UCharArrayToVector16(inId);
    PerformUntraced(command);
}

void HalvoDevice3::GetJobId(int inJobNum, unsigned char* outId) {
    CheckRecord(outId);
    Halvo_3_JOBG_9 command;
    SetJob(command, inJobNum);
    PerformUntraced(command);
    CopyBytes(command.JobFileID->values, outId, 16);
}
