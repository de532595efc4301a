// The calibration metrics records (MTR_12: one record of a calibration kind
// by number, with its condition, date, four lists of 38 sample and
// reference counts and the environment) and the wavelength-diagnosis
// records with reference values (WLC_2: one record by number, its area,
// date, shifts, temperature, correction flags and uuid) of the camera-model
// lines that monitor their environment, over a line's command classes and
// the codes of its conditions.  Every check that needs no reply runs before
// the command is sent; a value the interface allows but a field refuses
// gives -9992, a value without an instrument code -9953.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Instrument/Operations/ValueMap.h"
#include "Instrument/VeltoDevice.h"
#include "Instrument/Traceability/WaveDiagnosisTraceability.h"
#include "VeltoSDK.h"

namespace traceability {

using ConditionCodes = ValueMap<std::int32_t, std::uint16_t>;

// The codes of a line's record conditions: measurement type, area and
// target mask (interface value, instrument code).
struct MetricsCodes {
    const ConditionCodes& types;
    const ConditionCodes& areas;
    const ConditionCodes& masks;
};

inline constexpr std::size_t kMetricsCountValues = 38;

// A record's date into the six date fields from `first` (as
// StoreRecordDate), the year also within the bound its field declares
// (0..100 years after 2000: 2150 gives -9992).
inline void StoreBoundedRecordDate(InstrumentCommand& c, const std::int32_t* date, std::size_t first) {
    StoreRecordDate(c, date, first);
    const SimRange& year = c.ParamAt(first).Range();
    c.SetCheckedScalar(first, date[0] - 2000.0, year.min, year.max);
}

// kind 0 zero, 1 white calibration (0..1, -9992); num 0..1000 (-9992); a
// year outside 2000..2255 or a day the month lacks -9953; type, area and
// mask through the line's codes (-9953); then the date, the first 38 values
// of each list (none negative), the environment (-256..256 each) and the
// UV filter (0..999), -9992 at the first value a field refuses.
template <class Write, class Send>
void SaveMetrics(int kind, int num, const VeltoCalCountProp* prop, const MetricsCodes& codes, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr);
    ThrowUnsupportedValueIf(prop->date[0] < 2000 || prop->date[0] > 2255 || !IsValidDate(prop->date));
    const std::uint16_t type = codes.types.ToInstrument(prop->type);
    const std::uint16_t area = codes.areas.ToInstrument(prop->area);
    const std::uint16_t mask = codes.masks.ToInstrument(prop->target_mask);
    Write c;
    c.SetCheckedScalar(0, kind, 0, 1);
    c.SetCheckedScalar(1, num, 0, 1000);
    c.MeasCondType->value = type;
    c.MeasCondArea->value = area;
    StoreBoundedRecordDate(c, prop->date, 6);
    // The four lists in field order from field 12.
    const std::int32_t* lists[4] = {prop->sample, prop->refere, prop->sample_sce, prop->refere_sce};
    for (std::size_t i = 0; i < 4; ++i) {
        c.SetCheckedArray(12 + i, std::vector<double>(lists[i], lists[i] + kMetricsCountValues), 0, 2147483647);
    }
    c.SetParam16_M256To256_F32(prop->temperature);
    c.SetParam17_M256To256_F32(prop->humidity);
    c.SetCheckedScalar(4, prop->uvfilter, 0, 999);
    c.TargetMask->value = mask;
    send(c);
}

// The record of kind and num (each checked as for SaveMetrics); all six
// date fields 0 is a record never written (-9991); a type, area or mask
// code without an interface value -9952.  The 39th value of each list is
// left as the caller had it.
template <class Read, class Send>
void LoadMetrics(int kind, int num, VeltoCalCountProp* prop, const MetricsCodes& codes, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr);
    Read c;
    c.SetCheckedScalar(0, kind, 0, 1);
    c.SetCheckedScalar(1, num, 0, 1000);
    send(c);
    LoadRecordDate(c, prop->date);
    prop->type = codes.types.ToInterface(c.MeasCondType->value);
    prop->area = codes.areas.ToInterface(c.MeasCondArea->value);
    std::int32_t* lists[4] = {prop->sample, prop->refere, prop->sample_sce, prop->refere_sce};
    const std::vector<std::int32_t>* fields[4] = {&c.countSmpForMetrix->values, &c.countRefForMetrix->values,
                                                   &c.countSmpForMetrix_SCE->values, &c.countRefForMetrix_SCE->values};
    for (std::size_t i = 0; i < 4; ++i) {
        std::copy_n(fields[i]->begin(), std::min<std::size_t>(fields[i]->size(), 39), lists[i]);
    }
    prop->temperature = c.EnvTemperatureForUser->value;
    prop->humidity = c.EnvHumidityForUser->value;
    prop->uvfilter = c.MeasCondUV->value;
    prop->target_mask = codes.masks.ToInterface(c.TargetMask->value);
}

// WLC_2 with reference values, record num 1..1000: 0 is no record (-9953),
// beyond -9992; a year outside 2000..2255, a day the month lacks, a
// correction flag other than 0 and 1 or an area without a code -9953; the
// shifts (-10..10) and the temperature (-256..256) -9992.
template <class Write, class Send>
void SetWaveDiagnosis(int num, const VeltoTraceabilityProp* prop, const VeltoWaveDiagnosis* diag,
                      const ConditionCodes& areas, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr || diag == nullptr);
    ThrowUnsupportedValueIf(num == 0);
    ThrowUnsupportedValueIf(prop->date[0] < 2000 || prop->date[0] > 2255 || !IsValidDate(prop->date));
    const auto& corrections = DiagnosisCorrections();
    const std::int32_t correction = corrections.ToInstrument(diag->correction);
    const std::int32_t correctionRef = corrections.ToInstrument(diag->correction_ref);
    const std::uint16_t area = areas.ToInstrument(diag->area);
    Write c;
    c.SetCheckedScalar(0, num, 0, 1000);
    c.MeasCondArea->value = area;
    StoreBoundedRecordDate(c, prop->date, 2);
    c.SetCheckedScalar(8, diag->shift, -10, 10);
    c.SetCheckedScalar(9, diag->shift_ref, -10, 10);
    c.SetCheckedScalar(10, diag->temperature, -256, 256);
    c.WaveCalCorrection->value = static_cast<std::uint8_t>(correction);
    c.WaveCalCorrection_Reference->value = static_cast<std::uint8_t>(correctionRef);
    c.WaveCalDiagUuid->values.assign(std::begin(prop->uuid), std::end(prop->uuid));
    send(c);
}

// The record num (checked as for SetWaveDiagnosis); all six date fields 0
// is a record never written (-9991); an area code or correction flag
// without an interface value -9952.
template <class Read, class Send>
void GetWaveDiagnosis(int num, VeltoTraceabilityProp* prop, VeltoWaveDiagnosis* diag, const ConditionCodes& areas,
                      Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr || diag == nullptr);
    ThrowUnsupportedValueIf(num == 0);
    Read c;
    c.SetCheckedScalar(0, num, 0, 1000);
    send(c);
    LoadRecordDate(c, prop->date);
    const auto& corrections = DiagnosisCorrections();
    diag->area = areas.ToInterface(c.MeasCondArea->value);
    diag->correction = corrections.ToInterface(c.WaveCalCorrection->value);
    diag->correction_ref = corrections.ToInterface(c.WaveCalCorrection_Reference->value);
    diag->shift = c.WaveShiftVal->value;
    diag->shift_ref = c.WaveShiftVal_Reference->value;
    diag->temperature = c.WaveCalTemperture->value;
    const auto& uuid = c.WaveCalDiagUuid->values;
    std::fill(std::begin(prop->uuid), std::end(prop->uuid), 0);
    std::copy_n(uuid.begin(), std::min<std::size_t>(uuid.size(), 16), prop->uuid);
}

}  // namespace traceability
