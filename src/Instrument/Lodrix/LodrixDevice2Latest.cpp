// LodrixDevice2: the latest data per UV condition, over the data-type table
// of LatestDataTypes.h.  Each exchange goes out untraced.
#include <algorithm>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Measurement/LatestDataTypes.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

namespace {

constexpr std::uint16_t kUvCode2 = 2;  // the fluorescence-adjusted setting 9

const std::vector<float>& SpectrumOf(const Lodrix_2_MSCG_100& latest, const LodrixLatestRow& row) {
    return row.spectrum == LodrixSpectrum::Ref1 ? latest.Ref1->values : latest.Ref2->values;
}

SpectralDataEntry Entry(const std::vector<float>& values) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 39), entry.values.begin());
    return entry;
}

// The UV code a data type is requested with under the current code c, or
// -9991 before the exchange (types 1 and 2 under code 2).
std::uint16_t RequestCode(const LodrixLatestRow& row, std::uint16_t c) {
    if (c != kUvCode2) return c;
    ThrowNoDataIf(row.requestUnderUv2 < 0);
    return static_cast<std::uint16_t>(row.requestUnderUv2);
}

}  // namespace

Lodrix_2_MSCG_100 LodrixDevice2::RequestLatest(std::uint16_t uv, std::uint16_t trigger) {
    Lodrix_2_MSCG_100 latest;
    latest.MeasCondUV->value = uv;
    latest.IsTrigger->value = trigger;
    Perform_MSCG_100(latest);
    return latest;
}

void LodrixDevice2::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    const char* const function = "LodrixDevice2::ReadLatestDataSpec";
    const LodrixLatestRow& row = LodrixLatestRowOf(inDataType, 2);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto [trigger, c] = LatestRequestCodes(UvSettingTable());
    const Lodrix_2_MSCG_100 latest = RequestLatest(RequestCode(row, c), trigger);
    LODRIX_LOG(LOG_DEBUG, function, "read type=%d.", inDataType);
    ThrowNoDataIf(!row.availableUnder[c]);
    const std::vector<float>& spectrum = SpectrumOf(latest, row);
    std::copy_n(spectrum.begin(), std::min<std::size_t>(spectrum.size(), 39), outData);
    LODRIX_LOG_DATA_D(LOG_DEBUG, function, row.title, outData, 39);
    ThrowNoDataIf(LodrixAllZero(outData));
}

void LodrixDevice2::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    const char* const function = "LodrixDevice2::ReadLatestDataColor";
    const LodrixLatestRow& row = LodrixLatestRowOf(inDataType, 2);
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    const auto [trigger, c] = LatestRequestCodes(UvSettingTable());
    const Lodrix_2_MSCG_100 latest = RequestLatest(RequestCode(row, c), trigger);
    LODRIX_LOG(LOG_DEBUG, function, "read type=%d.", inDataType);
    ThrowNoDataIf(!row.availableUnder[c]);
    CalcColor(inColorCond, SpectrumOf(latest, row), outData);
    LODRIX_LOG_DATA_D(LOG_DEBUG, function, row.title, outData, 39);
}

// Every type's entry is stored zero-filled before the first exchange; under
// code 2 one exchange per UV condition fills types 10 to 15, else one
// exchange under the current code fills types 1 and 2 and the pair measured
// under that code.
void LodrixDevice2::LoadLatestData() {
    LatestDataCache.clear();
    const auto [trigger, c] = LatestRequestCodes(UvSettingTable());
    for (const LodrixLatestRow& row : LodrixLatestRows()) LatestDataCache[row.dataType] = Entry({});
    std::vector<std::uint16_t> conditions = {c};
    if (c == kUvCode2) conditions = {0, 1, 2};
    for (std::uint16_t uv : conditions) {
        const Lodrix_2_MSCG_100 latest = RequestLatest(uv, trigger);
        for (const LodrixLatestRow& row : LodrixLatestRows()) {
            const bool current = row.measuredUnder < 0 && c != kUvCode2;
            if (current || row.measuredUnder == uv) LatestDataCache[row.dataType] = Entry(SpectrumOf(latest, row));
        }
    }
}

void LodrixDevice2::GetLatestDataSpec(int32_t inDataType, double* outData) {
    GetLodrixLatestDataSpec(LatestDataCache, 2, inDataType, outData);
}

void LodrixDevice2::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    GetLodrixLatestDataColor(*this, LatestDataCache, 2, inDataType, inColorCond, outData);
}
