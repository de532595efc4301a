// RilkoDevice: the usage counters.  A metric id names a counter of a group
// (one row each below) or, failing that, an instrument function; SetMetrics
// and GetMetrics dispatch by id range through the ten virtual group
// operations, which the later camera-model classes replace with their own
// layouts.  A group write reads the group, changes one counter and writes
// the whole group back.
#include <algorithm>
#include <optional>
#include <span>

#include "Instrument/Records/CounterGroups.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Rilko/RilkoDevice.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;

// Metric id, group and field of each grouped counter.
constexpr CounterRow kRilkoCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {102, CounterGroup::Measurements, 2},  // MeasTimesForLAV
    {103, CounterGroup::Measurements, 4},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 5},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {106, CounterGroup::Measurements, 6},  // MeasTimesForTra
    {107, CounterGroup::Measurements, 14}, // MeasTimesForGloss
    {108, CounterGroup::Measurements, 3},  // MeasTimesForLMAV
    {110, CounterGroup::Measurements, 7},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 8},  // MeasTimesForSCE
    {112, CounterGroup::Measurements, 9},  // MeasTimesForSCIE
    {120, CounterGroup::Measurements, 10}, // MeasTimesForRef_UV100
    {121, CounterGroup::Measurements, 11}, // MeasTimesForRef_UVCut
    {122, CounterGroup::Measurements, 13}, // MeasTimesForRef_Flu
    {123, CounterGroup::Measurements, 12}, // MeasTimesForRef_UV420Cut
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 2},         // TimesForFinder
    {204, CounterGroup::Parts, 3},         // TimesForLightTrap
    {205, CounterGroup::Parts, 1},         // TimesForGlossArea
    {301, CounterGroup::Flashes, 1},       // FlashTimesForColor_Xe1
    {302, CounterGroup::Flashes, 2},       // FlashTimesForColor_Xe2
    {303, CounterGroup::Flashes, 3},       // FlashTimesForColor_Xe3
    {305, CounterGroup::Flashes, 4},       // FlashTimesForGloss
    {306, CounterGroup::Flashes, 5},       // FlashTimesForNe
    {401, CounterGroup::Keys, 0},          // KeyTimesForPower
    {402, CounterGroup::Keys, 1},          // KeyTimesForMeas
};

// Function code -> the instrument's function number.
#define RILKO_METRIC_FUNCTIONS(X)                                                                      \
    X(1000, 0) X(1010, 1) X(1020, 2) X(1030, 3) X(1109, 4) X(1100, 5) X(1102, 7) X(1070, 8) X(1071, 9) \
    X(1551, 10) X(1072, 12) X(1073, 13) X(1074, 14) X(1075, 15) X(1076, 16) X(1077, 17) X(1078, 18)   \
    X(1104, 19) X(1101, 21) X(1106, 22) X(1115, 24)
constexpr halvo_metrics::FunctionRow kRilkoFunctions[] = {RILKO_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(kRilkoFunctions) == 21);

// The row of a counter id within one group; nullptr for any other.
const CounterRow* CounterOf(CounterGroup group, int id) {
    const CounterRow* row = halvo_metrics::FindCounter(kRilkoCounters, id);
    return row != nullptr && row->group == group ? row : nullptr;
}

// The group operations of an id range: 1..100 power-on, up to 200
// measurements, up to 300 parts, 400 flashes, 500 keys; none for an id
// below 1 or above 500, which goes to the function lookup with nothing read
// (no function code is below 1000, so such an id is refused before anything
// is sent).
std::optional<CounterGroup> GroupOfId(int id) {
    if (id < 1) return std::nullopt;
    if (id <= 100) return CounterGroup::PowerOn;
    if (id <= 200) return CounterGroup::Measurements;
    if (id <= 300) return CounterGroup::Parts;
    if (id <= 400) return CounterGroup::Flashes;
    if (id <= 500) return CounterGroup::Keys;
    return std::nullopt;
}

// The virtual writer and reader of each group, in CounterGroup order.
struct GroupOperations {
    bool (RilkoDevice::*set)(int, int);
    bool (RilkoDevice::*get)(int, int*);
};
constexpr GroupOperations kGroupOperations[] = {
    {&RilkoDevice::SetPowerOnTimes, &RilkoDevice::GetPowerOnTimes},
    {&RilkoDevice::SetMeasTimes, &RilkoDevice::GetMeasTimes},
    {&RilkoDevice::SetPartUseTimes, &RilkoDevice::GetPartUseTimes},
    {&RilkoDevice::SetFlashTimes, &RilkoDevice::GetFlashTimes},
    {&RilkoDevice::SetKeyTimes, &RilkoDevice::GetKeyTimes},
};
const GroupOperations& OperationsOf(CounterGroup group) { return kGroupOperations[static_cast<std::size_t>(group)]; }

}  // namespace

// Reads the group whatever the id; true with the counter when the id names one.
bool RilkoDevice::GetGroupCounter(CounterGroup group, int id, int* out) {
    bool found = false;
    device_counters::WithGroup<RilkoDevice>(group, [&](auto read, auto) {
        decltype(device_counters::CommandOfSender(read)) current;
        (this->*read)(current);
        if (const CounterRow* row = CounterOf(group, id)) {
            ThrowInvalidArgumentIf(out == nullptr);
            *out = static_cast<int>(device_counters::CounterAt(current, row->field));
            found = true;
        }
    });
    return found;
}

// A negative value for a counter of the group is refused before anything is
// sent; an id of no counter reads the group and answers false.
bool RilkoDevice::SetGroupCounter(CounterGroup group, int id, int value) {
    const CounterRow* row = CounterOf(group, id);
    if (row != nullptr && value < 0) throw VeltoSensorCommandArgumentException();
    device_counters::WithGroup<RilkoDevice>(group, [&](auto read, auto write) {
        if (row != nullptr) {
            device_counters::WriteGroupCounter(*this, read, write, row->field, value);
            return;
        }
        decltype(device_counters::CommandOfSender(read)) current;
        (this->*read)(current);
    });
    return row != nullptr;
}

// The power-on counter is a group of one: written without a read.
bool RilkoDevice::SetPowerOnTimes(int code, int value) {
    if (CounterOf(CounterGroup::PowerOn, code) == nullptr) return false;
    Rilko_1_MTRS_3 power;
    power.SetParam0_0To2147483647(value);
    Perform_MTRS_3(power);
    return true;
}
bool RilkoDevice::GetPowerOnTimes(int code, int* value) { return GetGroupCounter(CounterGroup::PowerOn, code, value); }
bool RilkoDevice::SetMeasTimes(int code, int value) { return SetGroupCounter(CounterGroup::Measurements, code, value); }
bool RilkoDevice::GetMeasTimes(int code, int* value) { return GetGroupCounter(CounterGroup::Measurements, code, value); }
bool RilkoDevice::SetPartUseTimes(int code, int value) { return SetGroupCounter(CounterGroup::Parts, code, value); }
bool RilkoDevice::GetPartUseTimes(int code, int* value) { return GetGroupCounter(CounterGroup::Parts, code, value); }
bool RilkoDevice::SetFlashTimes(int code, int value) { return SetGroupCounter(CounterGroup::Flashes, code, value); }
bool RilkoDevice::GetFlashTimes(int code, int* value) { return GetGroupCounter(CounterGroup::Flashes, code, value); }
bool RilkoDevice::SetKeyTimes(int code, int value) { return SetGroupCounter(CounterGroup::Keys, code, value); }
bool RilkoDevice::GetKeyTimes(int code, int* value) { return GetGroupCounter(CounterGroup::Keys, code, value); }

bool RilkoDevice::ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) {
    ThrowInvalidArgumentIf(funcNum == nullptr);
    *funcNum = static_cast<std::uint16_t>(-1);
    return halvo_metrics::ConvertFunctionCodeToFuncNum(kRilkoFunctions, code, funcNum);
}

void RilkoDevice::SetMetrics(int inId, int inValue) {
    const std::optional<CounterGroup> group = GroupOfId(inId);
    if (group && (this->*OperationsOf(*group).set)(inId, inValue)) return;
    std::uint16_t number = 0;
    ThrowUnsupportedValueIf(!ConvertFunctionCodeToFuncId(inId, &number));
    Rilko_1_MTRS_7 times;
    times.SetParam0_0To32767(number);
    times.SetParam1_0To2147483647(inValue);
    Perform_MTRS_7(times);
}

void RilkoDevice::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    const std::optional<CounterGroup> group = GroupOfId(inId);
    if (group && (this->*OperationsOf(*group).get)(inId, outValue)) return;
    std::uint16_t number = 0;
    ThrowUnsupportedValueIf(!ConvertFunctionCodeToFuncId(inId, &number));
    Rilko_1_MTRG_7 times;
    times.SetParam0_0To32767(number);
    Perform_MTRG_7(times);
    *outValue = static_cast<int>(times.FuncTimes->value);
}

// Flashes once with the UV condition and specular flag given; the condition
// stays in force afterwards.
void RilkoDevice::MeasureCount(int uvc, int scie, VeltoMeasureCount* outUpper) {
    ThrowInvalidArgumentIf(outUpper == nullptr);
    ThrowUnsupportedValueIf(static_cast<unsigned>(uvc) > 2 || static_cast<unsigned>(scie) > 1);
    SelectLamp(uvc);
    Rilko_1_cmes_0 reading;
    reading.mesAttribForFlash->value = static_cast<std::uint16_t>(scie);
    Perform_cmes_0(reading);
    const auto copy = [](const std::vector<std::uint32_t>& from, std::int32_t* to) {
        std::copy_n(from.begin(), std::min<std::size_t>(from.size(), 40), to);
    };
    copy(reading.countSmp->values, outUpper->sample);
    copy(reading.countRef->values, outUpper->refere);
}
