// The shared latest-data bodies over a device class's data-type rows.
#include "Instrument/Halvo/LatestDataRows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <tuple>

#include "Errors/VeltoException.h"
#include "Logging/Logger.h"

namespace {

using enum LatestSource;

#define LATEST_LOG(access, function, ...) \
    LogPrint("SDK", LOG_DEBUG, (access).unit, __LINE__, (function), __VA_ARGS__)
#define LATEST_LOG_DATA(access, function, title, values, count) \
    LogPrintDataD("SDK", LOG_DEBUG, (access).unit, __LINE__, (function), (title), (double*)(values), (count))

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
void ReturnGloss(const LatestDataAccess& access, float gloss, double* outData, const char* function) {
    outData[0] = gloss;
    LATEST_LOG_DATA(access, function, "gloss", outData, 1);
    ThrowNoDataIf(std::fabs(outData[0]) < DBL_EPSILON);
}

// The row of a data type (-9953 for one without a row).
const LatestDataRow& RowOf(const LatestDataAccess& access, std::int32_t dataType) {
    const std::span<const LatestDataRow> rows = access.layout.rows;
    const auto it = std::find_if(rows.begin(), rows.end(), [dataType](const LatestDataRow& r) {
        return r.dataType == dataType;
    });
    ThrowUnsupportedValueIf(it == rows.end());
    return *it;
}

// Trigger code and UV code, both through the device's operations:
// IsTriggerData first, then GetUv (-9952 for a value outside its table).
std::pair<std::uint16_t, std::uint16_t> Prepare(const LatestDataAccess& access) {
    std::int32_t trigger = 0;
    access.device.IsTriggerData(&trigger);
    std::int32_t uv = 0;
    access.device.GetUv(&uv);
    std::int32_t triggerCode = 0;
    std::int32_t uvCode = 0;
    if (!TriggerCodeTable().FindCode(trigger, &triggerCode) ||
        !access.layout.uvSettings->FindCode(uv, &uvCode) || uvCode < 0 || uvCode > 3)
        throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return {static_cast<std::uint16_t>(triggerCode), static_cast<std::uint16_t>(uvCode)};
}

// The specular component of the paired code: 0 or 1, else `code`.
std::int32_t PairedSpecular(const LatestDataAccess& access, std::int32_t code) {
    std::int32_t specular = 0;
    access.device.GetSpecularComponent(&specular);
    if (specular < 0 || specular > 1) throw VeltoException(code);
    return specular;
}

// The reply of a Read operation after its checks, the field the data type
// is taken from, whether it is refused after the exchange, and whether it
// was taken under the paired code.
struct Taken {
    LatestReply reply;
    LatestSource source;
    bool refused;
    bool paired;
};

// A gloss row runs the class's check first; a type the UV setting refuses
// before the request goes no further; one refused after it is requested
// with the current code and marked refused.  Under a layout with a paired
// code the specular component is read after those checks; under the
// paired code itself it must be 0 or 1, and it decides the rows that need
// one.
Taken ReadFor(const LatestDataAccess& access, const LatestDataRow& row) {
    if (row.source == Gloss && access.beforeGloss) access.beforeGloss();
    const auto [trigger, code] = Prepare(access);
    const std::int8_t uv = row.uvFor[code];
    ThrowNoDataIf(uv == kLatestRefusedBefore);
    bool refused = uv == kLatestRefusedAfter;
    LatestSource source = row.source;
    const std::int8_t paired = access.layout.pairedCode;
    const bool underPaired = paired >= 0 && code == paired;
    if (paired >= 0) {
        std::int32_t specular = 0;
        access.device.GetSpecularComponent(&specular);
        if (underPaired) {
            ThrowNoDataIf(specular < 0 || specular > 1);
            source = row.pairedSource;
            refused = refused || (row.pairedSpecular != kLatestAnySpecular && row.pairedSpecular != specular);
        }
    }
    return {access.request(uv < 0 ? code : static_cast<std::uint16_t>(uv), trigger), source, refused, underPaired};
}

// The cache key of a row: its own data type, or the record it shares under
// the paired code (the specular component first, then the UV setting:
// -9991 under any other code or a specular component above 1).
std::int32_t KeyOf(const LatestDataAccess& access, const LatestDataRow& row) {
    if (row.cachedFrom < 0) return row.dataType;
    const std::int32_t specular = PairedSpecular(access, VELTO_ERROR_NO_DATA);
    std::int32_t uv = 0;
    access.device.GetUv(&uv);
    std::int32_t code = 0;
    ThrowNoDataIf(!access.layout.uvSettings->FindCode(uv, &code) || code != access.layout.pairedCode);
    return row.cachedFrom + specular;
}

const SpectralDataEntry& CachedEntry(const LatestDataAccess& access, const LatestDataRow& row) {
    const auto it = access.device.LatestDataCache.find(KeyOf(access, row));
    ThrowNoDataIf(it == access.device.LatestDataCache.end());
    return it->second;
}

}  // namespace

namespace latest_data {

void ReadSpec(const LatestDataAccess& access, std::int32_t dataType, double* outData) {
    const LatestDataRow& row = RowOf(access, dataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    const Taken taken = ReadFor(access, row);
    LATEST_LOG(access, access.readSpecFunction, "read type=%d.", dataType);
    if (row.source == Gloss) {
        ReturnGloss(access, taken.reply.gloss, outData, access.readSpecFunction);
        return;
    }
    ThrowNoDataIf(taken.refused);
    CopySpectrum(SpectrumOf(taken.reply, taken.source), outData);
    const char* title = row.specTitle != nullptr ? row.specTitle : row.title;
    if (taken.paired && row.pairedSpecTitle != nullptr) title = row.pairedSpecTitle;
    LATEST_LOG_DATA(access, access.readSpecFunction, title, outData, 39);
    ThrowNoDataIf(AllZero(outData));
}

void ReadColor(const LatestDataAccess& access, std::int32_t dataType, const VeltoColorCond* condition,
               double* outData) {
    const LatestDataRow& row = RowOf(access, dataType);
    CheckColorCondition(condition);
    ThrowInvalidArgumentIf(outData == nullptr);
    const Taken taken = ReadFor(access, row);
    LATEST_LOG(access, access.readColorFunction, "read type=%d.", dataType);
    if (row.source == Gloss) {
        ReturnGloss(access, taken.reply.gloss, outData, access.readColorFunction);
        return;
    }
    ThrowNoDataIf(taken.refused);
    access.device.CalcColor(condition, SpectrumOf(taken.reply, taken.source), outData);
    LATEST_LOG_DATA(access, access.readColorFunction, row.title, outData, 39);
}

// Every row with a record of its own starts all zero; each UV condition the
// rows request under the current code is requested once, in ascending
// order, and fills the records of its rows; the gloss comes from the first
// reply.  Under the paired code the specular component (0 or 1, else -9964
// with nothing sent) picks the rows the one reply fills.
void Load(const LatestDataAccess& access) {
    SpectralDataMap& cache = access.device.LatestDataCache;
    cache.clear();
    // (Named copies: the lambdas below capture them.)
    const auto prepared = Prepare(access);
    const auto trigger = prepared.first;
    const auto code = prepared.second;
    const std::span<const LatestDataRow> rows = access.layout.rows;
    const auto ownsRecord = [](const LatestDataRow& r) { return r.cachedFrom < 0; };
    for (const LatestDataRow& row : rows)
        if (ownsRecord(row)) cache[row.dataType] = Entry({});
    const bool paired = code == access.layout.pairedCode;
    const std::int32_t specular =
        paired ? PairedSpecular(access, VELTO_ERROR_CONDITION_CONFLICT) : kLatestAnySpecular;
    const auto fills = [&](const LatestDataRow& r) {
        return ownsRecord(r) && (!paired || r.pairedSpecular == kLatestAnySpecular || r.pairedSpecular == specular);
    };
    // Filled apart, so that a failed exchange leaves the cache all zero.
    SpectralDataMap entries = cache;
    bool first = true;
    for (std::int8_t uv = 0; uv < static_cast<std::int8_t>(std::tuple_size_v<decltype(LatestDataRow::uvFor)>); ++uv) {
        const auto requested = [&](const LatestDataRow& r) { return r.uvFor[code] == uv; };
        if (std::none_of(rows.begin(), rows.end(), requested)) continue;
        const LatestReply reply = access.request(static_cast<std::uint16_t>(uv), trigger);
        for (const LatestDataRow& row : rows) {
            if (row.source == Gloss) {
                if (first) entries[row.dataType] = Entry({reply.gloss});
            } else if (requested(row) && fills(row)) {
                entries[row.dataType] = Entry(SpectrumOf(reply, paired ? row.pairedSource : row.source));
            }
        }
        first = false;
    }
    cache = std::move(entries);
}

void GetSpec(const LatestDataAccess& access, std::int32_t dataType, double* outData) {
    const LatestDataRow& row = RowOf(access, dataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    const SpectralDataEntry& entry = CachedEntry(access, row);
    std::copy(entry.values.begin(), entry.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
}

// The colour values replace the leading places of the cached spectrum.
void GetColor(const LatestDataAccess& access, std::int32_t dataType, const VeltoColorCond* condition,
              double* outData) {
    const LatestDataRow& row = RowOf(access, dataType);
    CheckColorCondition(condition);
    ThrowInvalidArgumentIf(outData == nullptr);
    const SpectralDataEntry& entry = CachedEntry(access, row);
    std::copy(entry.values.begin(), entry.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
    if (row.source == Gloss) return;
    access.device.CalcColor(condition, std::vector<float>(entry.values.begin(), entry.values.end()), outData);
}

}  // namespace latest_data
