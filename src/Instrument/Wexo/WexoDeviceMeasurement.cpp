// WexoDevice: calibration, measurement, the latest spectra and their host
// copy, white-calibration data, trigger mode and data, calibration dates.
//
// Data types: t = 6 x light type (0..2) + angle index (0..5); the bulk read
// returns three consecutive types per request (3e, 3e + 1, 3e + 2 for
// request e = 0..5).  White-calibration data use t = 0..11.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Dates/CalibrationDates.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Measurement/MeasurementControl.h"
#include "Instrument/Wexo/WexoDevice.h"

namespace {

[[noreturn]] void ThrowUnexpected() { throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE); }

constexpr std::int32_t kAngles = 6;
constexpr std::int32_t kLatestTypes = 18;
constexpr std::int32_t kWhiteCalTypes = 12;
constexpr std::size_t kSpectrumValues = 31;
constexpr std::int32_t kBulkRequests = 6;

// A spectrum counts as absent when its first 31 values all lie below 2^-52
// in magnitude.
bool NoSpectrum(const double* values) {
    return std::all_of(values, values + kSpectrumValues, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

// A received list into the caller's array: at most 39 values from the
// first on; the rest of the array keeps what it held.
void CopySpectrum(const std::vector<double>& values, double* out) { DoubleVectorToArray39(values, out); }

enum CalibrationType : std::int32_t { kZero = 0, kWhite = 1 };

}  // namespace

// --------------------------------------------------------------- calibration

void WexoDevice::PerformZeroCalibration() { RunCalibration(*this, &WexoDevice::Perform_CALB_0, kZero); }
void WexoDevice::PerformWhiteCalibration() { RunCalibration(*this, &WexoDevice::Perform_CALB_0, kWhite); }

// --------------------------------------------------------------- measurement

void WexoDevice::PerformMeasurement() {
    StartMeasurement<Wexo_1_COMS_3, Wexo_1_MEAS_0>(ExchangeEach(), ExchangeEach(), kWexoDeviceUnit,
                                                   "WexoDevice::PerformMeasurement");
}

void WexoDevice::CancelMeasurement() { StopMeasurement<Wexo_1_MEAS_0>(ExchangeEach()); }

void WexoDevice::PollingMeasurement(int32_t* outStatus) {
    PollMeasurementStatus<Wexo_1_STSG_1>(outStatus, ExchangeEach(), kWexoDeviceUnit, "WexoDevice::PollingMeasurement");
}

// --------------------------------------------------------------- latest data

std::int32_t WexoDevice::TriggerFlag() {
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    if (trigger != 0 && trigger != 1) ThrowUnexpected();
    return trigger;
}

void WexoDevice::ReadLatest(int32_t inDataType, Wexo_1_MSCG_10& latest, const char* function) {
    latest.SetParam2_0To1(TriggerFlag());
    ThrowUnsupportedValueIf(inDataType < 0 || inDataType >= kLatestTypes);
    latest.LightType->value = inDataType / kAngles;
    latest.DataType->value = inDataType % kAngles;
    Exchange(latest);
    WEXO_LOG(LOG_DEBUG, function, "read type=%d.", inDataType);
}

void WexoDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    Wexo_1_MSCG_10 latest;
    ReadLatest(inDataType, latest, "WexoDevice::ReadLatestDataSpec");
    CopySpectrum(latest.Ref->values, outData);
    ThrowNoDataIf(NoSpectrum(outData));
    WEXO_LOG_DATA_D(LOG_DEBUG, "WexoDevice::ReadLatestDataSpec", "spec", outData, kSpectrumValues);
}

void WexoDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowInvalidArgumentIf(inColorCond == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inColorCond->colorSpace) > 4);
    ThrowInvalidArgumentIf(outData == nullptr);
    Wexo_1_MSCG_10 latest;
    ReadLatest(inDataType, latest, "WexoDevice::ReadLatestDataColor");
    double spectrum[39] = {};
    CopySpectrum(latest.Ref->values, spectrum);
    ThrowNoDataIf(NoSpectrum(spectrum));
    CalcColorDouble(inColorCond, latest.Ref->values, outData);
    WEXO_LOG_DATA_D(LOG_DEBUG, "WexoDevice::ReadLatestDataColor", "spec", outData, kSpectrumValues);
}

void WexoDevice::LoadLatestData() {
    LatestDataCache.clear();
    const std::int32_t trigger = TriggerFlag();
    // Every type first holds zeros, so a failed request leaves no data.
    SpectralDataEntry empty;
    empty.filled = empty.filled2 = true;
    std::vector<SpectralDataEntry> rows(kLatestTypes, empty);
    for (std::int32_t t = 0; t < kLatestTypes; ++t) LatestDataCache[t] = empty;

    for (std::int32_t e = 0; e < kBulkRequests; ++e) {
        Wexo_1_MSCG_100 group;
        group.LightTypeEach->value = e;
        group.SetParam1_0To1(trigger);
        Perform_MSCG_100(group);
        const std::vector<double>* refs[3] = {&group.Ref1->values, &group.Ref2->values, &group.Ref3->values};
        for (std::int32_t k = 0; k < 3; ++k) CopySpectrum(*refs[k], rows[3 * e + k].values.data());
    }
    for (std::int32_t t = 0; t < kLatestTypes; ++t) LatestDataCache[t] = rows[t];
}

void WexoDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr || static_cast<std::uint32_t>(inDataType) >= kLatestTypes);
    // (-9991 where the copy holds none, no load since the connect, before
    // anything is written to the caller's array, as on the other models.)
    const SpectralDataEntry& entry = EntryOrNoData(LatestDataCache, inDataType);
    std::copy(entry.values.begin(), entry.values.end(), outData);
    ThrowNoDataIf(NoSpectrum(outData));
}

void WexoDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowInvalidArgumentIf(outData == nullptr || static_cast<std::uint32_t>(inDataType) >= kLatestTypes);
    ThrowInvalidArgumentIf(inColorCond == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inColorCond->colorSpace) > 4);
    // (As GetLatestDataSpec.)
    const SpectralDataEntry& entry = EntryOrNoData(LatestDataCache, inDataType);
    std::copy(entry.values.begin(), entry.values.end(), outData);
    ThrowNoDataIf(NoSpectrum(outData));
    CalcColor(inColorCond, std::vector<float>(entry.values.begin(), entry.values.end()), outData);
}

// ---------------------------------------------------- white-calibration data

void WexoDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowInvalidArgumentIf(inCalData == nullptr);
    ThrowUnsupportedValueIf(inDataType < 0 || inDataType >= kWhiteCalTypes);
    // Every value is checked before the first command goes out.
    Wexo_1_CDTS_0 id;
    id.SetParam0_0To9999999(static_cast<std::uint32_t>(inCalId));
    Wexo_1_CDTS_1 data;
    data.LightTypeSimple->value = inDataType / kAngles;
    data.DataType->value = inDataType % kAngles;
    data.SetParamArray2_50To150(DoubleArrayToVector31(inCalData));
    Exchange(id);
    Exchange(data);
}

void WexoDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    ThrowUnsupportedValueIf(inDataType < 0 || inDataType >= kWhiteCalTypes);
    Wexo_1_CDTG_0 id;
    Perform_CDTG_0(id);
    Wexo_1_CDTG_1 data;
    data.LightTypeSimple->value = inDataType / kAngles;
    data.DataType->value = inDataType % kAngles;
    Exchange(data);
    *outCalId = static_cast<std::int32_t>(id.WhiteCalId->value);
    CopySpectrum(data.WhiteCalData->values, outCalData);
}

// ----------------------------------------------------------------- trigger

void WexoDevice::SetTriggerMode(int32_t inTrigger) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inTrigger) > 1);
    Wexo_1_COMS_2 mode;
    mode.TriggerMode->value = inTrigger == 1 ? 1 : 0;
    Exchange(mode);
}

void WexoDevice::GetTriggerMode(int32_t* outTrigger) {
    ThrowInvalidArgumentIf(outTrigger == nullptr);
    Wexo_1_COMG_2 mode;
    Perform_COMG_2(mode);
    *outTrigger = GetSetting(mode.TriggerMode->value, &kWexoOffOn);
}

void WexoDevice::ClearTriggerData() {
    Wexo_1_COMS_3 clear;
    Perform_COMS_3(clear);
}

void WexoDevice::IsTriggerData(int32_t* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    Wexo_1_COMG_3 data;
    Perform_COMG_3(data);
    *outData = GetSetting(data.DataStatus->value, &kWexoOffOn);
}

// --------------------------------------------------------- calibration dates

void WexoDevice::GetZeroCalibrationDate(int32_t /*inType: not used*/, VeltoDateTime* outDate) {
    ReadCalibrationDate<Wexo_1_STSG_6>(outDate, VELTO_ERROR_NO_ZERO_CALIBRATION, ExchangeEach());
}

void WexoDevice::GetWhiteCalibrationDate(VeltoDateTime* outDate) {
    ReadCalibrationDate<Wexo_1_STSG_7>(outDate, VELTO_ERROR_NO_WHITE_CALIBRATION, ExchangeEach());
}
