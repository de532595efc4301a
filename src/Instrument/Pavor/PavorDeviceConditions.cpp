// PavorDevice: the measurement area with its motor wait, the UV setting,
// the lamp check for colour per UV code, the usage counters and function
// codes, the finder centre, and the answers to the camera support (no
// trigger, no mask detection, WADM_0 before the link closes).
#include <cstddef>
#include <vector>

#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Pavor/PavorDevice.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;

// Metric id, group and field of each grouped counter (122 and 123 name
// the seventh and the sixth measurement counter).
constexpr CounterRow kPavorCounters[] = {
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {102, CounterGroup::Measurements, 1},  // MeasTimesForLAV
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {120, CounterGroup::Measurements, 3},  // MeasTimesForRef_UV100
    {121, CounterGroup::Measurements, 4},  // MeasTimesForRef_UVCut
    {122, CounterGroup::Measurements, 6},  // MeasTimesForRef_Flu
    {123, CounterGroup::Measurements, 5},  // MeasTimesForRef_UV420Cut
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {301, CounterGroup::Flashes, 1},       // FlashTimesForColor_Xe1
    {302, CounterGroup::Flashes, 2},       // FlashTimesForColor_Xe2
    {303, CounterGroup::Flashes, 3},       // FlashTimesForColor_Xe3
    {401, CounterGroup::Keys, 0},          // KeyTimesForPower
};

// Function code -> the index of its use counter.
#define PAVOR_METRIC_FUNCTIONS(X)                                                                    \
    X(1000, 0) X(1010, 1) X(1030, 2) X(1070, 5) X(1071, 6) X(1072, 8) X(1073, 9) X(1074, 10)        \
    X(1077, 11) X(1078, 12) X(1100, 3) X(1102, 4) X(1106, 13) X(1551, 7)
constexpr halvo_metrics::FunctionRow kPavorFunctions[] = {PAVOR_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(kPavorFunctions) == 14);

// The lamp check: three UV codes, three check flashes each, compared at
// Rilko's channels (RilkoDevice::LampCheckChannels).
constexpr std::uint16_t kLampUvCodes = 3;
constexpr int kColorReadings = 3;

constexpr std::int32_t kFinderLimit = 15;

}  // namespace

// ------------------------------------------------------------ conditions
void PavorDevice::SetMeasurementArea(int32_t inArea) {
    Pavor_1_MCNS_2 command;
    command.SetCheckedScalar(0, PavorAreaTable().ToInstrument(inArea), 0, 1);
    Perform_MCNS_2(command);
    WaitForConditionMotor();
    UpdateCalibrationIntervalWarning(false);
}

void PavorDevice::GetMeasurementArea(int32_t* outArea) {
    GetSetting(&PavorDevice::Perform_MCNG_2, &Pavor_1_MCNG_2::MeasCondArea, outArea, &PavorAreaTable());
}

void PavorDevice::SetUv(int32_t inUv) {
    Pavor_1_MCNS_19 command;
    command.SetCheckedScalar(0, PavorUvTable().ToInstrument(inUv), 0, 10);
    VeltoDevice::Perform_MCNS_19(command);
    UpdateCalibrationIntervalWarning(false);
}

void PavorDevice::GetUv(int32_t* outUv) {
    GetSetting(&PavorDevice::Perform_MCNG_19, &Pavor_1_MCNG_19::MeasCondUV, outUv, &PavorUvTable());
}

// ------------------------------------------------------------- lamp check
// The zero counts of the three UV codes come first (nothing changed yet);
// the UV setting read at the start is put back on every way out
// (ConditionRestorer), and the ratios are written once it is back.
void PavorDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t area = 0, uv = 0;
    GetMeasurementArea(&area);
    GetUv(&uv);
    std::uint16_t areaCode = 0;
    if (!PavorLampCheckAreaCodeMap().FindCode(area, &areaCode)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    std::vector<std::vector<std::uint32_t>> zero;
    for (std::uint16_t code = 0; code < kLampUvCodes; ++code) {
        Pavor_1_cget_9 reference;
        reference.MeasCondArea->value = areaCode;
        reference.MeasCondUV->value = code;
        Perform_cget_9(reference);
        zero.push_back(reference.countRef->values);
    }
    ConditionRestorer restore = ConditionPutBack();
    const std::vector<double> ratios = restore.Run([&] {
        restore.Record("UV setting", [this, uv] { SetUv(uv); });
        std::vector<std::vector<std::vector<std::uint32_t>>> readings(kLampUvCodes);
        for (std::uint16_t code = 0; code < kLampUvCodes; ++code) {
            Pavor_1_MCNS_19 select;
            select.MeasCondUV->value = code;
            VeltoDevice::Perform_MCNS_19(select);
            for (int i = 0; i < kColorReadings; ++i) {
                Pavor_1_cmes_0 flash;
                Perform_cmes_0(flash);
                readings[code].push_back(flash.countRef->values);
            }
        }
        std::vector<double> computed(kLampUvCodes, 0.0);
        CalcLampIntensityForColor(zero, std::move(readings), LampCheckChannels(), computed, 1.0);
        return computed;
    });
    *outRatio1 = static_cast<float>(ratios[0]);
    *outRatio2 = static_cast<float>(ratios[1]);
    *outRatio3 = static_cast<float>(ratios[2]);
}

// --------------------------------------------------------------- counters
HALVO_COUNTER_GROUP_OPERATION(PavorDevice, kPavorCounters, SetMeasTimes, GetMeasTimes, Measurements)
HALVO_COUNTER_GROUP_OPERATION(PavorDevice, kPavorCounters, SetPartUseTimes, GetPartUseTimes, Parts)
HALVO_COUNTER_GROUP_OPERATION(PavorDevice, kPavorCounters, SetFlashTimes, GetFlashTimes, Flashes)
HALVO_COUNTER_GROUP_OPERATION(PavorDevice, kPavorCounters, SetKeyTimes, GetKeyTimes, Keys)

bool PavorDevice::ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) {
    ThrowInvalidArgumentIf(funcNum == nullptr);
    *funcNum = static_cast<std::uint16_t>(-1);
    return halvo_metrics::ConvertFunctionCodeToFuncNum(kPavorFunctions, code, funcNum);
}

// ----------------------------------------------------------- finder centre
// Each coordinate is checked on its whole value, so 241 is not taken as -15.
void PavorDevice::SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) {
    Pavor_1_CAIS_5 command;
    command.SetCheckedScalar(0, inPosX, -kFinderLimit, kFinderLimit);
    command.SetCheckedScalar(1, inPosY, -kFinderLimit, kFinderLimit);
    VeltoDevice::Perform_CAIS_5(command);
}

void PavorDevice::GetFinderCenterPosition(int32_t* outPosX, int32_t* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Pavor_1_CAIG_5 reply;
    Perform_CAIG_5(reply);
    *outPosX = reply.CameraPosX->value;
    *outPosY = reply.CameraPosY->value;
}

// ------------------------------------------------ camera-support answers
// No trigger and no mask detection (so no worker): the edge parameters of
// the detection are not given, and the correction corners are not marked.
bool PavorDevice::IsTriggerSupported() { return false; }
void PavorDevice::ResetTriggerRequest() {}
bool PavorDevice::IsTriggerRequested() { return false; }
int PavorDevice::GetMaskDetectionMode() { return 0; }
bool PavorDevice::GetDetectMask() { return false; }
void PavorDevice::SetDetectMask(int /*inEnable*/) {}
void PavorDevice::GetEdgeScanLength(std::uint16_t* /*outLength*/) {}
void PavorDevice::GetEdgeRunLimits(std::uint16_t* /*outMinimum*/, std::uint16_t* /*outMaximum*/) {}
void PavorDevice::GetEdgeInsets(std::int16_t* /*outAscending*/, std::int16_t* /*outDescending*/) {}
bool PavorDevice::IsCorrectionSupported() { return false; }
void PavorDevice::FillAreaRadiusTable(RadiusTable& table) { table.insert({{0, 65}, {2, 185}}); }
void PavorDevice::FillMarkerRadiusTable(RadiusTable& table) { table.insert({{0, 45}, {2, 167}}); }

// The notice that the host leaves; offline only a pending error is thrown.
void PavorDevice::BeforeDisconnect() {
    Pavor_1_WADM_0 notice;
    Perform_WADM_0(notice);
}
