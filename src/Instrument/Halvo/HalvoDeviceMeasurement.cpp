// HalvoDevice: calibration, measurement, latest data and its host copy,
// calibration data, trigger mode and calibration dates.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Instrument/Dates/CalibrationDates.h"
#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Measurement/MeasurementControl.h"
#include "Logging/Logger.h"

namespace {

[[noreturn]] void ThrowUnexpected() { throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE); }

// Interface data types: 0 gloss, 1 spectrum.
constexpr std::int32_t kGloss = 0;
constexpr std::int32_t kSpectrum = 1;
bool IsDataType(std::int32_t type) { return type == kGloss || type == kSpectrum; }

// The measurement area a calibration-data type is stored for.
std::uint16_t AreaOfDataType(std::int32_t type) { return type != 0 ? 1 : 0; }

bool AllBelow(const double* values, std::size_t count, double limit) {
    return std::all_of(values, values + count, [limit](double v) { return std::fabs(v) < limit; });
}

// Instrument calibration status -> interface status (3 and 4 change places).
constexpr std::int32_t kCalibrationStatusOf[] = {0, 1, 2, 4, 3};
constexpr std::int32_t kUserCalibrationIncomplete = 5;

// A calibration record: the id command the caller filled, then the 39
// values (50..150, every one checked before the id goes out) for the data
// type's area.
template <class Data, class Id, class Send>
void SendCalibrationValues(Id& id, std::int32_t type, const double* values, Send&& send) {
    Data data;
    data.MeasCondArea->value = AreaOfDataType(type);
    data.SetParamArray1_50To150(DoubleArrayToVector39(values));
    send(id);
    send(data);
}

// The id command, then the 39 values of the data type's area into out.
template <class Data, class Id, class Values, class Send>
void ReadCalibrationValues(Id& id, std::int32_t type, Values Data::*values, double* out, Send&& send) {
    send(id);
    Data data;
    data.MeasCondArea->value = AreaOfDataType(type);
    send(data);
    DoubleVectorToArray39((data.*values)->values, out);
}

}  // namespace

// --------------------------------------------------------------- calibration

void HalvoDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    ThrowInvalidArgumentIf(outCalStatus == nullptr);
    Halvo_1_STSG_4 status;
    Perform_STSG_4(status);
    const std::uint16_t code = status.CalibrationStatus->value;
    if (code >= std::size(kCalibrationStatusOf)) ThrowUnexpected();
    *outCalStatus = kCalibrationStatusOf[code];
    if (*outCalStatus != 1) return;
    Halvo_1_CLSG_6 user;
    Perform_CLSG_6(user);
    if (user.UserCalEnable->value == 1) *outCalStatus = kUserCalibrationIncomplete;
    else if (user.UserCalEnable->value != 0) ThrowUnexpected();
}

namespace {
enum CalibrationType : std::uint16_t { kZero = 0, kWhite = 1, kUser = 2, kGlossType = 3 };
}

void HalvoDevice::PerformZeroCalibration() { RunCalibration(*this, &HalvoDevice::Perform_CALB_0, kZero); }
void HalvoDevice::PerformWhiteCalibration() { RunCalibration(*this, &HalvoDevice::Perform_CALB_0, kWhite); }
void HalvoDevice::PerformGlossCalibration() { RunCalibration(*this, &HalvoDevice::Perform_CALB_0, kGlossType); }
void HalvoDevice::PerformUserCalibration() { RunCalibration(*this, &HalvoDevice::Perform_CALB_0, kUser); }

// --------------------------------------------------------------- measurement

void HalvoDevice::PerformMeasurement() {
    StartMeasurement<Halvo_1_COMS_3, Halvo_1_MEAS_0>(
        SendEach(), [this](Halvo_1_MEAS_0& start) { Perform_MEAS_0(start, 20000); }, kHalvoDeviceUnit,
        "HalvoDevice::PerformMeasurement");
}

void HalvoDevice::PollingMeasurement(int32_t* outStatus) {
    PollMeasurementStatus<Halvo_1_STSG_1>(outStatus, SendEach(), kHalvoDeviceUnit, "HalvoDevice::PollingMeasurement");
}

void HalvoDevice::CancelMeasurement() {
    StopMeasurement<Halvo_1_MEAS_0>([this](Halvo_1_MEAS_0& cancel) { Perform_MEAS_0(cancel, -1); });
}

// --------------------------------------------------------------- latest data

void HalvoDevice::CheckGlossAvailable() {
    Halvo_1_MCNG_4 mode;
    Perform_MCNG_4(mode);
    ThrowNoDataIf(mode.MeasCondMode->value == 1);  // colour-only mode: no gloss value
}

void HalvoDevice::ReadLatest(Halvo_1_MSCG_10& latest) {
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    if (trigger != 0 && trigger != 1) ThrowUnexpected();
    latest.IsTrigger->value = static_cast<std::uint16_t>(trigger);
    Perform_MSCG_10(latest);
}

namespace {

// Gloss into the first element of out; the others stay as they are.
void ReturnGloss(const Halvo_1_MSCG_10& latest, double* outData, const char* function) {
    outData[0] = latest.Gloss->value;
    HALVO_LOG_DATA_D(LOG_DEBUG, function, "gloss", outData, 1);
    ThrowNoDataIf(std::fabs(outData[0]) < DBL_EPSILON);
}

}  // namespace

void HalvoDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(outData == nullptr);
    if (inDataType == kGloss) CheckGlossAvailable();
    Halvo_1_MSCG_10 latest;
    ReadLatest(latest);
    HALVO_LOG(LOG_DEBUG, "HalvoDevice::ReadLatestDataSpec", "read type=%d.", inDataType);
    if (inDataType == kGloss) {
        ReturnGloss(latest, outData, "HalvoDevice::ReadLatestDataSpec");
        return;
    }
    FloatVectorToDoubleArray39(latest.Ref->values, outData);
    HALVO_LOG_DATA_D(LOG_DEBUG, "HalvoDevice::ReadLatestDataSpec", "spec", outData, 39);
    ThrowNoDataIf(AllBelow(outData, 39, DBL_EPSILON));
}

void HalvoDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(inColorCond == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inColorCond->colorSpace) > 4);
    ThrowInvalidArgumentIf(outData == nullptr);
    if (inDataType == kGloss) CheckGlossAvailable();
    Halvo_1_MSCG_10 latest;
    ReadLatest(latest);
    HALVO_LOG(LOG_DEBUG, "HalvoDevice::ReadLatestDataColor", "read type=%d.", inDataType);
    if (inDataType == kGloss) {
        ReturnGloss(latest, outData, "HalvoDevice::ReadLatestDataColor");
        return;
    }
    const std::vector<float>& spectrum = latest.Ref->values;
    ThrowNoDataIf(std::none_of(spectrum.begin(), spectrum.end(), [](float v) { return std::fabs(v) >= FLT_EPSILON; }));
    CalcColor(inColorCond, spectrum, outData);
}

void HalvoDevice::LoadLatestData() {
    LatestDataCache.clear();
    Halvo_1_MSCG_10 latest;
    ReadLatest(latest);
    SpectralDataEntry gloss;
    gloss.filled = gloss.filled2 = true;
    gloss.values[0] = latest.Gloss->value;
    SpectralDataEntry spectrum;
    spectrum.filled = spectrum.filled2 = true;
    FloatVectorToDoubleArray39(latest.Ref->values, spectrum.values.data());
    LatestDataCache[kGloss] = gloss;
    LatestDataCache[kSpectrum] = spectrum;
}

void HalvoDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(inDataType);
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllBelow(outData, 39, DBL_EPSILON));
}

void HalvoDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(inColorCond == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inColorCond->colorSpace) > 4);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(inDataType);
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllBelow(outData, 39, DBL_EPSILON));
    if (inDataType == kGloss) return;
    CalcColor(inColorCond, std::vector<float>(it->second.values.begin(), it->second.values.end()), outData);
}

// ---------------------------------------------------------- calibration data

void HalvoDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(inCalData == nullptr);
    Halvo_1_CDTS_0 id;
    id.SetParam0_0To9999999(inCalId);
    SendCalibrationValues<Halvo_1_CDTS_1>(id, inDataType, inCalData, SendEach());
}

void HalvoDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Halvo_1_CDTG_0 id;
    ReadCalibrationValues(id, inDataType, &Halvo_1_CDTG_1::WhiteCalData, outCalData, SendEach());
    *outCalId = id.WhiteCalId->value;
}

void HalvoDevice::SetGlossCalibrationData(int32_t inArea, int32_t inCalId, double inCalData) {
    ThrowUnsupportedValueIf(inArea != 0 && inArea != 1);
    Halvo_1_CDTS_2 id;
    id.SetParam0_0To9999999(inCalId);
    Halvo_1_CDTS_3 data;
    data.MeasCondArea->value = static_cast<std::uint16_t>(inArea);
    data.SetParam1_0To200(inCalData);
    Perform_CDTS_2(id);
    Perform_CDTS_3(data);
}

void HalvoDevice::GetGlossCalibrationData(int32_t inArea, int32_t* outCalId, double* outCalData) {
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    ThrowUnsupportedValueIf(inArea != 0 && inArea != 1);
    Halvo_1_CDTG_2 id;
    Perform_CDTG_2(id);
    Halvo_1_CDTG_3 data;
    data.MeasCondArea->value = static_cast<std::uint16_t>(inArea);
    Perform_CDTG_3(data);
    *outCalId = id.GlossCalId->value;
    *outCalData = data.GlossCalData->value;
}

void HalvoDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(inCalId == nullptr || inCalData == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inCalId, 16) > 8);
    Halvo_1_UDTS_2 id;
    id.UserCalId->bytes = CharArrayToVector8_2(inCalId);
    SendCalibrationValues<Halvo_1_UDTS_3>(id, inDataType, inCalData, SendEach());
}

void HalvoDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    ThrowUnsupportedValueIf(!IsDataType(inDataType));
    ThrowInvalidArgumentIf(outCalId == nullptr || outCalData == nullptr);
    Halvo_1_UDTG_2 id;
    ReadCalibrationValues(id, inDataType, &Halvo_1_UDTG_3::UserCalData, outCalData, SendEach());
    const auto& bytes = id.UserCalId->bytes;
    std::memcpy(outCalId, bytes.data(), std::min<std::size_t>(bytes.size(), 16));
}

// ------------------------------------------------------------------ switches

// 0 or 1 each way (-9953 for another value, -9952 for another code).
#define HALVO1_VALUE_SETTINGS(X)                                                                 \
    X(UserCalibrationEnable, CLSS_6, SetParam0_0To1, CLSG_6, UserCalEnable, &halvo_codes::kSameOffOn) \
    X(TriggerMode,           COMS_2, SetParam0_0To1, COMG_2, TriggerMode,   &halvo_codes::kSameOffOn)
HALVO1_VALUE_SETTINGS(HALVO1_DEFINE_VALUE_SETTING)
#undef HALVO1_VALUE_SETTINGS

void HalvoDevice::ClearTriggerData() {
    Halvo_1_COMS_3 clear;
    Perform_COMS_3(clear);
}

void HalvoDevice::IsTriggerData(int32_t* outData) {
    GetSetting(&HalvoDevice::Perform_COMG_3, &Halvo_1_COMG_3::DataStatus, outData, &halvo_codes::kSameOffOn);
}

// --------------------------------------------------------- calibration dates

void HalvoDevice::GetZeroCalibrationDate(int32_t inType, VeltoDateTime* outDate) {
    ThrowInvalidArgumentIf(outDate == nullptr || static_cast<std::uint32_t>(inType) > 1);
    Halvo_1_STSG_6 date;
    date.CalibrationType->value = static_cast<std::uint16_t>(inType);
    Perform_STSG_6(date);
    ReturnCalibrationDate(date, outDate, VELTO_ERROR_NO_ZERO_CALIBRATION);
}

void HalvoDevice::GetWhiteCalibrationDate(VeltoDateTime* outDate) {
    ReadCalibrationDate<Halvo_1_STSG_7>(outDate, VELTO_ERROR_NO_WHITE_CALIBRATION, SendEach());
}

void HalvoDevice::GetGlossCalibrationDate(VeltoDateTime* outDate) {
    ReadCalibrationDate<Halvo_1_STSG_9>(outDate, VELTO_ERROR_NO_GLOSS_CALIBRATION, SendEach());
}

void HalvoDevice::GetUserCalibrationDate(VeltoDateTime* outDate) {
    ReadCalibrationDate<Halvo_1_STSG_8>(outDate, VELTO_ERROR_NO_USER_CALIBRATION, SendEach());
}
