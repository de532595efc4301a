// NerroDevice2: the latest data per UV condition, read from the instrument
// or through the host copy.  The bodies go by the device class's rows
// (GetLatestDataLayout): one row per data type, and per current UV code the
// condition to request it with or its refusal.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Instrument/Nerro/NerroDevice2.h"

namespace {

constexpr std::int8_t B = kLatestRefusedBefore;
constexpr std::int8_t A = kLatestRefusedAfter;
using enum LatestSource;

// Data type, reply field, title, then the MeasCondUV by UV code 0, 1, 2
// (settings 0, 1, 9).
constexpr LatestDataRow kNerro2LatestRows[] = {
    {0, Gloss, "gloss", {0, 1, 2}},
    {1, Ref1, "sci", {0, 1, B}},
    {2, Ref2, "sce", {0, 1, B}},
    {10, Ref1, "sci", {0, A, 0}},
    {11, Ref2, "sce", {0, A, 0}},
    {12, Ref1, "sci", {A, 1, 1}},
    {13, Ref2, "sce", {A, 1, 1}},
    {14, Ref1, "sci", {A, A, 2}},
    {15, Ref2, "sce", {A, A, 2}},
};

void CheckColorCondition(const VeltoColorCond* condition) {
    ThrowInvalidArgumentIf(condition == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(condition->colorSpace) > 4);
}

bool AllZero(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

const std::vector<float>& SpectrumOf(const LatestReply& reply, LatestSource source) {
    return source == Ref1 ? reply.ref1 : reply.ref2;
}

// At most 39 values, widened; places beyond a shorter list keep theirs.
void CopySpectrum(const std::vector<float>& spectrum, double* out) {
    std::copy_n(spectrum.begin(), std::min<std::size_t>(spectrum.size(), 39), out);
}

SpectralDataEntry Entry(const std::vector<float>& values) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 39), entry.values.begin());
    return entry;
}

// The gloss into the first place of the output; -9991 for a zero gloss.
void ReturnGloss(float gloss, double* outData, const char* function) {
    outData[0] = gloss;
    NERRO2_LOG_DATA_D(LOG_DEBUG, function, "gloss", outData, 1);
    ThrowNoDataIf(std::fabs(outData[0]) < DBL_EPSILON);
}

}  // namespace

LatestDataLayout NerroDevice2::GetLatestDataLayout() const {
    return {&UvSettingTable(), kNerro2LatestRows};
}

LatestReply NerroDevice2::RequestLatest(std::uint16_t uv, std::uint16_t trigger) {
    auto latest = LatestRequest<Nerro_2_MSCG_100>(uv, trigger);
    Perform_MSCG_100(latest);
    return LatestReplyOf(latest);
}

const LatestDataRow& NerroDevice2::LatestRowOf(std::int32_t dataType) const {
    const std::span<const LatestDataRow> rows = GetLatestDataLayout().rows;
    const auto it = std::find_if(rows.begin(), rows.end(), [dataType](const LatestDataRow& r) {
        return r.dataType == dataType;
    });
    ThrowUnsupportedValueIf(it == rows.end());
    return *it;
}

// Both through the operation table: IsTriggerData first, then GetUv.
std::pair<std::uint16_t, std::uint16_t> NerroDevice2::PrepareLatest() {
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    std::int32_t uv = 0;
    GetUv(&uv);
    std::int32_t triggerCode = 0;
    std::int32_t uvCode = 0;
    if (!TriggerCodeTable().FindCode(trigger, &triggerCode) ||
        !GetLatestDataLayout().uvSettings->FindCode(uv, &uvCode) || uvCode < 0 || uvCode > 3)
        throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return {static_cast<std::uint16_t>(triggerCode), static_cast<std::uint16_t>(uvCode)};
}

std::int32_t NerroDevice2::PairedSpecular(std::int32_t code) {
    std::int32_t specular = 0;
    GetSpecularComponent(&specular);
    if (specular < 0 || specular > 1) throw VeltoException(code);
    return specular;
}

// Gloss needs a measurement mode that measures it (not 1); a type the UV
// setting refuses before the request goes no further; one refused after it
// is requested with the current code and marked refused.  Under a layout
// with a paired code the specular component is read after those checks;
// under the paired code itself it must be 0 or 1, and it decides the rows
// that need one.
NerroDevice2::LatestTaken NerroDevice2::ReadLatestFor(const LatestDataRow& row) {
    if (row.source == Gloss) {
        Nerro_2_MCNG_4 mode;
        Perform_MCNG_4(mode);
        ThrowNoDataIf(mode.MeasCondMode->value == 1);
    }
    const auto [trigger, code] = PrepareLatest();
    const std::int8_t uv = row.uvFor[code];
    ThrowNoDataIf(uv == kLatestRefusedBefore);
    bool refused = uv == kLatestRefusedAfter;
    LatestSource source = row.source;
    const std::int8_t paired = GetLatestDataLayout().pairedCode;
    if (paired >= 0) {
        std::int32_t specular = 0;
        GetSpecularComponent(&specular);
        if (code == paired) {
            ThrowNoDataIf(specular < 0 || specular > 1);
            source = row.pairedSource;
            refused = refused || (row.pairedSpecular != kLatestAnySpecular && row.pairedSpecular != specular);
        }
    }
    return {RequestLatest(uv < 0 ? code : static_cast<std::uint16_t>(uv), trigger), source, refused};
}

void NerroDevice2::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    const LatestDataRow& row = LatestRowOf(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    const LatestTaken taken = ReadLatestFor(row);
    NERRO2_LOG(LOG_DEBUG, "NerroDevice2::ReadLatestDataSpec", "read type=%d.", inDataType);
    if (row.source == Gloss) {
        ReturnGloss(taken.reply.gloss, outData, "NerroDevice2::ReadLatestDataSpec");
        return;
    }
    ThrowNoDataIf(taken.refused);
    CopySpectrum(SpectrumOf(taken.reply, taken.source), outData);
    NERRO2_LOG_DATA_D(LOG_DEBUG, "NerroDevice2::ReadLatestDataSpec", row.title, outData, 39);
    ThrowNoDataIf(AllZero(outData));
}

void NerroDevice2::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    const LatestDataRow& row = LatestRowOf(inDataType);
    CheckColorCondition(inColorCond);
    ThrowInvalidArgumentIf(outData == nullptr);
    const LatestTaken taken = ReadLatestFor(row);
    NERRO2_LOG(LOG_DEBUG, "NerroDevice2::ReadLatestDataColor", "read type=%d.", inDataType);
    if (row.source == Gloss) {
        ReturnGloss(taken.reply.gloss, outData, "NerroDevice2::ReadLatestDataColor");
        return;
    }
    ThrowNoDataIf(taken.refused);
    CalcColor(inColorCond, SpectrumOf(taken.reply, taken.source), outData);
    NERRO2_LOG_DATA_D(LOG_DEBUG, "NerroDevice2::ReadLatestDataColor", row.title, outData, 39);
}

// Every row with a record of its own starts all zero; each UV condition the
// rows request under the current code is requested once, in ascending
// order, and fills the records of its rows; the gloss comes from the first
// reply.  Under the paired code the specular component (0 or 1, else -9964
// with nothing sent) picks the rows the one reply fills.
void NerroDevice2::LoadLatestData() {
    LatestDataCache.clear();
    const auto [trigger, code] = PrepareLatest();
    const LatestDataLayout layout = GetLatestDataLayout();
    const std::span<const LatestDataRow> rows = layout.rows;
    const auto ownsRecord = [](const LatestDataRow& r) { return r.cachedFrom < 0; };
    for (const LatestDataRow& row : rows)
        if (ownsRecord(row)) LatestDataCache[row.dataType] = Entry({});
    const bool paired = code == layout.pairedCode;
    const std::int32_t specular = paired ? PairedSpecular(VELTO_ERROR_CONDITION_CONFLICT) : kLatestAnySpecular;
    const auto fills = [&](const LatestDataRow& r) {
        return ownsRecord(r) && (!paired || r.pairedSpecular == kLatestAnySpecular || r.pairedSpecular == specular);
    };
    // Filled apart, so that a failed exchange leaves the cache all zero.
    SpectralDataMap entries = LatestDataCache;
    bool first = true;
    for (std::int8_t uv = 0; uv < static_cast<std::int8_t>(std::tuple_size_v<decltype(LatestDataRow::uvFor)>); ++uv) {
        const auto requested = [&](const LatestDataRow& r) { return r.uvFor[code] == uv; };
        if (std::none_of(rows.begin(), rows.end(), requested)) continue;
        const LatestReply reply = RequestLatest(static_cast<std::uint16_t>(uv), trigger);
        for (const LatestDataRow& row : rows) {
            if (row.source == Gloss) {
                if (first) entries[row.dataType] = Entry({reply.gloss});
            } else if (requested(row) && fills(row)) {
                entries[row.dataType] = Entry(SpectrumOf(reply, paired ? row.pairedSource : row.source));
            }
        }
        first = false;
    }
    LatestDataCache = std::move(entries);
}

// A row without a record of its own reads the specular component first,
// then the UV setting.
std::int32_t NerroDevice2::LatestKeyOf(const LatestDataRow& row) {
    if (row.cachedFrom < 0) return row.dataType;
    const std::int32_t specular = PairedSpecular(VELTO_ERROR_NO_DATA);
    std::int32_t uv = 0;
    GetUv(&uv);
    const LatestDataLayout layout = GetLatestDataLayout();
    std::int32_t code = 0;
    ThrowNoDataIf(!layout.uvSettings->FindCode(uv, &code) || code != layout.pairedCode);
    return row.cachedFrom + specular;
}

void NerroDevice2::GetLatestDataSpec(int32_t inDataType, double* outData) {
    const LatestDataRow& row = LatestRowOf(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(LatestKeyOf(row));
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
}

// The colour values replace the leading places of the cached spectrum.
void NerroDevice2::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    const LatestDataRow& row = LatestRowOf(inDataType);
    CheckColorCondition(inColorCond);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(LatestKeyOf(row));
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
    if (row.source == Gloss) return;
    CalcColor(inColorCond, std::vector<float>(it->second.values.begin(), it->second.values.end()), outData);
}
