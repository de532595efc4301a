// The job-step fillers and readers that the Nerro, Lodrix and Jekra devices
// share over the common step layouts (JOBS_2 / JOBG_2 operation steps,
// JOBS_3 / JOBG_3 result steps).  One operation-step routine and one
// result-step routine on NerroDevice; each named filler is one member row
// of limits over it, a template over the command class of that layout:
//
//   Nerro_2_JOBS_3 step;
//   NerroJobStepResultToJOBS3V2(device, step, job, stepNo, result);
//
// A filler checks every text, table code and converter result before it
// writes its first field, then writes the fields in wire order, each
// checked on its full value against its limit (-9992); it sends nothing.
// A family outside this file declares its own members with
// NERRO_DEFINE_JOB_OPERATION_FILLER / NERRO_DEFINE_JOB_RESULT_FILLER in its
// own unit (one line each).
#pragma once

#include <cstdint>
#include <functional>

#include "Base/KeptForever.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Halvo/JobOperations.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"
#include "Sensor/Nerro/Nerro5Commands.h"

namespace nerro_job_tables {
// The tables of a job step: interface value, instrument code.
inline const nerro_tables::Map16& Modes() {  // measurement mode 3 has no job step
    static const auto& table = KeptForever(nerro_tables::Map16{{0, 0}, {1, 1}, {2, 2}});
    return table;
}
inline const nerro_tables::Map16& Geometries() { return JobMeasCondGeometryToInstrumentMap(); }
inline const nerro_tables::Map8& Areas() { return nerro_tables::AreaCodes(); }
inline const nerro_tables::Map16& Observers() { return JobDispCondObs1ToInstrumentMap(); }
inline const nerro_tables::Map16& FirstIlluminants() { return nerro_tables::TargetFirstIlluminantCodes(); }  // 1..14
inline const nerro_tables::Map16& SecondIlluminants() { return nerro_tables::TargetSecondIlluminantCodes(); }  // 0..14
// The display illuminants of a result step: the set it names, else
// protocol 1's.
inline const NerroDevice::JobDisplayIlluminants& IlluminantsOf(const NerroDevice::JobDisplayIlluminants* set) {
    static const NerroDevice::JobDisplayIlluminants protocol1{FirstIlluminants(), SecondIlluminants(), 13, 14};
    return set != nullptr ? *set : protocol1;
}

// The display illuminants a result-step reply carries: protocol 1's, but
// where a family's unit declares an overload for its step class.
template <class Reply> const NerroDevice::JobDisplayIlluminants* JobIlluminantsOf(const Reply&) { return nullptr; }

// A value checked lo..hi on its full value, then narrowed to the field.
template <class Field> void StoreIn(Field& field, std::int64_t value, std::int64_t lo, std::int64_t hi) {
    if (value < lo || value > hi) throw VeltoSensorCommandArgumentException();
    field.value = static_cast<decltype(field.value)>(value);
}
}  // namespace nerro_job_tables

// ------------------------------------------------------ operation steps
// A step layout either carries the measurement mode (the Nerro steps) or not
// (the Lodrix steps).  Where it does, the mode is looked up and the comment
// is checked with the data name (-9992); where it does not, meas_mode is
// ignored on a write and read back as 1, and an over-long comment is refused
// after the job and step numbers (-9953).
template <class Step> inline constexpr bool kStepHasMode = requires(Step& s) { s.MeasCondMode; };
// A layout that carries the geometry only (the Jekra protocol-1 steps) keeps
// neither area nor UV: meas_area and meas_uv are ignored on a write,
// meas_area reads back as -1 and meas_uv is left as it was.
template <class Step> inline constexpr bool kStepHasArea = requires(Step& s) { s.MeasCondArea; };
template <class Step> inline constexpr bool kStepHasUv = requires(Step& s) { s.MeasCondUV; };

template <class Command>
void NerroDevice::FillJobOperationStep(const JobOperationLimits& limits, Command& c, int job, int step,
                                       const VeltoJobStepOperation& op) {
    using namespace nerro_job_tables;
    using job_support::TextLongerThan;
    constexpr bool hasMode = kStepHasMode<Command>;
    ThrowInvalidArgumentIf(TextLongerThan(op.data_name, job_support::kDataNameLength));
    if constexpr (hasMode) ThrowInvalidArgumentIf(TextLongerThan(op.comment, job_support::kCommentLength));
    std::int64_t mode = 0;
    if constexpr (hasMode) mode = Modes().ToInstrument(op.meas_mode);
    const auto geometry = Geometries().ToInstrument(op.meas_scie);
    std::int64_t area = 0;
    if constexpr (kStepHasArea<Command>) area = Areas().ToInstrument(op.meas_area);
    std::uint8_t uv = 0;
    if constexpr (kStepHasUv<Command>) ConvertJobMeasCondUVToInstrument(&uv, &op);
    StoreIn(*c.JobNum, job, 0, 4);
    StoreIn(*c.StepNum, step, 0, 19);
    if constexpr (!hasMode) ThrowUnsupportedValueIf(TextLongerThan(op.comment, job_support::kCommentLength));
    c.Comment->bytes = CharArrayToVector100(op.comment);
    StoreIn(*c.ImageNum, op.image_num, 0, 10);
    if constexpr (hasMode) StoreIn(*c.MeasCondMode, mode, 0, 2);
    StoreIn(*c.MeasCondGeometry, geometry, 0, 2);
    if constexpr (kStepHasUv<Command>) StoreIn(*c.MeasCondUV, uv, 0, limits.uvMax);
    if constexpr (kStepHasArea<Command>) StoreIn(*c.MeasCondArea, area, 0, 1);
    StoreIn(*c.MeasCondAutoAve, op.auto_ave_times, 1, 10);
    StoreIn(*c.MeasCondManuAve, op.manu_ave_times, 1, 30);
    c.DataName->bytes = CharArrayToVector30(op.data_name);
    StoreIn(*c.DispCondTargetNo, op.relation_target, limits.targetMin, limits.targetMax);
}

template <class Reply> void NerroDevice::JOBG2ToJobStepOperation(const Reply& reply, VeltoJobStepOperation& r) {
    using namespace nerro_job_tables;
    CopyBytes(reply.Comment->bytes, r.comment, job_support::kCommentLength);
    CopyBytes(reply.DataName->bytes, r.data_name, job_support::kDataNameLength);
    r.image_num = reply.ImageNum->value;
    if constexpr (kStepHasMode<Reply>) r.meas_mode = Modes().ToInterface(reply.MeasCondMode->value);
    r.meas_scie = Geometries().ToInterface(reply.MeasCondGeometry->value);
    if constexpr (kStepHasArea<Reply>)
        r.meas_area = Areas().ToInterface(reply.MeasCondArea->value);
    else
        r.meas_area = -1;
    if constexpr (kStepHasUv<Reply>) ConvertJobMeasCondUVToSdk(reply.MeasCondUV->value, &r);
    r.auto_ave_times = reply.MeasCondAutoAve->value;
    r.manu_ave_times = reply.MeasCondManuAve->value;
    r.relation_target = reply.DispCondTargetNo->value;
    MarkFixedConditions(r);
    if constexpr (!kStepHasMode<Reply>) r.meas_mode = 1;
}

// --------------------------------------------------------- result steps
template <class Command>
void NerroDevice::FillJobResultStep(const JobResultLimits& limits, Command& c, int job, int step,
                                    const VeltoJobStepResult& r) {
    using namespace nerro_job_tables;
    const auto& ills = IlluminantsOf(limits.illuminants);
    const auto geometry = Geometries().ToInstrument(r.meas_scie);
    const auto obs1 = Observers().ToInstrument(r.obs1);
    const auto obs2 = Observers().ToInstrument(r.obs2);
    const auto ill1 = ills.first.ToInstrument(r.ill1);
    const auto ill2 = ills.second.ToInstrument(r.ill2);
    std::uint16_t items[job_support::kItemCount] = {};
    for (int i = 0; i < job_support::kItemCount; ++i)
        ConvertJobResultItemToInstrument(static_cast<std::uint16_t>(i), &items[i], &r);
    StoreIn(*c.JobNum, job, 0, 4);
    StoreIn(*c.StepNum, step, 0, 19);
    StoreIn(*c.MeasCondGeometry, geometry, 0, 2);
    StoreIn(*c.DispCondObs1, obs1, 0, 1);
    StoreIn(*c.DispCondObs2, obs2, 0, 1);
    StoreIn(*c.DispCondIll1, ill1, 0, ills.firstMax);
    StoreIn(*c.DispCondIll2, ill2, 0, ills.secondMax);
    // The converters hand the codes over as 16-bit patterns: negative codes
    // are their two's complement.
    if (!limits.itemSetters.empty()) {
        // The command's own item setters, through a copy that shares the
        // fields, so the codes land in the command the caller sends.
        Command copy(c);
        for (std::size_t i = 0; i < limits.itemSetters.size() && i < job_support::kItemCount; ++i)
            (copy.*limits.itemSetters[i])(static_cast<std::int16_t>(items[i]));
        return;
    }
    const auto custom = [&](auto& field, std::uint16_t code) {
        StoreIn(*field, static_cast<std::int16_t>(code), limits.customMin, limits.customMax);
    };
    custom(c.Custom1, items[0]);
    custom(c.Custom2, items[1]);
    custom(c.Custom3, items[2]);
    custom(c.Custom4, items[3]);
    custom(c.Custom5, items[4]);
    custom(c.Custom6, items[5]);
    custom(c.Custom7, items[6]);
}

template <class Reply>
void NerroDevice::JOBG3ToJobStepResult(const Reply& reply, VeltoJobStepResult& r,
                                       const JobDisplayIlluminants* illuminants) {
    using namespace nerro_job_tables;
    const auto& ills = IlluminantsOf(illuminants);
    r.meas_scie = Geometries().ToInterface(reply.MeasCondGeometry->value);
    r.obs1 = Observers().ToInterface(reply.DispCondObs1->value);
    r.obs2 = Observers().ToInterface(reply.DispCondObs2->value);
    r.ill1 = ills.first.ToInterface(reply.DispCondIll1->value);
    r.ill2 = ills.second.ToInterface(reply.DispCondIll2->value);
    const std::int16_t codes[job_support::kItemCount] = {reply.Custom1->value, reply.Custom2->value,
                                                         reply.Custom3->value, reply.Custom4->value,
                                                         reply.Custom5->value, reply.Custom6->value,
                                                         reply.Custom7->value};
    for (int i = 0; i < job_support::kItemCount; ++i)
        ConvertJobResultItemToSdk(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(codes[i]), &r);
}

// ------------------------------------------------------- the member rows
// Operation steps: name, highest UV code, DispCondTargetNo range.
#define NERRO_JOB_OPERATION_FILLERS(X)            \
    X(NerroJobStepOperationToJOBS2V2, 2, 1, 1000) \
    X(NerroJobStepOperationToJOBS2V3, 3, 0, 1100) \
    X(LodrixJobStepOperationToJOBS2, 1, 1, 1000)   \
    X(LodrixJobStepOperationToJOBS2V2, 2, 1, 1000) \
    X(LodrixJobStepOperationToJOBS2V3, 3, 0, 1100) \
    X(JekraJobStepOperationToJOBS2V3, 0, 0, 1100)   \
    /* one line per member, above this one */
// Result steps: name, range of the seven item codes, and where they differ
// from protocol 1, the display illuminants and the command's item setters.
#define NERRO_JOB_RESULT_FILLERS(X)             \
    X(NerroJobStepResultToJOBS3V2, -34, 31)     \
    X(NerroJobStepResultToJOBS3V3, -42, 31)     \
    X(LodrixJobStepResultToJOBS3, -31, 29)      \
    X(LodrixJobStepResultToJOBS3V2, -33, 31)    \
    X(LodrixJobStepResultToJOBS3V3, -41, 31)    \
    X(JekraJobStepResultToJOBS3V3, -39, 29)     \
    X(NerroJobStepResultToJOBS3V5, -42, 31, &NerroDevice::Protocol5JobIlluminants(), \
      Nerro_5_JOBS_3::CustomSetterTable)        \
    /* one line per member, above this one */

#define NERRO_DEFINE_JOB_OPERATION_FILLER(NAME, UV_MAX, TARGET_MIN, TARGET_MAX)                             \
    template <class Command>                                                                              \
    void NAME(NerroDevice& device, Command& command, int job, int step, const VeltoJobStepOperation& r) { \
        device.FillJobOperationStep({UV_MAX, TARGET_MIN, TARGET_MAX}, command, job, step, r);              \
    }
#define NERRO_DEFINE_JOB_RESULT_FILLER(NAME, CUSTOM_MIN, CUSTOM_MAX, ...)                                 \
    template <class Command>                                                                           \
    void NAME(NerroDevice& device, Command& command, int job, int step, const VeltoJobStepResult& r) { \
        device.FillJobResultStep({CUSTOM_MIN, CUSTOM_MAX __VA_OPT__(, ) __VA_ARGS__}, command, job, step, r); \
    }
NERRO_JOB_OPERATION_FILLERS(NERRO_DEFINE_JOB_OPERATION_FILLER)
NERRO_JOB_RESULT_FILLERS(NERRO_DEFINE_JOB_RESULT_FILLER)

// ------------------------------------------------ result-item converters
// The k-th index value of a result step (k 0..6, -9992 beyond) through an
// item table of interface value <-> signed code: to its code (-9953 for a
// value without one), handed over as the 16-bit pattern, and back (-9952
// for a code without a value).
namespace nerro_job_tables {
template <class Table>
void ResultItemToCode(const Table& table, std::uint16_t item, std::uint16_t* code, const VeltoJobStepResult* record) {
    ThrowInvalidArgumentIf(record == nullptr || code == nullptr || item >= job_support::kItemCount);
    *code = static_cast<std::uint16_t>(table.ToInstrument(record->index[item]));
}
template <class Table>
void ResultItemFromCode(const Table& table, std::uint16_t item, std::uint16_t code, VeltoJobStepResult* record) {
    ThrowInvalidArgumentIf(record == nullptr || item >= job_support::kItemCount);
    record->index[item] = table.ToInterface(static_cast<std::int16_t>(code));
}
}  // namespace nerro_job_tables
// ------------------------------------------------------ the step transfers
// The job-step save and load of every family (Instrument/Halvo/JobOperations.h).
namespace nerro_job_steps {
using job_support::LoadJobStep;
using job_support::SaveJobStep;
}  // namespace nerro_job_steps
