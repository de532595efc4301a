// The target-header and sample-header fillers and readers that the Nerro,
// Lodrix, Jekra and Dorvo devices share over the common header layouts
// (STVS_2 / STVS_80 targets, VALS_10 / VALS_15 samples, their read twins).
// One target routine and one sample routine on NerroDevice; each named
// filler is one member row of limits over it, a template over the command
// class of that layout:
//
//   Jekra_3_STVS_80 header;
//   JekraTargetPropertyAllToSTVS80(device, header, 7, record, true);
//
// A filler runs every -9953 check (year, combinations, the device's
// converters) before it writes its first field, then writes the fields in
// wire order, each checked on its full value (-9992).  The STVS_80 and
// VALS_15 forms add the traceability attribute (and, for VALS_15, the job
// link) when the class carries those fields; the other traceability fields
// are left to the calling operation.  A family outside this file declares
// its members with NERRO_DEFINE_TARGET_HEADER_FILLER /
// NERRO_DEFINE_SAMPLE_HEADER_FILLER in its own unit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Records/RecordConverters.h"
#include "Sensor/Halvo/Halvo1Fillers.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

namespace nerro_record_fill {
inline constexpr std::size_t kNameLimit = 30;

// A value checked lo..hi on its full value, then narrowed to the field.
template <class Field> void StoreIn(Field& field, std::int64_t value, std::int64_t lo, std::int64_t hi) {
    if (value < lo || value > hi) throw VeltoSensorCommandArgumentException();
    field.value = static_cast<decltype(field.value)>(value);
}
// A data attribute with no bit but the one of value 4 (spectral data).
inline bool OnlySpectralBit(std::int32_t attr) { return (attr & ~4) == 0; }
template <class Field> std::int64_t DeclaredMax(const Field& field) {
    return static_cast<std::int64_t>(field->Range().max);
}
template <class Command> constexpr bool kCarriesTraceability = requires(Command& c) { c.TraceabilityAttr; };
using ::kCarriesJobLink;  // Sensor/Layouts/RecordFieldLayout.h
// A header without a UV setting (Brask) has no UV field, no UV code and no
// UV-7 combination check; its records read meas_uv -1.
template <class Command> constexpr bool kCarriesUv = requires(Command& c) { c.MeasCondUV; };
// The highest UV code a class declares (0 for a class without UV field).
template <class Command> std::int64_t DeclaredUvMax(const Command& c) {
    if constexpr (kCarriesUv<Command>)
        return DeclaredMax(c.MeasCondUV);
    else
        return 0;
}

// The measurement conditions' codes (mode, area, geometry, UV) into their
// fields after MeasCondType 0, each checked against its range (-9992):
// mode 0..modeMax, area 0..1, geometry 0..2, UV 0..uvMax where the class
// carries a UV field.
struct MeasConditionCodes {
    std::uint8_t mode, area, geometry, uv;
};
template <class Command>
void StoreMeasConditions(Command& c, const MeasConditionCodes& codes, std::int64_t modeMax, std::int64_t uvMax) {
    c.MeasCondType->value = 0;
    StoreIn(*c.MeasCondMode, codes.mode, 0, modeMax);
    StoreIn(*c.MeasCondArea, codes.area, 0, 1);
    StoreIn(*c.MeasCondGeometry, codes.geometry, 0, 2);
    if constexpr (kCarriesUv<Command>) StoreIn(*c.MeasCondUV, codes.uv, 0, uvMax);
}

// The traceability of a header with traceability (target or sample) that
// the Jekra line (Jekra, Brask, Dorvo) sends: the record's calibration and
// its table, each 0..1 on the full value (-9992); no gloss table (the byte
// 0xFF), UV-adjustment table 0; the diagnosis table given (the record's on
// a class that keeps one, else 0), checked against the class's declared
// range (-9992).  A class whose headers name the white calibration only
// (whiteCalOnly) sends calibration 0 whatever the record holds.
template <class Command, class Record>
void StoreJekraTraceability(Command& c, const Record& r, std::int64_t diagTable, bool whiteCalOnly = false) {
    if (whiteCalOnly)
        c.TraceabilityCal->value = 0;
    else
        StoreIn(*c.TraceabilityCal, r.traceability_cal, 0, 1);
    StoreIn(*c.TraceabilityCalTable, r.traceability_cal_table, 0, 1);
    c.TraceabilityGcalTable->value = -1;
    c.TraceabilityUvcalTable->value = 0;
    StoreIn(*c.TraceabilityDiagTable, diagTable, 0, DeclaredMax(c.TraceabilityDiagTable));
}
}  // namespace nerro_record_fill

// ------------------------------------------------------------- targets
template <class Command>
void NerroDevice::FillTargetHeader(const TargetHeaderLimits& limits, Command& c, std::uint32_t number,
                                   const VeltoTargetPropertyAll& r, bool uuidGiven) {
    using nerro_record_fill::StoreIn;
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(r.date[0] - 2000) > 255);
    ThrowUnsupportedValueIf(r.meas_mode == 3 && (r.meas_scie == 2 || !nerro_record_fill::OnlySpectralBit(r.data_attr)));
    if constexpr (nerro_record_fill::kCarriesUv<Command>)
        ThrowUnsupportedValueIf(r.meas_uv == 7 && (r.meas_mode == 3 || r.meas_scie == 2));
    std::uint8_t mode = 0, area = 0, geometry = 0, uv = 0, attr = 0, unused = 0;
    ConvertTargetMeasCondModeToInstrument(&r, &mode);
    ConvertTargetMeasCondAreaToInstrument(&r, &area);
    ConvertTargetMeasCondGeometryToInstrument(&r, &geometry);
    if constexpr (nerro_record_fill::kCarriesUv<Command>) ConvertTargetMeasCondUVToInstrument(&r, &uv);
    ConvertTargetInputAttrToInstrument(&r, &attr);
    ConvertTargetDiagnosisInfoToInstrument(&r, &unused);
    std::int32_t traceAttr = 0, traceCal = 0;
    if constexpr (nerro_record_fill::kCarriesTraceability<Command>) {
        if (uuidGiven) {
            ConvertTargetTraceabilityAttrToInstrument(&r, &traceAttr);
            ConvertTargetTraceabilityCalToInstrument(&r, &traceCal);
        }
    }
    StoreIn(*c.TargetNo, number, 1, limits.lastTarget);
    StoreIn(*c.Year, r.date[0] - 2000, 0, 255);
    StoreIn(*c.Month, r.date[1], 1, 12);
    StoreIn(*c.Date, r.date[2], 1, 31);
    StoreIn(*c.Hour, r.date[3], 0, 23);
    StoreIn(*c.Minute, r.date[4], 0, 59);
    StoreIn(*c.Second, r.date[5], 0, 59);
    std::fill(c.DataName->bytes.begin(), c.DataName->bytes.end(), 0);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(r.name), nerro_record_fill::kNameLimit,
                c.DataName->bytes.begin());
    for (std::size_t i = 0; i < 5; ++i) {
        if (r.group_list[i] < 0 || r.group_list[i] > 50) throw VeltoSensorCommandArgumentException();
        c.GroupNo->values[i] = static_cast<std::uint8_t>(r.group_list[i]);
    }
    nerro_record_fill::StoreMeasConditions(c, {mode, area, geometry, uv}, limits.modeMax, limits.uvMax);
    c.Uuid->values = uuidGiven ? std::vector<std::uint8_t>(r.uuid, r.uuid + 16) : MakeDefaultUuidVector();
    c.DataInfo->value = static_cast<std::uint8_t>(r.warning);
    StoreIn(*c.DiagnosisInfo, static_cast<std::uint8_t>(r.diagnosis), 0, 63);
    StoreIn(*c.InputAttr, attr, 0, limits.inputAttrMax);
    if constexpr (nerro_record_fill::kCarriesTraceability<Command>) {
        if (uuidGiven) StoreIn(*c.TraceabilityAttr, traceAttr, 0, 1);
    }
}

template <class Command>
void NerroDevice::NerroTargetPropertyAllToSTVS2(Command& c, std::uint32_t number, const VeltoTargetPropertyAll& r,
                                                bool uuidGiven) {
    using nerro_record_fill::DeclaredMax;
    FillTargetHeader({DeclaredMax(c.TargetNo), DeclaredMax(c.MeasCondMode), nerro_record_fill::DeclaredUvMax(c),
                      DeclaredMax(c.InputAttr)},
                     c, number, r, uuidGiven);
}

// The header fields an STVG_2 and an STVG_80 reply share.
template <class Reply> void NerroDevice::STVG2ToTargetPropertyAll(const Reply& c, VeltoTargetPropertyAll& r) {
    ThrowNoDataIf(c.Year->value == 0 && c.Month->value == 0 && c.Date->value == 0 && c.Hour->value == 0 &&
                  c.Minute->value == 0 && c.Second->value == 0);
    ReadRecordDate(c, r.date);
    UCharVectorToIntArray5(c.GroupNo->values, r.group_list);
    ConvertTargetMeasCondModeToSdk(c.MeasCondMode->value, &r);
    ConvertTargetMeasCondAreaToSdk(c.MeasCondArea->value, &r);
    ConvertTargetMeasCondGeometryToSdk(c.MeasCondGeometry->value, &r);
    if constexpr (nerro_record_fill::kCarriesUv<Reply>)
        ConvertTargetMeasCondUVToSdk(c.MeasCondUV->value, &r);
    else
        r.meas_uv = -1;
    ConvertTargetInputAttrToSdk(c.InputAttr->value, &r);
    ConvertTargetDataInfoToSdk(c.DataInfo->value, &r);
    ConvertTargetDiagnosisInfoToSdk(c.DiagnosisInfo->value, &r);
    r.meas_type = -1;
    r.meas_angle = -1;
    r.meas_ldirection = 0;
    std::copy_n(c.Uuid->values.begin(), std::min<std::size_t>(16, c.Uuid->values.size()), r.uuid);
    std::copy_n(c.DataName->bytes.begin(), std::min<std::size_t>(sizeof r.name, c.DataName->bytes.size()),
                reinterpret_cast<std::uint8_t*>(r.name));
}

template <class Reply> void NerroDevice::STVG80ToTargetPropertyAll(const Reply& c, VeltoTargetPropertyAll& r) {
    STVG2ToTargetPropertyAll(c, r);
    ConvertTargetTraceabilityAttrToSdk(c.TraceabilityAttr->value, &r);
    ConvertTargetTraceabilityCalToSdk(c.TraceabilityCal->value, &r);
    r.traceability_cal_table = c.TraceabilityCalTable->value;
    r.traceability_gcal_table = c.TraceabilityGcalTable->value;
    r.traceability_uvcal_table = c.TraceabilityUvcalTable->value;
    r.traceability_diag_table = c.TraceabilityDiagTable->value;
}

// ------------------------------------------------------------- samples
template <class Command>
void NerroDevice::FillSampleHeader(const SampleHeaderLimits& limits, Command& c, int32_t n,
                                   const VeltoSamplePropertyAll& r, bool uuidGiven) {
    using nerro_record_fill::StoreIn;
    const std::int64_t year = halvo1::YearOffset(r.date[0]);
    ThrowUnsupportedValueIf(!nerro_record_fill::OnlySpectralBit(r.data_attr));
    if constexpr (nerro_record_fill::kCarriesUv<Command>)
        ThrowUnsupportedValueIf(r.meas_uv == 7 && (r.meas_mode == 3 || r.meas_scie == 2));
    ThrowUnsupportedValueIf(r.meas_mode == 3 && r.meas_scie == 2);
    std::uint8_t mode = 0, area = 0, geometry = 0, uv = 0, warning = 0, diagnosis = 0;
    ConvertSampleMeasCondModeToInstrument(&r, &mode);
    ConvertSampleMeasCondAreaToInstrument(&r, &area);
    ConvertSampleMeasCondGeometryToInstrument(&r, &geometry);
    if constexpr (nerro_record_fill::kCarriesUv<Command>) ConvertSampleMeasCondUVToInstrument(&r, &uv);
    ConvertSampleDataInfoToInstrument(&r, &warning);
    ConvertSampleDiagnosisInfoToInstrument(&r, &diagnosis);
    std::int32_t traceAttr = 0, traceCal = 0;
    if constexpr (nerro_record_fill::kCarriesTraceability<Command>) {
        if (uuidGiven) {
            ConvertSampleTraceabilityAttrToInstrument(&r, &traceAttr);
            ConvertSampleTraceabilityCalToInstrument(&r, &traceCal);
        }
    }
    StoreIn(*c.SampleNo, n, 1, limits.lastSample);
    halvo1::StoreDateAndName(c, year, halvo1::DateOf(r), halvo1::BytesOf(r.name, nerro_record_fill::kNameLimit));
    nerro_record_fill::StoreMeasConditions(c, {mode, area, geometry, uv}, limits.modeMax, limits.uvMax);
    c.Uuid->values = uuidGiven ? UCharArrayToVector16(r.uuid) : MakeDefaultUuidVector();
    c.DataInfo->value = warning;
    StoreIn(*c.DiagnosisInfo, diagnosis, 0, 63);
    StoreIn(*c.LinkTargetNo, r.relation_target, limits.linkMin, limits.linkMax);  // the full value
    if constexpr (nerro_record_fill::kCarriesJobLink<Command>) {
        if (r.step_num >= 0) {
            StoreIn(*c.StepNum, r.step_num, 0, 19);
            c.JobName->bytes = CharArrayToVector20(r.job_name);
            c.JobID->values = UCharArrayToVector16(reinterpret_cast<const std::uint8_t*>(r.job_id));
        }
    }
    if constexpr (nerro_record_fill::kCarriesTraceability<Command>) {
        if (uuidGiven) StoreIn(*c.TraceabilityAttr, traceAttr, 0, 1);
    }
}

template <class Command>
void NerroDevice::NerroSamplePropertyAllToVALS10(Command& c, int32_t n, const VeltoSamplePropertyAll& r,
                                                 bool uuidGiven) {
    using nerro_record_fill::DeclaredMax;
    FillSampleHeader({DeclaredMax(c.SampleNo), DeclaredMax(c.MeasCondMode), nerro_record_fill::DeclaredUvMax(c),
                      static_cast<std::int64_t>(c.LinkTargetNo->Range().min), DeclaredMax(c.LinkTargetNo)},
                     c, n, r, uuidGiven);
}

template <class Reply> void NerroDevice::VALG15ToSamplePropertyAll(const Reply& c, VeltoSamplePropertyAll* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    VeltoSamplePropertyAll& r = *record;
    ReadRecordDate(c, r.date);
    CopyBytes(c.DataName->bytes, r.name, sizeof r.name);
    ReadSampleConditions(c, r);
    MarkFixedConditions(r);
    r.data_attr = 0;
    r.relation_target = c.LinkTargetNo->value;
    CopyBytes(c.Uuid->values, r.uuid, sizeof r.uuid);
    if constexpr (nerro_record_fill::kCarriesJobLink<Reply>) {
        r.step_num = c.StepNum->value;
        CopyBytes(c.JobName->bytes, r.job_name, sizeof r.job_name);
        CopyBytes(c.JobID->values, r.job_id, sizeof r.job_id);
    }
    ConvertSampleTraceabilityAttrToSdk(c.TraceabilityAttr->value, &r);
    ConvertSampleTraceabilityCalToSdk(c.TraceabilityCal->value, &r);
    r.traceability_cal_table = c.TraceabilityCalTable->value;
    r.traceability_gcal_table = c.TraceabilityGcalTable->value;
    r.traceability_uvcal_table = c.TraceabilityUvcalTable->value;
    r.traceability_diag_table = c.TraceabilityDiagTable->value;
}

// ------------------------------------------------------- the member rows
// Target headers: name, L1 last target, L2 highest MeasCondMode, L3
// highest MeasCondUV, L4 highest InputAttr.
#define NERRO_DEFINE_TARGET_HEADER_FILLER(NAME, LAST_TARGET, MODE_MAX, UV_MAX, ATTR_MAX)                      \
    template <class Command>                                                                                 \
    void NAME(NerroDevice& device, Command& command, std::uint32_t number, const VeltoTargetPropertyAll& r, \
              bool uuidGiven) {                                                                              \
        device.FillTargetHeader({LAST_TARGET, MODE_MAX, UV_MAX, ATTR_MAX}, command, number, r, uuidGiven);   \
    }
#define NERRO_TARGET_HEADER_FILLERS(X)                         \
    X(NerroTargetPropertyAllToSTVS2V2, 1000, 3, 2, 3)          \
    X(NerroTargetPropertyAllToSTVS2V3, 1100, 3, 3, 3)          \
    X(TargetPropertyAllToSTVS2, 1000, 1, 1, 3)                 \
    X(TargetPropertyAllToSTVS2V2, 1000, 1, 2, 3)               \
    X(JekraTargetPropertyAllToSTVS2V3, 1100, 1, 2, 3)          \
    X(DorvoTargetPropertyAllToSTVS2V2, 1000, 1, 2, 2)          \
    X(NerroTargetPropertyAllToSTVS80, 1100, 3, 3, 3)           \
    X(JekraTargetPropertyAllToSTVS80, 1100, 1, 2, 3)           \
    X(DorvoTargetPropertyAllToSTVS80, 1000, 1, 2, 2)           \
    X(BraskTargetPropertyAllToSTVS2, 1100, 1, 0, 3)            \
    X(BraskTargetPropertyAllToSTVS80, 1100, 1, 0, 3)           \
    /* one line per member, above this one */

// Sample headers: name, S last sample, M highest MeasCondMode, U highest
// MeasCondUV, LinkTargetNo range.
#define NERRO_DEFINE_SAMPLE_HEADER_FILLER(NAME, LAST_SAMPLE, MODE_MAX, UV_MAX, LINK_MIN, LINK_MAX)                \
    template <class Command>                                                                                   \
    void NAME(NerroDevice& device, Command& command, std::int32_t n, const VeltoSamplePropertyAll& r,          \
              bool uuidGiven) {                                                                                \
        device.FillSampleHeader({LAST_SAMPLE, MODE_MAX, UV_MAX, LINK_MIN, LINK_MAX}, command, n, r, uuidGiven); \
    }
#define NERRO_SAMPLE_HEADER_FILLERS(X)                              \
    X(NerroSamplePropertyAllToVALS10V2, 5100, 3, 2, 1, 1000)        \
    X(NerroSamplePropertyAllToVALS10V3, 5100, 3, 3, 0, 1100)        \
    X(SamplePropertyAllToVALS10, 5100, 1, 1, 1, 1000)               \
    X(SamplePropertyAllToVALS10V2, 5100, 1, 2, 1, 1000)             \
    X(JekraSamplePropertyAllToVALS10V3, 5100, 1, 2, 0, 1100)        \
    X(DorvoSamplePropertyAllToVALS10, 1700, 1, 2, 1, 1000)          \
    X(NerroSamplePropertyAllToVALS15, 5100, 3, 3, 0, 1100)          \
    X(JekraSamplePropertyAllToVALS15, 5100, 1, 2, 0, 1100)          \
    X(DorvoSamplePropertyAllToVALS15, 1700, 1, 2, 1, 1000)          \
    X(BraskSamplePropertyAllToVALS10, 5000, 1, 0, 0, 1100)          \
    X(BraskSamplePropertyAllToVALS15, 5000, 1, 0, 0, 1100)          \
    /* one line per member, above this one */

NERRO_TARGET_HEADER_FILLERS(NERRO_DEFINE_TARGET_HEADER_FILLER)
NERRO_SAMPLE_HEADER_FILLERS(NERRO_DEFINE_SAMPLE_HEADER_FILLER)

// The job link of a Brask sample (samples 1..5000) into the VALS_12 class
// of the shared layout.
template <class Command>
void BraskSamplePropertyAllToVALS12(Command& command, std::int32_t inNum, const VeltoSamplePropertyAll& record) {
    SamplePropertyAllToVALS12(command, inNum, record, 5000);
}
