// UlvexDevice: the usage counters.  A metric id names a counter of a group
// (one row each below) or, failing that, a counted instrument function (the
// function number is the code).  RilkoDevice's SetMetrics and GetMetrics
// route by id range through the virtual group operations replaced here; a
// group write reads the group, changes one counter and writes the whole
// group back.

#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Ulvex/UlvexDevice.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;

// Metric id, group and field of each grouped counter.
constexpr CounterRow kUlvexCounters[] = {
    {101, CounterGroup::Measurements, 0},   // MeasTimes
    {102, CounterGroup::Measurements, 2},   // MeasTimesForLAV
    {103, CounterGroup::Measurements, 4},   // MeasTimesForMAV
    {104, CounterGroup::Measurements, 5},   // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},   // MeasTimesForTrigger
    {106, CounterGroup::Measurements, 6},   // MeasTimesForTra
    {108, CounterGroup::Measurements, 3},   // MeasTimesForLMAV
    {110, CounterGroup::Measurements, 7},   // MeasTimesForSCI
    {111, CounterGroup::Measurements, 8},   // MeasTimesForSCE
    {112, CounterGroup::Measurements, 9},   // MeasTimesForSCIE
    {120, CounterGroup::Measurements, 10},  // MeasTimesForRef_UV100
    {121, CounterGroup::Measurements, 11},  // MeasTimesForRef_UVCut
    {122, CounterGroup::Measurements, 12},  // MeasTimesForRef_UVAdjust
    {201, CounterGroup::Parts, 0},          // TimesForArea
    {202, CounterGroup::Parts, 1},          // TimesForFinder
    {204, CounterGroup::Parts, 2},          // TimesForLightTrap
    {207, CounterGroup::Parts, 3},          // TimesForUVFilterPosition
    {301, CounterGroup::Flashes, 0},        // FlashTimesForColor
    {306, CounterGroup::Flashes, 1},        // FlashTimesForNe
};

// The counted functions, ascending.
constexpr int kUlvexFunctionCodeList[] = {1000, 1010, 1030, 1070, 1071, 1072, 1073, 1074, 1077,
                                          1078, 1100, 1101, 1102, 1106, 1109, 1116, 1551};
static_assert(std::size(kUlvexFunctionCodeList) == 17);
constexpr halvo_metrics::FunctionCodeSet kUlvexFunctionCodes{kUlvexFunctionCodeList};

}  // namespace

// A counter of the group: its negative value refused before the read, then
// the read-modify-write.  Any other id still reads the group.
bool UlvexDevice::SetUlvexGroupCounter(CounterGroup group, int id, int value) {
    if (halvo_metrics::SetGroupCounter(*this, kUlvexCounters, group, id, value)) return true;
    int ignored = 0;
    halvo_metrics::GetGroupCounter(*this, kUlvexCounters, group, id, &ignored);
    return false;
}
bool UlvexDevice::GetUlvexGroupCounter(CounterGroup group, int id, int* value) {
    return halvo_metrics::GetGroupCounter(*this, kUlvexCounters, group, id, value);
}

bool UlvexDevice::SetMeasTimes(int code, int value) { return SetUlvexGroupCounter(CounterGroup::Measurements, code, value); }
bool UlvexDevice::GetMeasTimes(int code, int* value) { return GetUlvexGroupCounter(CounterGroup::Measurements, code, value); }
bool UlvexDevice::SetPartUseTimes(int code, int value) { return SetUlvexGroupCounter(CounterGroup::Parts, code, value); }
bool UlvexDevice::GetPartUseTimes(int code, int* value) { return GetUlvexGroupCounter(CounterGroup::Parts, code, value); }
bool UlvexDevice::SetFlashTimes(int code, int value) { return SetUlvexGroupCounter(CounterGroup::Flashes, code, value); }
bool UlvexDevice::GetFlashTimes(int code, int* value) { return GetUlvexGroupCounter(CounterGroup::Flashes, code, value); }

bool UlvexDevice::IsSupportedFunctionCode(int code) { return kUlvexFunctionCodes.Contains(code); }

// Counted functions are numbered by their code; any other code goes the
// Rilko way through the counter groups (SetMetrics is RilkoDevice's: its
// function write has the Ulvex layout).
bool UlvexDevice::ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) {
    ThrowInvalidArgumentIf(funcNum == nullptr);
    return kUlvexFunctionCodes(code, funcNum);
}

// A counted function's read has no function id in its reply.
void UlvexDevice::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (!IsSupportedFunctionCode(inId)) {
        RilkoDevice2::GetMetrics(inId, outValue);
        return;
    }
    Ulvex_1_MTRG_7 times;
    times.SetParam0_0To32767(inId);
    Perform_MTRG_7(times);
    *outValue = static_cast<int>(times.FuncTimes->value);
}
