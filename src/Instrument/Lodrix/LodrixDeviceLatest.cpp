// The Lodrix latest-data table and shared getters, and LodrixDevice's
// latest data and saved-sample count.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Measurement/LatestDataTypes.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

namespace {

using S = LodrixSpectrum;
// Types 1 and 2 carry the protocol-1 flag, so at protocol 1 LodrixLatestRowOf refuses the other
// six. The spectrum column decides in SpectrumOf which list of the reply a row reads. The rows
// have static storage, so references and spans handed out stay valid for the whole run.
constexpr LodrixLatestRow kRows[] = {
    // type  list    title  prot.1  under code 0, 1, 2       request at 2  measured under
    {1,  S::Ref1, "sci", true,  {true, true, false},  -1, -1},
    {2,  S::Ref2, "sce", true,  {true, true, false},  -1, -1},
    {10, S::Ref1, "sci", false, {true, false, true},  0,  0},
    {11, S::Ref2, "sce", false, {true, false, true},  0,  0},
    {12, S::Ref1, "sci", false, {false, true, true},  1,  1},
    {13, S::Ref2, "sce", false, {false, true, true},  1,  1},
    {14, S::Ref1, "sci", false, {false, false, true}, 2,  2},
    {15, S::Ref2, "sce", false, {false, false, true}, 2,  2},
};

// The whole stored array goes to out before the zero test, so for an all-zero spectrum the
// exception leaves the zeros in out. When the type is missing, out is untouched.
void CopyCached(const SpectralDataMap& cache, std::int32_t type, double* out) {
    const auto it = cache.find(type);
    ThrowNoDataIf(it == cache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), out);
    ThrowNoDataIf(LodrixAllZero(out));
}

// The code of a value the device itself reported: -9952 when the table has
// none.
std::uint16_t CodeOf(const UvCodeMap& table, std::int32_t value) {
    std::int32_t code = 0;
    if (!table.FindCode(value, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return static_cast<std::uint16_t>(code);
}

const char* const kReadSpec = "LodrixDevice::ReadLatestDataSpec";
const char* const kReadColor = "LodrixDevice::ReadLatestDataColor";

const std::vector<float>& SpectrumOf(const Lodrix_1_MSCG_100& latest, const LodrixLatestRow& row) {
    return row.spectrum == S::Ref1 ? latest.Ref1->values : latest.Ref2->values;
}

// Builds a cache entry from a reply list, with both filled flags set. At most 39 values are taken;
// a list of 31 would set indexes 0 to 30 and leave the rest as the entry was constructed.
SpectralDataEntry Entry(const std::vector<float>& values) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 39), entry.values.begin());
    return entry;
}

}  // namespace

std::span<const LodrixLatestRow> LodrixLatestRows() { return kRows; }

// From protocol 2 on, the type alone decides; at protocol 1 the row's flag must be set too. Type
// 12 gives the fifth row at protocol 2 but throws at protocol 1. Callers use this as the type
// check as well as the lookup.
const LodrixLatestRow& LodrixLatestRowOf(std::int32_t dataType, int protocol) {
    for (const LodrixLatestRow& row : kRows)
        if (row.dataType == dataType && (protocol >= 2 || row.protocol1)) return row;
    throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
}

// Magnitudes below DBL_EPSILON count as zero. A count of 0 gives true, and a single NaN gives
// false because its comparison fails.
bool LodrixAllZero(const double* values, std::size_t count) {
    return std::all_of(values, values + count, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

void GetLodrixLatestDataSpec(const SpectralDataMap& cache, int protocol, std::int32_t type, double* out) {
    // The returned row is dropped: the call is here for its exception, which refuses an
    // unsupported type before the pointer or the cache is looked at.
    LodrixLatestRowOf(type, protocol);
    ThrowInvalidArgumentIf(out == nullptr);
    CopyCached(cache, type, out);
}

void GetLodrixLatestDataColor(VeltoDevice& device, const SpectralDataMap& cache, int protocol, std::int32_t type,
                              const VeltoColorCond* condition, double* out) {
    LodrixLatestRowOf(type, protocol);
    ThrowInvalidArgumentIf(condition == nullptr || out == nullptr);
    CopyCached(cache, type, out);
    // out first holds the spectrum, so it needs room for 39 doubles even though it ends up with
    // the colour. The temporary vector copies the values away before CalcColor writes to the same
    // buffer.
    device.CalcColor(condition, std::vector<float>(out, out + 39), out);
}

// ------------------------------------------------------------ LodrixDevice

std::pair<std::uint16_t, std::uint16_t> LodrixDevice::LatestRequestCodes(const UvCodeMap& uvTable) {
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    std::int32_t uv = 0;
    GetUv(&uv);
    // Trigger first, UV second: callers unpack the pair by position, and since both halves have
    // the same type a swap would compile unnoticed.
    return {CodeOf(TriggerCodeTable(), trigger), CodeOf(uvTable, uv)};
}

namespace {
// Protocol 1: UV settings 0 and 1 as the codes of the same number.
const UvCodeMap& Protocol1UvTable() { return halvo_codes::kSameOffOn; }
}  // namespace

void LodrixDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    const LodrixLatestRow& row = LodrixLatestRowOf(inDataType, 1);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto [trigger, uv] = LatestRequestCodes(Protocol1UvTable());
    Lodrix_1_MSCG_100 latest;
    latest.MeasCondUV->value = uv;
    latest.IsTrigger->value = trigger;
    Perform_MSCG_100(latest);
    LODRIX_LOG(LOG_DEBUG, kReadSpec, "read type=%d.", inDataType);
    const std::vector<float>& spectrum = SpectrumOf(latest, row);
    std::copy_n(spectrum.begin(), std::min<std::size_t>(spectrum.size(), 39), outData);
    LODRIX_LOG_DATA_D(LOG_DEBUG, kReadSpec, row.title, outData, 39);
    ThrowNoDataIf(LodrixAllZero(outData));
}

void LodrixDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    const LodrixLatestRow& row = LodrixLatestRowOf(inDataType, 1);
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    const auto [trigger, uv] = LatestRequestCodes(Protocol1UvTable());
    Lodrix_1_MSCG_100 latest;
    latest.MeasCondUV->value = uv;
    latest.IsTrigger->value = trigger;
    Perform_MSCG_100(latest);
    LODRIX_LOG(LOG_DEBUG, kReadColor, "read type=%d.", inDataType);
    CalcColor(inColorCond, SpectrumOf(latest, row), outData);
    LODRIX_LOG_DATA_D(LOG_DEBUG, kReadColor, row.title, outData, 39);
}

void LodrixDevice::LoadLatestData() {
    // Cleared before the exchange: if reading the settings or the command throws, the cache stays
    // empty and the getters report no data instead of an older measurement.
    LatestDataCache.clear();
    const auto [trigger, uv] = LatestRequestCodes(Protocol1UvTable());
    Lodrix_1_MSCG_100 latest;
    latest.MeasCondUV->value = uv;
    latest.IsTrigger->value = trigger;
    Perform_MSCG_100(latest);
    LatestDataCache[1] = Entry(latest.Ref1->values);
    LatestDataCache[2] = Entry(latest.Ref2->values);
}

void LodrixDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    // Answers from the cache without sending a command, so LoadLatestData has to run first.
    GetLodrixLatestDataSpec(LatestDataCache, 1, inDataType, outData);
}

void LodrixDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    GetLodrixLatestDataColor(*this, LatestDataCache, 1, inDataType, inColorCond, outData);
}

void LodrixDevice::GetSavedSampleCount(int32_t* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    Lodrix_1_VALG_1 count;
    Perform_VALG_1(count);
    *outCount = count.SavedCount->value;
}
