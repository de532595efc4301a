// VardixDevice: the usage counters and counted functions, the calibration
// metrics records (area 1, measurement type 0) and the wavelength-diagnosis
// records (area 1).  UlvexDevice's SetMetrics and GetMetrics route a
// counter id to the group operations replaced here; a group write reads the
// group, changes one counter and writes the whole group back.
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Vardix/VardixDevice.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;

// Metric id, group and field of each grouped counter.
constexpr CounterRow kVardixCounters[] = {
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {104, CounterGroup::Measurements, 2},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {109, CounterGroup::Measurements, 3},  // MeasTimesForUSAV
    {110, CounterGroup::Measurements, 4},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 5},  // MeasTimesForSCE
    {112, CounterGroup::Measurements, 6},  // MeasTimesForSCIE
    {120, CounterGroup::Measurements, 7},  // MeasTimesForRef_UV100
    {121, CounterGroup::Measurements, 8},  // MeasTimesForRef_UVCut
    {122, CounterGroup::Measurements, 9},  // MeasTimesForRef_UVAdjust
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {204, CounterGroup::Parts, 2},         // TimesForLightTrap
    {207, CounterGroup::Parts, 3},         // TimesForUVFilterPosition
    {208, CounterGroup::Parts, 4},         // TimesForPointerLED
    {209, CounterGroup::Parts, 5},         // TimesForPointerMark
    {301, CounterGroup::Flashes, 0},       // FlashTimesForColor
    {306, CounterGroup::Flashes, 1},       // FlashTimesForNe
};

// The counted functions, ascending.
constexpr int kVardixFunctionCodeList[] = {1000, 1010, 1030, 1070, 1071, 1072, 1073, 1074,
                                           1077, 1078, 1100, 1101, 1102, 1106, 1116, 1551};
static_assert(std::size(kVardixFunctionCodeList) == 16);
constexpr halvo_metrics::FunctionCodeSet kVardixFunctionCodes{kVardixFunctionCodeList};

// The record conditions: measurement type 0, area 1 (code 0), target mask
// 1, 4 or none (codes 0, 1, 2).
const traceability::ConditionCodes kRecordTypes{{0, 0}};
const traceability::ConditionCodes kRecordAreas{{1, 0}};
const traceability::ConditionCodes kRecordMasks{{1, 0}, {4, 1}, {-1, 2}};
const traceability::MetricsCodes kRecordCodes{kRecordTypes, kRecordAreas, kRecordMasks};

// A counter of the group: its negative value refused before the read, then
// the read-modify-write.  Any other id still reads the group.
bool SetCounter(VardixDevice& device, CounterGroup group, int id, int value) {
    if (halvo_metrics::SetGroupCounter(device, kVardixCounters, group, id, value)) return true;
    int ignored = 0;
    halvo_metrics::GetGroupCounter(device, kVardixCounters, group, id, &ignored);
    return false;
}
bool GetCounter(VardixDevice& device, CounterGroup group, int id, int* value) {
    return halvo_metrics::GetGroupCounter(device, kVardixCounters, group, id, value);
}

}  // namespace

// ------------------------------------------------------------- counters
bool VardixDevice::SetMeasTimes(int code, int value) { return SetCounter(*this, CounterGroup::Measurements, code, value); }
bool VardixDevice::GetMeasTimes(int code, int* value) { return GetCounter(*this, CounterGroup::Measurements, code, value); }
bool VardixDevice::SetPartUseTimes(int code, int value) { return SetCounter(*this, CounterGroup::Parts, code, value); }
bool VardixDevice::GetPartUseTimes(int code, int* value) { return GetCounter(*this, CounterGroup::Parts, code, value); }
bool VardixDevice::SetFlashTimes(int code, int value) { return SetCounter(*this, CounterGroup::Flashes, code, value); }
bool VardixDevice::GetFlashTimes(int code, int* value) { return GetCounter(*this, CounterGroup::Flashes, code, value); }

bool VardixDevice::IsSupportedFunctionCode(int code) { return kVardixFunctionCodes.Contains(code); }

bool VardixDevice::ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) {
    ThrowInvalidArgumentIf(funcNum == nullptr);
    return kVardixFunctionCodes(code, funcNum);
}

// ------------------------------------------------------- metrics records
void VardixDevice::SaveUserCalMetrics(std::uint16_t calType, std::uint16_t number, const VeltoCalCountProp* record) {
    traceability::SaveMetrics<Vardix_1_MTRS_12>(calType, number, record, kRecordCodes,
                                                [this](Vardix_1_MTRS_12& c) { Perform_MTRS_12(c); });
}

void VardixDevice::LoadUserCalMetrics(std::uint16_t calType, std::uint16_t number, VeltoCalCountProp* record) {
    traceability::LoadMetrics<Vardix_1_MTRG_12>(calType, number, record, kRecordCodes,
                                                [this](Vardix_1_MTRG_12& c) { Perform_MTRG_12(c); });
}

// ----------------------------------------------------- diagnosis records
void VardixDevice::SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                   const VeltoWaveDiagnosis* inWaveDiag) {
    traceability::SetWaveDiagnosis<Vardix_1_WLCS_2>(inNum, inProp, inWaveDiag, kRecordAreas,
                                                    [this](Vardix_1_WLCS_2& c) { Perform_WLCS_2(c); });
}

void VardixDevice::GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                                   VeltoWaveDiagnosis* outWaveDiag) {
    traceability::GetWaveDiagnosis<Vardix_1_WLCG_2>(inNum, outProp, outWaveDiag, kRecordAreas,
                                                    [this](Vardix_1_WLCG_2& c) { Perform_WLCG_2(c); });
}
