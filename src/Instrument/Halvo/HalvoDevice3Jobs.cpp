// HalvoDevice3: the five stored jobs: a job's header, its steps (operation
// or result, each with its four button flags), its ten images of 240 x 128
// 16-bit pixels (one command per line) and its 16-byte file identifier.
// Every write checks all it sends before its first command goes out; a step
// write sends the step, then its flags, and an image write its 128 lines,
// with no undo when a later command fails.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Instrument/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/ValueMap.h"

using namespace halvo_codes;
using halvo_targets::SetInDeclaredRange;

namespace {

// Field positions: JobNum and StepNum lead every step command.
constexpr std::size_t kJobNum = 0;
constexpr std::size_t kStepNum = 1;
// Of JOBS_0.
constexpr std::size_t kStepEntryNum = 2;
constexpr std::size_t kEnableLoop = 3;
// Of JOBS_2.
constexpr std::size_t kImageNum = 3;
constexpr std::size_t kMeasCondAutoAve = 6;
constexpr std::size_t kMeasCondManuAve = 7;
constexpr std::size_t kDispCondTargetNo = 9;
// Of JOBS_4 (ImageNum, then LineNum).
constexpr std::size_t kLineImageNum = 1;

constexpr int kLines = 128;
constexpr int kWidth = 240;
constexpr std::size_t kJobNameLength = 20;
constexpr std::size_t kDataNameLength = 30;
constexpr std::size_t kCommentLength = 100;
constexpr int kItemCount = 7;

// The step type of a step: 0 an operation step, 1 a result step.
const CodeTable& kStepTypes = kSameOffOn;
// A button flag or the loop switch: 0 or 1 each way.
const CodeTable& kFlags = kSameOffOn;

// The result items: 0 to 29, then -1 to -27, each its own code.
ValueMap<std::int32_t, std::int16_t> MakeResultItems() {
    std::vector<ValueMap<std::int32_t, std::int16_t>::Row> rows;
    for (std::int16_t v = 0; v <= 29; ++v) rows.push_back({v, v});
    for (std::int16_t v = -1; v >= -27; --v) rows.push_back({v, v});
    return ValueMap<std::int32_t, std::int16_t>(std::move(rows));
}
const ValueMap<std::int32_t, std::int16_t> kResultItemCodes = MakeResultItems();

// A text longer than limit characters: no terminating zero within its
// first limit + 1 bytes (a field without any counts as too long).
template <std::size_t N> bool TextLongerThan(const char (&text)[N], std::size_t limit) {
    return ::strnlen(text, N) > limit;
}

void CheckRecord(const void* record) { ThrowInvalidArgumentIf(record == nullptr); }

// The job number into field 0 and, for a step, the step number into field 1.
void SetJob(InstrumentCommand& c, int job) { SetInDeclaredRange(c, kJobNum, job); }
void SetJobStep(InstrumentCommand& c, int job, int step) {
    SetJob(c, job);
    SetInDeclaredRange(c, kStepNum, step);
}

// The four button flags of a step record into its JOBS_5; -9953 for a flag
// other than 0 or 1 (checked in field order, before the numbers).
template <class Record> void FillStepFlags(Halvo_3_JOBS_5& c, int job, int step, const Record& r) {
    const auto mes = kFlags.ToInstrument(r.enable_meas);
    const auto prev = kFlags.ToInstrument(r.enable_prev);
    const auto next = kFlags.ToInstrument(r.enable_next);
    const auto end = kFlags.ToInstrument(r.enable_end);
    SetJobStep(c, job, step);
    c.enable_mes->value = static_cast<std::uint8_t>(mes);
    c.enable_prev->value = static_cast<std::uint8_t>(prev);
    c.enable_next->value = static_cast<std::uint8_t>(next);
    c.enable_end->value = static_cast<std::uint8_t>(end);
}
// The flags of a JOBG_5 reply into the record; -9952 for a byte other
// than 0 or 1.
template <class Record> void ReadStepFlags(const Halvo_3_JOBG_5& c, Record& r) {
    r.enable_meas = kFlags.ToInterface(c.enable_mes->value);
    r.enable_prev = kFlags.ToInterface(c.enable_prev->value);
    r.enable_next = kFlags.ToInterface(c.enable_next->value);
    r.enable_end = kFlags.ToInterface(c.enable_end->value);
}

}  // namespace

// ------------------------------------------------------------- the header

void HalvoDevice3::ClearJobInfo(int inJobNum) {
    Halvo_3_JOBS_6 command;
    SetJob(command, inJobNum);
    PerformUntraced(command);
}

void HalvoDevice3::SetJobInfo(int inJobNum, const VeltoJobInfo* inInfo) {
    CheckRecord(inInfo);
    ThrowUnsupportedValueIf(TextLongerThan(inInfo->name, kJobNameLength));
    Halvo_3_JOBS_0 command;
    SetJob(command, inJobNum);
    command.JobName->bytes = CharArrayToVector20(inInfo->name);
    SetInDeclaredRange(command, kStepEntryNum, inInfo->step_count);
    SetInDeclaredRange(command, kEnableLoop, inInfo->step_loop);
    PerformUntraced(command);
}

void HalvoDevice3::GetJobInfo(int inJobNum, VeltoJobInfo* outInfo) {
    CheckRecord(outInfo);
    Halvo_3_JOBG_0 command;
    SetJob(command, inJobNum);
    PerformUntraced(command);
    CopyBytes(command.JobName->bytes, outInfo->name, kJobNameLength);
    outInfo->step_count = command.StepEntryNum->value;
    outInfo->step_loop = kFlags.ToInterface(command.enable_loop->value);
}

void HalvoDevice3::GetJobStepType(int inJobNum, int inStepNum, int* outType) {
    CheckRecord(outType);
    Halvo_3_JOBG_1 command;
    SetJobStep(command, inJobNum, inStepNum);
    PerformUntraced(command);
    *outType = kStepTypes.ToInterface(command.StepType->value);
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
    SetInDeclaredRange(command, kImageNum, operation.image_num);
    command.MeasCondMode->value = static_cast<std::uint16_t>(mode);
    command.MeasCondArea->value = static_cast<std::uint8_t>(area);
    SetInDeclaredRange(command, kMeasCondAutoAve, operation.auto_ave_times);
    SetInDeclaredRange(command, kMeasCondManuAve, operation.manu_ave_times);
    command.DataName->bytes = CharArrayToVector30(operation.data_name);
    SetInDeclaredRange(command, kDispCondTargetNo, operation.relation_target);
}

void HalvoDevice3::SetJobStepForOperation(int inJobNum, int inStepNum, const VeltoJobStepOperation* inOperation) {
    CheckRecord(inOperation);
    Halvo_3_JOBS_2 step;
    HalvoJobStepOperationToJOBS2(step, inJobNum, inStepNum, *inOperation);
    Halvo_3_JOBS_5 flags;
    FillStepFlags(flags, inJobNum, inStepNum, *inOperation);
    PerformUntraced(step);
    PerformUntraced(flags);
}

void HalvoDevice3::GetJobStepForOperation(int inJobNum, int inStepNum, VeltoJobStepOperation* outOperation) {
    CheckRecord(outOperation);
    Halvo_3_JOBG_2 step;
    SetJobStep(step, inJobNum, inStepNum);
    Halvo_3_JOBG_5 flags;
    SetJobStep(flags, inJobNum, inStepNum);
    PerformUntraced(step);
    PerformUntraced(flags);

    VeltoJobStepOperation& r = *outOperation;
    CopyBytes(step.Comment->bytes, r.comment, kCommentLength);
    CopyBytes(step.DataName->bytes, r.data_name, kDataNameLength);
    r.image_num = step.ImageNum->value;
    r.meas_mode = kMeasModes.ToInterface(step.MeasCondMode->value);
    r.meas_area = kMeasAreas.ToInterface(step.MeasCondArea->value);
    r.auto_ave_times = step.MeasCondAutoAve->value;
    r.manu_ave_times = step.MeasCondManuAve->value;
    r.relation_target = step.DispCondTargetNo->value;
    MarkUnstoredConditions(r);
    ReadStepFlags(flags, r);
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
    CheckRecord(inResult);
    Halvo_3_JOBS_3 step;
    JobStepResultToJOBS3(step, inJobNum, inStepNum, *inResult);
    Halvo_3_JOBS_5 flags;
    FillStepFlags(flags, inJobNum, inStepNum, *inResult);
    PerformUntraced(step);
    PerformUntraced(flags);
}

void HalvoDevice3::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    CheckRecord(outResult);
    Halvo_3_JOBG_3 step;
    SetJobStep(step, inJobNum, inStepNum);
    Halvo_3_JOBG_5 flags;
    SetJobStep(flags, inJobNum, inStepNum);
    PerformUntraced(step);
    PerformUntraced(flags);
    JOBG3ToJobStepResult(step, outResult);
    ReadStepFlags(flags, *outResult);
}

// ---------------------------------------------------------------- images

void HalvoDevice3::SetJobImage(int inJobNum, int inImageNum, const VeltoJobImage* inImage) {
    CheckRecord(inImage);
    ThrowInvalidArgumentIf(inImage->width != kWidth || inImage->height != kLines);
    ThrowInvalidArgumentIf(TextLongerThan(inImage->name, kJobNameLength));
    const std::vector<std::uint8_t> name = CharArrayToVector20(inImage->name);
    for (int line = 0; line < kLines; ++line) {
        Halvo_3_JOBS_4 command;
        SetJob(command, inJobNum);
        SetInDeclaredRange(command, kLineImageNum, inImageNum);
        command.ImageName->bytes = name;
        command.LineNum->value = static_cast<std::uint16_t>(line);
        command.Color->values = IntArrayToUShortVector240(inImage->data, static_cast<std::size_t>(kWidth * line));
        PerformUntraced(command);
    }
}

void HalvoDevice3::GetJobImage(int inJobNum, int inImageNum, VeltoJobImage* outImage) {
    CheckRecord(outImage);
    for (int line = 0; line < kLines; ++line) {
        Halvo_3_JOBG_4 command;
        SetJob(command, inJobNum);
        SetInDeclaredRange(command, kLineImageNum, inImageNum);
        command.LineNum->value = static_cast<std::uint16_t>(line);
        PerformUntraced(command);
        if (line == 0) CopyBytes(command.ImageName->bytes, outImage->name, kJobNameLength);
        VectorToFixedArray<kWidth>(command.Color->values, outImage->data + kWidth * line);
    }
    outImage->width = kWidth;
    outImage->height = kLines;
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
