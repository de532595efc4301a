// NerroDevice: the four calibrations and the latest measurement (gloss,
// SCI and SCE spectra), read from the instrument or through the host copy.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"

namespace {

[[noreturn]] void ThrowUnexpected() { throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE); }

// Interface data types of the latest data: 0 gloss, 1 SCI, 2 SCE.
constexpr std::int32_t kGloss = 0;
constexpr std::int32_t kSci = 1;
void CheckDataType(std::int32_t type) { ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 2); }
void CheckColorCondition(const VeltoColorCond* condition) {
    ThrowInvalidArgumentIf(condition == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(condition->colorSpace) > 4);
}

// The spectrum of a data type and its title in the DEBUG data lines.
const std::vector<float>& SpectrumOf(const Nerro_1_MSCG_100& latest, std::int32_t type) {
    return type == kSci ? latest.Ref1->values : latest.Ref2->values;
}
const char* TitleOf(std::int32_t type) { return type == kSci ? "sci" : "sce"; }

bool AllZero(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

// At most 39 values, widened; places beyond a shorter list keep theirs.
void CopySpectrum(const std::vector<float>& spectrum, double* out) {
    std::copy_n(spectrum.begin(), std::min<std::size_t>(spectrum.size(), 39), out);
}

// The gloss into the first place of the output; -9991 for a zero gloss.
void ReturnGloss(const Nerro_1_MSCG_100& latest, double* outData, const char* function) {
    outData[0] = latest.Gloss->value;
    NERRO_LOG_DATA_D(LOG_DEBUG, function, "gloss", outData, 1);
    ThrowNoDataIf(std::fabs(outData[0]) < DBL_EPSILON);
}

SpectralDataEntry Entry(const std::vector<float>& values) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 39), entry.values.begin());
    return entry;
}

enum CalibrationType : std::uint16_t { kZero = 0, kWhite = 1, kUser = 2, kGlossType = 3 };

}  // namespace

// ------------------------------------------------------------- calibrations
#define NERRO1_CALIBRATION(NAME, TYPE)                 \
    void NerroDevice::NAME() {                         \
        Nerro_1_CALB_0 calibration;                    \
        calibration.CalibrationType->value = TYPE;     \
        Perform_CALB_0(calibration);                   \
    }
NERRO1_CALIBRATION(PerformZeroCalibration, kZero)
NERRO1_CALIBRATION(PerformWhiteCalibration, kWhite)
NERRO1_CALIBRATION(PerformGlossCalibration, kGlossType)
NERRO1_CALIBRATION(PerformUserCalibration, kUser)
#undef NERRO1_CALIBRATION

// -------------------------------------------------------------- latest data

void NerroDevice::ReadLatest(Nerro_1_MSCG_100& latest) {
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    std::int32_t uv = 0;
    GetUv(&uv);
    if (trigger != 0 && trigger != 1) ThrowUnexpected();
    if (uv != 0 && uv != 1) ThrowUnexpected();
    latest.IsTrigger->value = static_cast<std::uint16_t>(trigger);
    latest.MeasCondUV->value = static_cast<std::uint16_t>(uv);
    Perform_MSCG_100(latest);
}

namespace {
// Measurement mode 1 measures colour only: there is no gloss to read.
template <class Device>
void CheckGlossMeasured(Device& device) {
    Nerro_1_MCNG_4 mode;
    device.Perform_MCNG_4(mode);
    ThrowNoDataIf(mode.MeasCondMode->value == 1);
}
}  // namespace

void NerroDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    CheckDataType(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    if (inDataType == kGloss) CheckGlossMeasured(*this);
    Nerro_1_MSCG_100 latest;
    ReadLatest(latest);
    NERRO_LOG(LOG_DEBUG, "NerroDevice::ReadLatestDataSpec", "read type=%d.", inDataType);
    if (inDataType == kGloss) {
        ReturnGloss(latest, outData, "NerroDevice::ReadLatestDataSpec");
        return;
    }
    CopySpectrum(SpectrumOf(latest, inDataType), outData);
    NERRO_LOG_DATA_D(LOG_DEBUG, "NerroDevice::ReadLatestDataSpec", TitleOf(inDataType), outData, 39);
    ThrowNoDataIf(AllZero(outData));
}

void NerroDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    CheckDataType(inDataType);
    CheckColorCondition(inColorCond);
    ThrowInvalidArgumentIf(outData == nullptr);
    if (inDataType == kGloss) CheckGlossMeasured(*this);
    Nerro_1_MSCG_100 latest;
    ReadLatest(latest);
    NERRO_LOG(LOG_DEBUG, "NerroDevice::ReadLatestDataColor", "read type=%d.", inDataType);
    if (inDataType == kGloss) {
        ReturnGloss(latest, outData, "NerroDevice::ReadLatestDataColor");
        return;
    }
    CalcColor(inColorCond, SpectrumOf(latest, inDataType), outData);
    NERRO_LOG_DATA_D(LOG_DEBUG, "NerroDevice::ReadLatestDataColor", TitleOf(inDataType), outData, 39);
}

void NerroDevice::LoadLatestData() {
    LatestDataCache.clear();
    Nerro_1_MSCG_100 latest;
    ReadLatest(latest);
    LatestDataCache[kGloss] = Entry({latest.Gloss->value});
    LatestDataCache[kSci] = Entry(latest.Ref1->values);
    LatestDataCache[2] = Entry(latest.Ref2->values);
}

void NerroDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    CheckDataType(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(inDataType);
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
}

void NerroDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    CheckDataType(inDataType);
    CheckColorCondition(inColorCond);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(inDataType);
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
    if (inDataType == kGloss) return;
    CalcColor(inColorCond, std::vector<float>(it->second.values.begin(), it->second.values.end()), outData);
}
