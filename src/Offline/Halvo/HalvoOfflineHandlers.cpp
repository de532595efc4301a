// The named offline handlers of the Halvo protocol-1 unit.  Most are the
// generic responder or recorder over the command's own field declarations
// (keys, kinds and ranges come from the command class); the rest say here
// what they add.
#include "Offline/Halvo/HalvoOfflineHandlers.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"
#include "Sensor/Layouts/TargetBitList.h"

namespace {

[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }

using offline_samples::HasSample;
using offline_samples::kSampleLimit;
using offline_targets::HasTarget;
using offline_targets::kTargetLimit;
using offline_targets::kTargetMarker;
using offline_targets::TargetsProtected;

// The header keys of one stored target, in the order they are erased.
constexpr std::string_view kTargetHeaderKeys[] = {
    "STV_2_Year", "STV_2_Month", "STV_2_Date", "STV_2_Hour", "STV_2_Minute",
    "STV_2_Second", "STV_2_DataName", "STV_2_GroupNo", "STV_2_MeasCondType", "STV_2_MeasCondMode",
    "STV_2_MeasCondArea", "STV_2_Uuid", "STV_2_DataInfo", "STV_2_DiagnosisInfo", "STV_2_InputAttr",
};

std::string Suffix(long long record) { return RecordSuffix(record); }

constexpr float kFactorMin = 0.01f;
constexpr float kFactorMax = 9.99f;

}  // namespace

// Float lists whose bounds are single-precision constants (the parametric
// factors): compared in float, so that the text "0.01" is accepted.
void ReadFloatList(const OfflineMap& map, std::string_view key, ParamArray_t<float>& field, float lo, float hi) {
    const std::string* text = FindOfflineValue(map, key);
    if (!text) return;
    ParseOfflineListInto(*text, std::span<float>(field.values), [lo, hi](float v) { return v >= lo && v <= hi; });
}

void ReadFactors(const OfflineMap& map, const InstrumentCommand& c, ParamArray_t<float>& field,
                 std::string_view suffix) {
    ReadFloatList(map, c.KeyOf(field) + std::string(suffix), field, kFactorMin, kFactorMax);
}

// ---------------------------------------------------- information and dates
void Offline_GEOG_1(const OfflineMap& map, Halvo_1_GEOG_1& c) { RespondFromOfflineMap(map, c); }
void Offline_INIG_0(const OfflineMap& map, Halvo_1_INIG_0& c) { RespondFromOfflineMap(map, c); }
void Offline_INIG_2(const OfflineMap& map, Halvo_1_INIG_2& c) { RespondFromOfflineMap(map, c); }
void Offline_INIG_8(const OfflineMap& map, Halvo_1_INIG_8& c) { RespondFromOfflineMap(map, c); }
void Offline_CLSG_2(const OfflineMap& map, Halvo_1_CLSG_2& c) { RespondFromOfflineMap(map, c); }
void Offline_CLSS_2(OfflineMap& map, const Halvo_1_CLSS_2& c) { RecordToOfflineMap(map, c); }
void Offline_DEVS_3(OfflineMap& map, const Halvo_1_DEVS_3& c) { RecordToOfflineMap(map, c); }
void Offline_MTRG_2(const OfflineMap& map, Halvo_1_MTRG_2& c) { RespondFromOfflineMap(map, c); }
void Offline_MTRG_9(const OfflineMap& map, Halvo_1_MTRG_9& c) { RespondFromOfflineMap(map, c); }

// ------------------------------------------------------------- deletion
void Offline_DADE_1(OfflineMap& map) {
    if (TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    const std::int16_t count = ReadLimit<std::int16_t>(map, kTargetLimit);
    for (std::int32_t n = 1; n <= count; ++n)
        if (HasTarget(map, kTargetMarker, n)) EraseRecordKeys(map, kTargetHeaderKeys, Suffix(n));
    // The second headers of the models that keep traceability with their
    // targets go too, as the deletion of one target erases them, up to the
    // last number their saved list reads (the limit plus 100): else every
    // target would stay listed after a deletion reported as done.
    offline_targets::EraseHeaderKeysUpTo(map, "STV_80_", count + 100);
}

// ------------------------------------------ groups, custom index, factors
void Offline_DATG_3(const OfflineMap& map, Halvo_1_DATG_3& c) {
    RespondFromOfflineMapAt(map, c, *c.GroupNo);
}
void Offline_DATG_5(const OfflineMap& map, Halvo_1_DATG_5& c) { RespondFromOfflineMap(map, c); }
void Offline_DATG_7(const OfflineMap& map, Halvo_1_DATG_7& c) { RespondFromOfflineMap(map, c); }
void Offline_CDPG_0_Halvo1(const OfflineMap& map, Halvo_1_CDPG_0& c) { RespondFromOfflineMap(map, c); }
void Offline_LMTG_1(const OfflineMap& map, Halvo_1_LMTG_1& c) { ReadFactors(map, c, *c.Parametric); }
void Offline_LMTG_2(const OfflineMap& map, Halvo_1_LMTG_2& c) { ReadFactors(map, c, *c.Parametric); }
void Offline_LMTG_3(const OfflineMap& map, Halvo_1_LMTG_3& c) { ReadFactors(map, c, *c.Parametric); }

// ------------------------------------------------------ calibration data
void Offline_CDTG_1_Halvo1(const OfflineMap& map, Halvo_1_CDTG_1& c) {
    RespondFromOfflineMapAt(map, c, *c.MeasCondArea);
}

// Saving white data marks the white calibration of the current area (not
// necessarily the area saved for) as not done.
void Offline_CDTS_1_Halvo1(OfflineMap& map, const Halvo_1_CDTS_1& c) {
    RecordToOfflineMapAt(map, c, *c.MeasCondArea);
    ResetOfflineWhiteCalStatus(map);
}

void Offline_UDTG_3_Halvo1(const OfflineMap& map, Halvo_1_UDTG_3& c) {
    RespondFromOfflineMapAt(map, c, *c.MeasCondArea);
}

void Offline_UDTS_3_Halvo1(OfflineMap& map, const Halvo_1_UDTS_3& c) {
    RecordToOfflineMapAt(map, c, *c.MeasCondArea);
    ResetOfflineUserCalStatus(map);
}

// ------------------------------------------------ measurement and metrics

// The latest measurement: gloss and spectrum from the simulator's canned
// data (with its random variation, one factor per field).
void Offline_MSCG_10(const TestMeasurement& sim, const OfflineMap& /*map*/, Halvo_1_MSCG_10& c) {
    std::string text;
    sim.MakeMeasurementData(0, text, false);
    const float gloss = sim.StringToVariedFloat(text);
    if (!(gloss >= 0.0f && gloss <= 240.0f)) Refuse();
    c.Gloss->value = gloss;

    sim.MakeMeasurementData(1, text, false);
    std::vector<float> spectrum = sim.StringToVariedFloatArray(text);
    if (spectrum.size() != c.Ref->values.size()) Refuse();
    for (float v : spectrum)
        if (!(v >= 0.0f && v <= 300.0f)) Refuse();
    c.Ref->values = std::move(spectrum);
}

// The diagnosis identifier lives in the map as a list of byte values
// ("0@0@...@0"), not as characters.
void Offline_MTRG_10(const OfflineMap& map, Halvo_1_MTRG_10& c) {
    for (const auto& field : c.GetIdBlock()->RecvParams()) {
        if (field.get() != c.Uuid.get()) {
            ReadOfflineField(map, c.KeyOf(*field), *field);
            continue;
        }
        const std::string* text = FindOfflineValue(map, c.KeyOf(*field));
        if (!text) continue;
        const std::vector<std::uint8_t> bytes = StringToUCharArray(*text);
        std::vector<std::uint8_t>& out = c.Uuid->bytes;
        if (bytes.size() > out.size()) Refuse();
        std::fill(std::copy(bytes.begin(), bytes.end(), out.begin()), out.end(), std::uint8_t{0});
    }
}

void Offline_MTRS_10(OfflineMap& map, const Halvo_1_MTRS_10& c) {
    RecordToOfflineMap(map, c, {}, {c.Uuid.get()});
    OfflineIndex(map, c.KeyOf(*c.Uuid)) = UCharArrayToString(c.Uuid->bytes);
}

void FillOfflineReferenceCounts(OfflineMap& map, std::vector<std::uint32_t>& out) {
    std::vector<std::int32_t> counts(out.size());
    FillOfflineLampIntensity(map, counts);
    if (std::any_of(counts.begin(), counts.end(), [](std::int32_t v) { return v < 0; })) Refuse();
    std::copy(counts.begin(), counts.end(), out.begin());
}

// ---------------------------------------------------- display conditions
void Offline_OCNG_3(const OfflineMap& map, Halvo_1_OCNG_3& c) { RespondFromOfflineMap(map, c); }
void Offline_OCNG_4_Halvo1(const OfflineMap& map, Halvo_1_OCNG_4& c) { RespondFromOfflineMap(map, c); }
void Offline_OCNG_11_Halvo1(const OfflineMap& map, Halvo_1_OCNG_11& c) { RespondFromOfflineMap(map, c); }

// --------------------------------------------------------------- targets

// Number of stored targets among 1 to the limit, and the limit.
void Offline_STVG_1(OfflineMap& map, Halvo_1_STVG_1& c) {
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kTargetLimit);
    std::uint16_t count = 0;
    for (std::int32_t n = 1; n <= limit; ++n)
        if (HasTarget(map, kTargetMarker, n)) ++count;
    if (limit >= 1 && count > 2500) Refuse();
    c.SavedCount->value = count;
    const std::uint16_t limitValue = ReadLimit<std::uint16_t>(map, kTargetLimit);
    if (limitValue > 2500) Refuse();
    c.SavedCountLimit->value = limitValue;
}

void Offline_STVG_2(const OfflineMap& map, Halvo_1_STVG_2& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}

// Header of a target; an existing target is not overwritten while the
// stored targets are protected.  The existence marker InputAttr is the last
// field and so the last key written.
void Offline_STVS_2_Halvo1(OfflineMap& map, const Halvo_1_STVS_2& c) {
    const std::uint16_t n = c.TargetNo->value;
    if (HasTarget(map, kTargetMarker, n) && TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    RecordToOfflineMap(map, c, Suffix(n), {c.TargetNo.get()});
}

// ----------------------------------------------------------------- samples

// Samples numbered from 1 without a gap; the limit must be the store's 7500.
void CountOfflineSamples(OfflineMap& map, std::uint16_t capacity, std::uint16_t& savedCount,
                         std::uint16_t& savedCountLimit) {
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kSampleLimit);
    std::int32_t count = 0;
    for (std::int32_t n = 1; n <= limit && HasSample(map, n); ++n) ++count;
    if (count > capacity) Refuse();
    savedCount = static_cast<std::uint16_t>(count);
    const std::uint16_t limitValue = ReadLimit<std::uint16_t>(map, kSampleLimit);
    if (limitValue != capacity) Refuse();
    savedCountLimit = limitValue;
}

void Offline_VALG_1_Halvo1(OfflineMap& map, Halvo_1_VALG_1& c) {
    CountOfflineSamples(map, 7500, c.SavedCount->value, c.SavedCountLimit->value);
}

// The sample's warning bits (DataInfo) are stored as any 8-bit value.
void Offline_VALG_10_Halvo1(const OfflineMap& map, Halvo_1_VALG_10& c) {
    const std::uint16_t n = c.SampleNo->value;
    if (!HasSample(map, n)) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    RespondFromOfflineMap(map, c, Suffix(n), {c.DataInfo.get()});
}

void CheckOfflineSampleExists(const OfflineMap& map, long long sampleNo) {
    if (!HasSample(map, sampleNo)) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}

void Offline_VALS_10_Halvo1(OfflineMap& map, const Halvo_1_VALS_10& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}

// ------------------------------------------- support memo and user index
void Offline_SUPG_1(const OfflineMap& map, Halvo_1_SUPG_1& c) {
    RespondFromOfflineMapAt(map, c, *c.SupportNoteNo);
}
void Offline_SUPG_2(const OfflineMap& map, Halvo_1_SUPG_2& c) {
    RespondFromOfflineMapAt(map, c, *c.SupportNoteNo);
}
void Offline_SUPG_3(const OfflineMap& map, Halvo_1_SUPG_3& c) {
    RespondFromOfflineMapAt(map, c, *c.SupportNoteNo);
}
void Offline_UIXG_0(const OfflineMap& map, Halvo_1_UIXG_0& c) {
    RespondFromOfflineMapAt(map, c, *c.UserIndexNo);
}
void Offline_UIXS_0(OfflineMap& map, const Halvo_1_UIXS_0& c) {
    RecordToOfflineMapAt(map, c, *c.UserIndexNo);
}
