// JekraDevice: the latest data.  One MSCG_100 carries both spectra (31
// values each, the first 31 places of the interface's 39); the data types
// are those of the Lodrix protocol-1 table (1 SCI, 2 SCE), whose cache
// getters the class inherits.
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/Lodrix/LodrixLatestData.h"
#include "Instrument/UvCodeTables.h"

namespace {

const char* const kReadSpec = "JekraDevice::ReadLatestDataSpec";
const char* const kReadColor = "JekraDevice::ReadLatestDataColor";

const std::vector<float>& SpectrumOf(const Jekra_1_MSCG_100& latest, const LodrixLatestRow& row) {
    return row.spectrum == LodrixSpectrum::Ref1 ? latest.Ref1->values : latest.Ref2->values;
}

// A cache entry: both flags set, the spectrum followed by zeros.
SpectralDataEntry Entry(const std::vector<float>& values) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    FloatVectorToDoubleArray39(values, entry.values.data());
    return entry;
}

}  // namespace

// The trigger flag passes through its table as it is (-9952 outside 0, 1).
void JekraDevice::ReadLatest(Jekra_1_MSCG_100& latest) {
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    std::int32_t code = 0;
    if (!TriggerCodeTable().FindCode(trigger, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    latest.IsTrigger->value = static_cast<std::uint16_t>(code);
    Perform_MSCG_100(latest);
}

// Places 32 to 39 of the output keep what the caller passed; they take part
// in the log line and the all-zero test.
void JekraDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    const LodrixLatestRow& row = LodrixLatestRowOf(inDataType, 1);
    ThrowInvalidArgumentIf(outData == nullptr);
    Jekra_1_MSCG_100 latest;
    ReadLatest(latest);
    JEKRA_LOG(LOG_DEBUG, kReadSpec, "read type=%d.", inDataType);
    FloatVectorToDoubleArray39(SpectrumOf(latest, row), outData);
    JEKRA_LOG_DATA_D(LOG_DEBUG, kReadSpec, row.title, outData, 39);
    ThrowNoDataIf(LodrixAllZero(outData));
}

void JekraDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    const LodrixLatestRow& row = LodrixLatestRowOf(inDataType, 1);
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    Jekra_1_MSCG_100 latest;
    ReadLatest(latest);
    JEKRA_LOG(LOG_DEBUG, kReadColor, "read type=%d.", inDataType);
    CalcColor(inColorCond, SpectrumOf(latest, row), outData);
    JEKRA_LOG_DATA_D(LOG_DEBUG, kReadColor, row.title, outData, 39);
}

// A failed read leaves the cache empty.
void JekraDevice::LoadLatestData() {
    LatestDataCache.clear();
    Jekra_1_MSCG_100 latest;
    ReadLatest(latest);
    LatestDataCache[1] = Entry(latest.Ref1->values);
    LatestDataCache[2] = Entry(latest.Ref2->values);
}
