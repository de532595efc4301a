// The job operations' bodies that every family with the shared job field
// layout runs over its own command classes: the job and step numbers, the
// job header, a step's four button flags and the 128 rows of a job image.
// JobNum leads every job command, StepNum follows it in every step
// command, ImageNum follows JobNum in an image-row command; each number is
// checked on its full value against its field's declared range (-9992).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Offline/OfflineJobs.h"

namespace job_support {

inline constexpr std::size_t kJobNum = 0;
inline constexpr std::size_t kStepNum = 1;
inline constexpr std::size_t kImageNum = 1;  // of an image row
inline constexpr std::size_t kStepEntryNum = 2;
inline constexpr std::size_t kEnableLoop = 3;

inline constexpr int kImageRows = 128;
inline constexpr int kImageWidth = 240;
inline constexpr std::size_t kJobNameLength = 20;
inline constexpr std::size_t kDataNameLength = 30;
inline constexpr std::size_t kCommentLength = 100;
inline constexpr int kItemCount = 7;

// A button flag, the loop switch or a step type: 0 or 1 each way.
inline const halvo_codes::CodeTable& Flags() { return halvo_codes::kSameOffOn; }

// A text longer than limit characters: no terminating zero within its
// first limit + 1 bytes (a field without any counts as too long).
template <std::size_t N> bool TextLongerThan(const char (&text)[N], std::size_t limit) {
    return ::strnlen(text, N) > limit;
}

inline void CheckRecord(const void* record) { ThrowInvalidArgumentIf(record == nullptr); }

// The job number into field 0 and, for a step, the step number into field 1.
inline void SetJob(InstrumentCommand& c, int job) { halvo_targets::SetInDeclaredRange(c, kJobNum, job); }
inline void SetJobStep(InstrumentCommand& c, int job, int step) {
    SetJob(c, job);
    halvo_targets::SetInDeclaredRange(c, kStepNum, step);
}

// The four button flags of a step record into its JOBS_5; -9953 for a flag
// other than 0 or 1 (checked in field order, before the numbers).
template <class Command, class Record> void FillStepFlags(Command& c, int job, int step, const Record& r) {
    const auto mes = Flags().ToInstrument(r.enable_meas);
    const auto prev = Flags().ToInstrument(r.enable_prev);
    const auto next = Flags().ToInstrument(r.enable_next);
    const auto end = Flags().ToInstrument(r.enable_end);
    SetJobStep(c, job, step);
    c.enable_mes->value = static_cast<std::uint8_t>(mes);
    c.enable_prev->value = static_cast<std::uint8_t>(prev);
    c.enable_next->value = static_cast<std::uint8_t>(next);
    c.enable_end->value = static_cast<std::uint8_t>(end);
}
// The flags of a JOBG_5 reply into the record; -9952 for a byte other
// than 0 or 1.
template <class Command, class Record> void ReadStepFlags(const Command& c, Record& r) {
    r.enable_meas = Flags().ToInterface(c.enable_mes->value);
    r.enable_prev = Flags().ToInterface(c.enable_prev->value);
    r.enable_next = Flags().ToInterface(c.enable_next->value);
    r.enable_end = Flags().ToInterface(c.enable_end->value);
}

// The job header into JOBS_0: a name over 20 characters -9953, then the
// job, the name up to its terminator, the step count and the loop switch
// in their declared ranges.
template <class Command> void FillJobInfo(Command& c, int job, const VeltoJobInfo& info) {
    ThrowUnsupportedValueIf(TextLongerThan(info.name, kJobNameLength));
    SetJob(c, job);
    c.JobName->bytes = CharArrayToVector20(info.name);
    halvo_targets::SetInDeclaredRange(c, kStepEntryNum, info.step_count);
    halvo_targets::SetInDeclaredRange(c, kEnableLoop, info.step_loop);
}
// A JOBG_0 reply into the record: the first 20 bytes of the name, the step
// count, the loop switch (-9952 for a byte other than 0 or 1).
template <class Command> void ReadJobInfo(const Command& c, VeltoJobInfo& info) {
    CopyBytes(c.JobName->bytes, info.name, kJobNameLength);
    info.step_count = c.StepEntryNum->value;
    info.step_loop = Flags().ToInterface(c.enable_loop->value);
}

// An image of exactly 240 x 128 pixels, one JOBS_4 per row in row order,
// each sent before the next is built (a failure at row r leaves rows 0 to
// r - 1 written); the name is checked (-9992 over 20 characters) and the
// numbers before the first row.
template <class Command, class Send> void SendJobImage(int job, int image, const VeltoJobImage* img, Send&& send) {
    CheckRecord(img);
    ThrowInvalidArgumentIf(img->width != kImageWidth || img->height != kImageRows);
    ThrowInvalidArgumentIf(TextLongerThan(img->name, kJobNameLength));
    const std::vector<std::uint8_t> name = CharArrayToVector20(img->name);
    for (int row = 0; row < kImageRows; ++row) {
        Command command;
        SetJob(command, job);
        halvo_targets::SetInDeclaredRange(command, kImageNum, image);
        command.ImageName->bytes = name;
        JobImageRowField(command)->value = static_cast<std::uint16_t>(row);
        command.Color->values = IntArrayToUShortVector240(img->data, static_cast<std::size_t>(kImageWidth * row));
        send(command);
    }
}
// The 128 rows of an image by JOBG_4: the name from row 0, each row's
// pixels into place; width and height only once the last row has arrived.
template <class Command, class Send> void ReceiveJobImage(int job, int image, VeltoJobImage* out, Send&& send) {
    CheckRecord(out);
    for (int row = 0; row < kImageRows; ++row) {
        Command command;
        SetJob(command, job);
        halvo_targets::SetInDeclaredRange(command, kImageNum, image);
        JobImageRowField(command)->value = static_cast<std::uint16_t>(row);
        send(command);
        if (row == 0) CopyBytes(command.ImageName->bytes, out->name, kJobNameLength);
        VectorToFixedArray<kImageWidth>(command.Color->values, out->data + kImageWidth * row);
    }
    out->width = kImageWidth;
    out->height = kImageRows;
}

}  // namespace job_support
